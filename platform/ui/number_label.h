#pragma once
// NumberLabel: shows a whole number on the Text of its object, thousands grouped ("12,345").
#include "platform/core/component.h"

namespace engine {

class Text;

class NumberLabel final : public Component {
  public:
    // Writes `value` into the Text of this object (logged and skipped when there is none).
    void setValue(long long value);
    long long value() const { return value_; }

    // Writes `value` into `text` the same way.
    static void write(Text& text, long long value);

  private:
    long long value_ = 0;
};

}  // namespace engine
