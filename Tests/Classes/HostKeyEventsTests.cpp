// Host keys and typed text through the shell's router into a real input manager.

#include "Classes/HostKeyEvents.h"
#include "Tests/Classes/RoutedInputFixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace Tarne;

namespace
{
using HostKeyInput = TestSupport::RoutedInputTest;

constexpr HostInputEvent::Type kDown = HostInputEvent::kKeyDown;
constexpr HostInputEvent::Type kUp = HostInputEvent::kKeyUp;
// SDL sets this bit in the code of a key that has no character and puts the scancode in the low
// bits, so kScancode | 225 is left shift. Keys with a character use its code, such as 'a'.
constexpr int kScancode = 1 << 30;

TEST_F(HostKeyInput, HostKeysHoldTheirEngineKeysOnEitherPlatform)
{
    const struct
    {
        int hostKey;
        const char* name;
    } keys[] = {
        {'a', "a"},
        {' ', "space"},
        {kScancode | 225, "left shift"},
        {kScancode | 224, "left ctrl"},
        {kScancode | 231, "right cmd"},
        {kScancode | 88, "enter"},
        {kScancode | 98, "[0]"},
        {kScancode | 82, "up"},
        {kScancode | 104, "f13"},
        {kScancode | 72, "pause"},
    };
    for (const PlayerPlatform platform : {PlayerPlatform::kIPhone, PlayerPlatform::kDesktop})
    {
        SetShellPlayerPlatform(platform);
        for (const auto& k : keys)
        {
            SCOPED_TRACE(std::string(k.name) + (platform == PlayerPlatform::kDesktop ? " on the desktop" : " on the phone"));
            const int code = StringToKey(k.name);
            // Stops on a name the engine doesn't know, before a zero code could be queried as if
            // it were a key.
            ASSERT_NE(0, code);
            Key(kDown, k.hostKey);
            EXPECT_TRUE(m_Input.GetKeyDown(code));
            // Ending the frame clears the press edge while the key stays held, which lets the
            // second key down show up as a repeat.
            EndFrame();
            Key(kDown, k.hostKey); // the host's key repeat
            EXPECT_TRUE(m_Input.GetKey(code));
            EXPECT_FALSE(m_Input.GetKeyDown(code)) << "a repeat is no new press";
            Key(kUp, k.hostKey);
            EXPECT_TRUE(m_Input.GetKeyUp(code));
            EndFrame();
            EXPECT_FALSE(m_Input.GetKey(code));
        }
    }
    // The default axes' keys make their buttons.
    Key(kDown, ' ');
    Key(kDown, kScancode | 224);
    EXPECT_TRUE(m_Input.GetButtonDown("Jump"));
    EXPECT_TRUE(m_Input.GetButton("Fire1"));
    EndFrame();
    // The frame was ended just before, so the presses of space and left ctrl can't answer for this
    // one.
    Key(kDown, kScancode | 200); // a key the engine has no code for
    EXPECT_FALSE(m_Input.GetAnyKeyDown());
}

TEST_F(HostKeyInput, TheKeyboardTakesItsKeysButAKeyUpStillReleases)
{
    // Pressed before the keyboard opens, so the input manager holds it; 'b' below comes after and
    // must not get there.
    Key(kDown, 'w');
    KeyboardShow(0, true, false, false, false, "", "");
    Key(kDown, 'b');
    Text("b");
    EXPECT_FALSE(m_Input.GetKey('b'));
    Key(kUp, 'b');
    Key(kUp, 'w');
    EXPECT_TRUE(m_Input.GetKeyUp('w')) << "held when the keyboard opened, released while it is up";
    EXPECT_FALSE(m_Input.GetKeyUp('b'));
    // The key down and the text both describe one keystroke, and it must be entered once.
    EXPECT_EQ("b", KeyboardGetText());
}

TEST_F(HostKeyInput, FocusLossReleasesEveryHeldKeyAndDesktopMouseButton)
{
    SetShellPlayerPlatform(PlayerPlatform::kDesktop);
    Key(kDown, 'w');
    Key(kDown, kScancode | 225);
    // Pointers 1 and 3 are mouse buttons, which the engine knows as "mouse 0" and "mouse 1"; 16 is
    // a touch and must outlast the release.
    Pointer(HostInputEvent::kPointerDown, 1, 10.0f, 10.0f);
    Pointer(HostInputEvent::kPointerDown, 3, 10.0f, 10.0f);
    Pointer(HostInputEvent::kPointerDown, 16, 20.0f, 20.0f); // a finger of a touch screen
    EndFrame();
    // Drops the events of the presses, so the count below covers the releases alone: two buttons,
    // two events, none for the finger.
    GUIEvents().clear();
    ReleaseHeldShellInput();
    for (const int code : {int('w'), StringToKey("left shift"), StringToKey("mouse 0"), StringToKey("mouse 1")})
    {
        EXPECT_TRUE(m_Input.GetKeyUp(code)) << code;
        EXPECT_FALSE(m_Input.GetKey(code)) << code;
    }
    ASSERT_EQ(2u, GUIEvents().size()) << "no GUI control keeps a button that went up";
    EXPECT_EQ(InputEvent::kMouseUp, GUIEvents()[0].type);
    EXPECT_EQ(1, GUIEvents()[1].button);
    EXPECT_EQ(1, GetActiveTouchCount()) << "touches end on their own";

    // The keys come back with the focus: a new press is a press.
    EndFrame();
    Key(kDown, 'w');
    EXPECT_TRUE(m_Input.GetKeyDown('w'));
}

TEST_F(HostKeyInput, TypedTextIsTheFramesInputStringOnTheDesktopOnly)
{
    SetShellPlayerPlatform(PlayerPlatform::kDesktop);
    // Two characters here and one in the next call make the three GUI events expected below; the
    // invalid byte adds none.
    Text("ab");
    Text("\xC3\xA9");
    Text("\xC3"); // not UTF-8: dropped whole
    EXPECT_EQ("ab\xC3\xA9", m_Input.GetInputString());
    EXPECT_EQ(3u, GUIEvents().size()) << "the GUI still gets a key down a character";
    Key(kDown, 8);
    Key(kDown, 13);
    EXPECT_EQ("ab\xC3\xA9", m_Input.GetInputString()) << "Backspace and Return stay keys";
    // The input string belongs to one frame, so it must be empty after this.
    EndFrame();
    EXPECT_EQ("", m_Input.GetInputString());

    KeyboardShow(0, true, false, false, false, "", "");
    Text("kept");
    EXPECT_EQ("", m_Input.GetInputString()) << "the keyboard's stand-in takes its text";
    KeyboardHide();

    SetShellPlayerPlatform(PlayerPlatform::kIPhone);
    // Clears what the desktop part left, so the count shows that on the phone "ab" still reaches
    // the GUI as two events though the input string stays empty.
    GUIEvents().clear();
    Text("ab");
    EXPECT_EQ("", m_Input.GetInputString());
    EXPECT_EQ(2u, GUIEvents().size());
}
} // namespace
