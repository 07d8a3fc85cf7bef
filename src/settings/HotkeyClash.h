#pragma once

#include "settings/OptionControls.h"

#include <QString>
#include <array>
#include <optional>

// Two active global hot keys on the same keys: the desktop gives every press
// to one of them and the other never fires.
struct HotkeyClash
{
    OptionControls::HotkeyRow first;
    OptionControls::HotkeyRow second; // a later row than first
};

// The first such pair in row order. A row without a key binds nothing and
// clashes with nothing; the Super key counts as part of the keys.
std::optional<HotkeyClash> findHotkeyClash(const std::array<OptionControls::Hotkey, 3>& rows);

// What the options dialog says when it refuses OK over a clash: both rows by
// their captions, and the keys they share.
QString hotkeyClashText(const HotkeyClash& clash,
                        const std::array<OptionControls::Hotkey, 3>& rows);

// The keys as the user reads them: "Super+Ctrl+X", "Ctrl+X".
QString hotkeyText(Shortcut shortcut, bool withSuper);

// The caption of a row of the "Global Hotkey" page.
QString hotkeyRowCaption(OptionControls::HotkeyRow row);
