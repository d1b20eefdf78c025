/*
 * Drives the on-screen keyboard through its script-facing calls and through host events, on a
 * headless host. KeyboardShow opens an input, RouteShellInput feeds it keys and text, and the done
 * flag and the text are read back. The layout test hands keyboard frames to the delegate directly.
 * These tests share one process-wide KeyboardDelegate, so the fixture destroys it before and after
 * each of them.
 */
#include "Classes/Host/HeadlessHost.h"
#include "Classes/HostTouches.h"
#include "Classes/KeyboardDelegate.h"

#include <gtest/gtest.h>

using namespace Tarne;

namespace
{
HostInputEvent Key(int key)
{
    HostInputEvent e;
    e.type = HostInputEvent::kKeyDown;
    e.key = key;
    return e;
}
HostInputEvent Text(const char* text)
{
    HostInputEvent e;
    e.type = HostInputEvent::kText;
    e.text = text;
    return e;
}

class KeyboardTest : public ::testing::Test
{
protected:
    void SetUp() override { KeyboardDelegate::DestroyForTests(); }
    void TearDown() override { KeyboardDelegate::DestroyForTests(); }
    // Built before SetUp and destroyed after TearDown, so the delegate is gone before the host is.
    HeadlessHost host;
};
} // namespace

TEST_F(KeyboardTest, EnterIsDoneWithTheTypedTextAndEscapeCancelsToTheInitialText)
{
    EXPECT_FALSE(KeyboardIsDone()) << "before any keyboard";
    // Asking whether the keyboard is done must not create the delegate.
    EXPECT_EQ(nullptr, KeyboardDelegate::Existing());

    KeyboardShow(0, true, false, false, false, "abc", "name");
    EXPECT_TRUE(host.IsTextInputActive());
    RouteShellInput(Text("d\xC3\xA9"));
    RouteShellInput(Key(8)); // backspace removes the whole two-byte character
    RouteShellInput(Text("!"));
    EXPECT_FALSE(KeyboardIsDone());
    RouteShellInput(Key(13));
    EXPECT_TRUE(KeyboardIsDone());
    EXPECT_EQ("abcd!", KeyboardGetText());
    EXPECT_FALSE(host.IsTextInputActive());
    EXPECT_FALSE(KeyboardDelegate::Instance().IsActive());

    KeyboardShow(0, true, true, false, false, "first", "");
    EXPECT_FALSE(KeyboardIsDone()) << "showing clears done";
    RouteShellInput(Text(" typed"));
    // Escape counts as done as well, so it takes IsCanceled to tell it from Enter; the added "
    // typed" is dropped.
    RouteShellInput(Key(27));
    EXPECT_TRUE(KeyboardIsDone());
    EXPECT_TRUE(KeyboardDelegate::Instance().IsCanceled());
    EXPECT_EQ("first", KeyboardGetText());

    // A null initial text shows an empty input; keys go to touches while no keyboard shows.
    KeyboardShow(0, true, false, false, false, nullptr, nullptr);
    EXPECT_EQ("", KeyboardGetText());
    KeyboardHide();
    EXPECT_FALSE(KeyboardDelegate::Instance().HandleHostEvent(Text("x")));
}

TEST_F(KeyboardTest, OptionsMapToThePlatformsValues)
{
    KeyboardShow(4, false, false, true, true, "", "pin");
    const KeyboardView& field = KeyboardDelegate::Instance().TextField();
    EXPECT_EQ(4, field.keyboardType);
    // In UIKit's numbering 1 is no autocorrection, while 0 leaves the choice to the system.
    EXPECT_EQ(1, field.autocorrectionType);
    EXPECT_EQ(1, field.keyboardAppearance);
    EXPECT_TRUE(field.secure);
    EXPECT_EQ("pin", field.placeholder);
    EXPECT_EQ(0, field.returnKeyType);

    ScriptKeyboard keyboard("hello", "again", 7, true, false, false, false);
    EXPECT_EQ("hello", keyboard.GetText());
    keyboard.SetActive(false);
    EXPECT_TRUE(keyboard.IsDone());
    keyboard.SetActive(true);
    EXPECT_EQ("", keyboard.GetText()) << "shown again without its text";
    // Unlike the text, the type and placeholder given at construction are used again.
    EXPECT_EQ(7, KeyboardDelegate::Instance().TextField().keyboardType);
    EXPECT_EQ("again", KeyboardDelegate::Instance().TextField().placeholder);
}

TEST_F(KeyboardTest, InputsArePlacedAboveTheKeyboard)
{
    KeyboardDelegate& keyboard = KeyboardDelegate::Initialize();
    KeyboardDelegate::SetStatusBarHeight(20.5f);
    KeyboardShow(0, true, false, false, false, "", "");
    KeyboardShownInfo info;
    info.bounds = {0, 0, 320, 216};
    info.centerX = 160;
    // The keyboard's top edge is its centre less half its height: 372 - 108 = 264. The toolbar is
    // then expected 68 above that, at 196.
    info.centerY = 480 - 108;
    keyboard.KeyboardDidShow(&info);
    EXPECT_FLOAT_EQ(166.0f, keyboard.TextField().frame.width);
    EXPECT_FLOAT_EQ(264.0f - 68.0f, keyboard.Toolbar().frame.y);
    EXPECT_FALSE(keyboard.Toolbar().hidden);

    // A keyboard frame below the visible area: a hardware keyboard took over.
    keyboard.KeyboardDidChangeFrame({0, 480, 320, 216}, 480);
    EXPECT_FALSE(keyboard.IsActive());
    EXPECT_TRUE(keyboard.Toolbar().hidden);
    // Set through a static call, so it is put back before the steps below.
    KeyboardDelegate::SetStatusBarHeight(0.0f);

    // Multi-line: the text view sits on its toolbar, 100 high at this screen's density.
    KeyboardShow(0, true, true, false, false, "", "");
    keyboard.PositionInput({0, 264, 320, 216}, 0, 264);
    EXPECT_FLOAT_EQ(100.0f, keyboard.TextView().frame.height);
    // Stacked up from the keyboard's top at 264: 48 for the toolbar, then 100 for the text view,
    // giving 116.
    EXPECT_FLOAT_EQ(264.0f - 48.0f - 100.0f, keyboard.TextView().frame.y);
    EXPECT_FALSE(keyboard.TextView().hidden);

    // The input stays hidden between these two calls; the finish must show it again and give it
    // back the typing focus.
    KeyboardDelegate::StartReorientation();
    EXPECT_TRUE(keyboard.TextView().hidden);
    KeyboardDelegate::FinishReorientation();
    EXPECT_FALSE(keyboard.TextView().hidden);
    EXPECT_TRUE(keyboard.TextView().firstResponder);

    KeyboardDelegate::Initialize(); // a second creation keeps the first
    EXPECT_EQ(&keyboard, KeyboardDelegate::Existing());
}

TEST(CopyBuffer, HoldsOneProcessWideText)
{
    // Expects an empty buffer, so no test run earlier in the same process may have set it.
    EXPECT_EQ("", GetSystemCopyBuffer());
    SetSystemCopyBuffer("copied");
    EXPECT_EQ("copied", GetSystemCopyBuffer());
}
