#pragma once

#include <cstdint>
#include <optional>

// Which entry a wallpaper change takes, counted from the current one. The
// automatic change keeps one in "config.ini" (autoChangeDir) as these
// numbers.
enum class ChangeDirection : uint8_t
{
    Next,
    Previous,
    Random,
    // The current entry again.
    Current
};

// The step the automatic change takes for its stored direction: next,
// previous or random. Anything else (the current entry, a number no version
// wrote) names no step, and the automatic change then changes nothing.
constexpr std::optional<ChangeDirection> automaticStep(ChangeDirection stored)
{
    switch (stored) {
    case ChangeDirection::Next:
    case ChangeDirection::Previous:
    case ChangeDirection::Random:
        return stored;
    default:
        return std::nullopt;
    }
}
