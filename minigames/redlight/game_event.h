#pragma once
// An event without arguments whose handlers are named: adding a handler under a name it already holds
// replaces it, so a handler removed and added again (or added twice) runs once per raise.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Game2 {

class GameEvent {
  public:
    void Add(std::string name, std::function<void()> handler);
    void Remove(const std::string& name);
    bool Has(const std::string& name) const;
    int Count() const { return static_cast<int>(handlers_.size()); }
    // Runs every handler in the order they were first added; handlers may add or remove others meanwhile
    // (the change counts from the next raise).
    void Raise() const;

  private:
    std::vector<std::pair<std::string, std::function<void()>>> handlers_;
};

}  // namespace Game2
