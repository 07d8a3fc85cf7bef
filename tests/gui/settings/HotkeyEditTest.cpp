/*
 * Drives a HotkeyEdit with synthetic key events and checks the stored 16-bit code, the displayed
 * text and the change signal. One test clicks whole combinations on a fresh editor per case; the
 * other sends single modifier events to one editor, so its checks depend on the steps before them.
 */
#include "settingsui/HotkeyEdit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

TEST(HotkeyEdit, RecordsTheCombinationPressedWithCtrlForABareKey)
{
    // Shift or Alt alone is enough to keep Ctrl from being added. Shift+1 arrives from Qt as the
    // shifted character and must come back to the 1 key, and Meta leaves no trace in the code or
    // the text.
    const struct
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        // Key in the low byte, modifiers above it: 0x2000 Shift, 0x4000 Ctrl, 0x8000 Alt.
        // Ctrl+Alt+K is 0x8000 | 0x4000 | 0x4B = 0xC04B.
        uint16_t code;
        const char* text;
    } cases[] = {
        {Qt::Key_K, Qt::ControlModifier | Qt::AltModifier, 0xC04B, "Ctrl+Alt+K"},
        {Qt::Key_X, Qt::NoModifier, 16472, "Ctrl+X"},
        {Qt::Key_F5, Qt::NoModifier, 0x4074, "Ctrl+F5"},
        {Qt::Key_Delete, Qt::NoModifier, 0x402E, "Ctrl+Del"},
        {Qt::Key_Exclam, Qt::ShiftModifier, 0x2031, "Shift+1"},
        {Qt::Key_Z, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier, 0xE05A,
         "Shift+Ctrl+Alt+Z"},
        {Qt::Key_R, Qt::MetaModifier | Qt::ControlModifier, 16466, "Ctrl+R"},
        {Qt::Key_5, Qt::KeypadModifier | Qt::AltModifier, 0x8065, "Alt+Num 5"},
    };
    for (const auto& c : cases) {
        HotkeyEdit edit;
        QSignalSpy changed(&edit, &HotkeyEdit::shortcutChanged);
        QTest::keyClick(&edit, c.key, c.modifiers);
        EXPECT_EQ(edit.shortcut().stored(), c.code) << c.text;
        EXPECT_EQ(edit.text(), c.text);
        EXPECT_EQ(changed.count(), 1) << c.text;
    }
}

TEST(HotkeyEdit, ModifiersShowWhileHeldAndBackspaceClears)
{
    HotkeyEdit edit;
    edit.setShortcut(Shortcut::fromStored(16472));
    EXPECT_EQ(edit.text(), "Ctrl+X");

    // Sent one by one: QTest would add presses and releases of the
    // modifiers around each key. As X11 does, an event's modifiers are
    // the state before its own key.
    const auto send = [&](QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QKeyEvent event(type, key, modifiers);
        QApplication::sendEvent(&edit, &event);
    };
    send(QEvent::KeyPress, Qt::Key_Control, Qt::NoModifier);
    EXPECT_EQ(edit.text(), "Ctrl+");
    send(QEvent::KeyPress, Qt::Key_Alt, Qt::ControlModifier);
    EXPECT_EQ(edit.text(), "Ctrl+Alt+");
    // The released Alt is still among the event's modifiers, so the editor has to take it out
    // itself to show Ctrl alone.
    send(QEvent::KeyRelease, Qt::Key_Alt, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(edit.text(), "Ctrl+");
    send(QEvent::KeyRelease, Qt::Key_Control, Qt::ControlModifier);
    // No key came: the recorded combination stays.
    EXPECT_EQ(edit.text(), "Ctrl+X");
    EXPECT_EQ(edit.shortcut().stored(), 16472);

    // A key that has no code of ours changes nothing.
    QTest::keyClick(&edit, Qt::Key_VolumeUp, Qt::ControlModifier);
    EXPECT_EQ(edit.shortcut().stored(), 16472);

    // Backspace is a bare key too, but it empties the shortcut instead of being recorded with
    // Ctrl.
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_TRUE(edit.shortcut().isEmpty());
    EXPECT_EQ(edit.text(), "None");
}
