#include "E2e.h"
#include "platform/GlobalHotkeys.h"
#include "platform/KeyCodes.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

// Hot keys on a real X server, pressed with xdotool (XTEST), as a user would.
namespace {

constexpr uint16_t CtrlX = KeyCodes::CtrlBit | 0x58;

void press(const QString& keys)
{
    ASSERT_EQ(e2e::run("xdotool", {"key", keys}), 0);
}

// Num Lock's modifier is Mod2 in the server's default map; the pointer
// query reports the modifier state the server keeps.
bool numLockOn()
{
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_query_pointer_reply_t* r = xcb_query_pointer_reply(c, xcb_query_pointer(c, root), nullptr);
    const bool on = r && (r->mask & XCB_MOD_MASK_2);
    free(r);
    xcb_disconnect(c);
    return on;
}

void setNumLock(bool on)
{
    if (numLockOn() != on)
        press("Num_Lock");
    ASSERT_EQ(numLockOn(), on);
}

} // namespace

TEST(X11GlobalHotkeys, CombinationWithSuperWorksWithNumLockOnAndOff)
{
    auto hotkeys = GlobalHotkeys::forSession();
    QSignalSpy spy(hotkeys.get(), &GlobalHotkeys::activated);
    ASSERT_TRUE(hotkeys->registerHotkey(7, CtrlX, true));
    for (bool numLock : {false, true}) {
        setNumLock(numLock);
        press("super+ctrl+x");
        ASSERT_TRUE(spy.wait(5000)) << "NumLock " << numLock;
        EXPECT_EQ(spy.takeFirst().at(0).toInt(), 7);
    }
    setNumLock(false);
    // Without Super the combination is not ours.
    press("ctrl+x");
    EXPECT_FALSE(spy.wait(500));
    hotkeys->unregisterHotkey(7);
    press("super+ctrl+x");
    EXPECT_FALSE(spy.wait(500));
}

TEST(X11GlobalHotkeys, CombinationHeldByAnotherClientIsRefused)
{
    // Another client takes Ctrl+Super+R first.
    xcb_connection_t* other = xcb_connect(nullptr, nullptr);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(other)).data->root;
    auto hotkeys = GlobalHotkeys::forSession();
    // The keycode of R as the server maps it.
    QByteArray out;
    ASSERT_EQ(e2e::run("xmodmap", {"-pke"}, &out), 0);
    int keycode = 0;
    for (const QByteArray& line : out.split('\n'))
        if (line.contains("= r R")) {
            keycode = line.mid(8, line.indexOf('=') - 8).trimmed().toInt();
            break;
        }
    ASSERT_GT(keycode, 0);
    xcb_generic_error_t* error = xcb_request_check(
        other,
        xcb_grab_key_checked(other, 1, root, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_4,
                             xcb_keycode_t(keycode), XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    ASSERT_EQ(error, nullptr);

    QSignalSpy spy(hotkeys.get(), &GlobalHotkeys::activated);
    EXPECT_FALSE(hotkeys->registerHotkey(2, KeyCodes::CtrlBit | 0x52, true));
    press("super+ctrl+r");
    EXPECT_FALSE(spy.wait(500));
    // Once the other client lets go, the combination can be had again.
    xcb_disconnect(other);
    EXPECT_TRUE(hotkeys->registerHotkey(2, KeyCodes::CtrlBit | 0x52, true));
}
