#pragma once

#include <cstdint>
#include <optional>

// Which entry a wallpaper change takes, counted from the current one.
enum class ChangeDirection
{
    Next,
    Previous,
    Random,
    // The current entry again.
    Current
};

// The automatic change's direction as "config.ini" keeps it in
// autoChangeDir: 0 next, 1 previous, 2 random. Other values name no
// direction, and the automatic change then changes nothing.
constexpr std::optional<ChangeDirection> autoChangeDirection(uint8_t stored)
{
    switch (stored) {
    case 0:
        return ChangeDirection::Next;
    case 1:
        return ChangeDirection::Previous;
    case 2:
        return ChangeDirection::Random;
    default:
        return std::nullopt;
    }
}
