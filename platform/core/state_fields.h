/*
 * Collects keyed values in the order they are set, with the overloads converting each argument to
 * one of four stored types. A key set twice stays in the list twice.
 */
#pragma once
// Named values a behaviour reports about itself for state dumps and debugging overlays.
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class StateFields {
  public:
    using Value = std::variant<long long, double, bool, std::string>;
    void set(std::string key, long long v) { fields_.emplace_back(std::move(key), v); }
    void set(std::string key, int v) { fields_.emplace_back(std::move(key), static_cast<long long>(v)); }
    void set(std::string key, double v) { fields_.emplace_back(std::move(key), v); }
    void set(std::string key, float v) { fields_.emplace_back(std::move(key), static_cast<double>(v)); }
    void set(std::string key, bool v) { fields_.emplace_back(std::move(key), v); }
    void set(std::string key, std::string v) { fields_.emplace_back(std::move(key), std::move(v)); }
    // Without this overload a string literal would go to the bool one, since pointer to bool is a
    // standard conversion and wins over building a std::string.
    void set(std::string key, const char* v) { fields_.emplace_back(std::move(key), std::string(v)); }
    const std::vector<std::pair<std::string, Value>>& fields() const { return fields_; }

  private:
    std::vector<std::pair<std::string, Value>> fields_;
};

}  // namespace engine
