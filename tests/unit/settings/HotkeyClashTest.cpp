#include "settings/HotkeyClash.h"

#include <gtest/gtest.h>

namespace {

using Row = OptionControls::HotkeyRow;
using Hotkey = OptionControls::Hotkey;

constexpr uint16_t Ctrl = KeyCodes::CtrlBit;
constexpr uint16_t Shift = KeyCodes::ShiftBit;

Hotkey on(uint16_t code, bool super = true)
{
    return {true, super, Shortcut::fromStored(code)};
}
Hotkey off(uint16_t code, bool super = true)
{
    return {false, super, Shortcut::fromStored(code)};
}

} // namespace

TEST(HotkeyClash, OnlyActiveRowsOnTheSameKeysClash)
{
    const struct
    {
        const char* what;
        std::array<Hotkey, 3> rows;
        std::optional<std::pair<Row, Row>> clash;
    } cases[] = {
        {"the reset keys", {on(Ctrl | 'X'), on(Ctrl | 'Z'), on(Ctrl | 'R')}, std::nullopt},
        {"next and previous",
         {on(Ctrl | 'X'), on(Ctrl | 'X'), on(Ctrl | 'R')},
         std::pair{OptionControls::NextRow, OptionControls::PrevRow}},
        {"next and random",
         {on(Ctrl | 'X'), on(Ctrl | 'Z'), on(Ctrl | 'X')},
         std::pair{OptionControls::NextRow, OptionControls::RandomRow}},
        {"previous and random",
         {on(Ctrl | 'X'), on(Ctrl | 'F'), on(Ctrl | 'F')},
         std::pair{OptionControls::PrevRow, OptionControls::RandomRow}},
        {"all three: the first pair",
         {on(Ctrl | 'X'), on(Ctrl | 'X'), on(Ctrl | 'X')},
         std::pair{OptionControls::NextRow, OptionControls::PrevRow}},
        {"one of them off", {on(Ctrl | 'X'), off(Ctrl | 'X'), on(Ctrl | 'R')}, std::nullopt},
        {"both off", {off(Ctrl | 'X'), off(Ctrl | 'X'), on(Ctrl | 'R')}, std::nullopt},
        {"Super on one only",
         {on(Ctrl | 'X'), on(Ctrl | 'X', false), on(Ctrl | 'R')},
         std::nullopt},
        {"neither with Super",
         {on(Ctrl | 'X', false), on(Ctrl | 'X', false), on(Ctrl | 'R')},
         std::pair{OptionControls::NextRow, OptionControls::PrevRow}},
        {"Shift on one only",
         {on(Ctrl | 'X'), on(Ctrl | Shift | 'X'), on(Ctrl | 'R')},
         std::nullopt},
        {"no key in two rows", {on(0), on(0), on(Ctrl | 'R')}, std::nullopt},
        {"no key but modifiers", {on(Ctrl), on(Ctrl), on(Ctrl | 'R')}, std::nullopt},
        // A hand-edited file may set bits that are no modifier.
        {"bits that bind nothing",
         {on(Ctrl | 'X'), on(0x1000 | Ctrl | 'X'), on(Ctrl | 'R')},
         std::pair{OptionControls::NextRow, OptionControls::PrevRow}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<HotkeyClash> found = findHotkeyClash(c.rows);
        ASSERT_EQ(found.has_value(), c.clash.has_value());
        if (found) {
            EXPECT_EQ(found->first, c.clash->first);
            EXPECT_EQ(found->second, c.clash->second);
        }
    }
}

TEST(HotkeyClash, TheMessageNamesBothRowsAndTheirKeys)
{
    const std::array<Hotkey, 3> rows = {on(Ctrl | 'X'), on(Ctrl | 'Z'), on(Ctrl | 'X')};
    const std::optional<HotkeyClash> clash = findHotkeyClash(rows);
    ASSERT_TRUE(clash);
    EXPECT_EQ(hotkeyClashText(*clash, rows),
              "\"Next set wallpaper\" and \"Random set wallpaper\" have the same hot key, "
              "Super+Ctrl+X.\nChoose another key for one of them, or turn one off.");

    const std::array<Hotkey, 3> plain = {on(Ctrl | 'X'), on(0x8000 | 'K', false),
                                         on(0x8000 | 'K', false)};
    EXPECT_TRUE(hotkeyClashText(*findHotkeyClash(plain), plain)
                    .startsWith("\"Previous set wallpaper\" and \"Random set wallpaper\" have "
                                "the same hot key, Alt+K."));
}
