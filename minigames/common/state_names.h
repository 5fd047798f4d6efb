#pragma once
// A state enum's names from one table: the entry at the state's value, "" for a value past the table's end
// (a damaged or newer state). The enums it serves count from 0 without gaps.
#include <array>
#include <cstddef>

namespace minigames {

template <class State, std::size_t N>
constexpr const char* NameIn(const std::array<const char*, N>& names, State state) {
    const auto index = static_cast<std::size_t>(state);
    return index < N ? names[index] : "";
}

}  // namespace minigames
