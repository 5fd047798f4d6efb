#pragma once
// Checks of option values, run on the text as typed before CLI11 converts it, so a value the game cannot
// take exactly (a sign on a count, a number past its type, NaN, a flag set to 3) is a clear error instead of
// a clamped or wrapped value that silently runs another game.
#include <CLI/CLI.hpp>

#include <cstdint>

namespace app {

// Decimal digits only (no sign, no prefix, not empty), from `min` to `max`.
CLI::Validator WholeNumberIn(uint64_t min, uint64_t max);
// A finite decimal number from `min` to `max` (both included).
CLI::Validator FiniteNumberIn(double min, double max);
// The value of an on/off flag: nothing, or one of true, false, 1 and 0.
CLI::Validator FlagValue();
// A path that is not empty.
CLI::Validator NonEmptyPath();

}  // namespace app
