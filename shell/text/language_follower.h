#pragma once
// Keeps a piece of the interface in the current language: runs its refresh when it is enabled and at the
// next frame after every language switch (while it is hidden it waits until it shows again).
#include <functional>
#include <string>

#include "platform/core/behaviour.h"

namespace engine {
class Text;
}

namespace lang {

class LanguageFollower : public engine::Behaviour {
  public:
    std::function<void()> Refresh;

    void onEnable() override { Check(); }
    void onUpdate() override { Check(); }

  private:
    void Check();
    int seen_ = -1;
};

// Writes the text of `key` into `label` now and after every switch; returns the label.
engine::Text* Follow(engine::Text* label, std::string key);

}  // namespace lang
