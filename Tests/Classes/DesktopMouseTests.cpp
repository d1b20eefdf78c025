// The desktop player's mouse through the shell's router into a real input manager, beside the
// phone's, whose mouse stays a finger.

#include "Tests/Classes/RoutedInputFixture.h"

#include <gtest/gtest.h>

using namespace Tarne;

namespace
{
using DesktopMouseInput = TestSupport::RoutedInputTest;

// Short names for the pointer events that the tests send through the fixture's Pointer.
constexpr HostInputEvent::Type kDown = HostInputEvent::kPointerDown;
constexpr HostInputEvent::Type kMove = HostInputEvent::kPointerMove;
constexpr HostInputEvent::Type kUp = HostInputEvent::kPointerUp;

// Host pixels of the 1280 x 720 window are half as many engine pixels, y from the bottom.
TEST_F(DesktopMouseInput, TheDesktopMouseMovesPressesAndDragsTheInputManagersMouse)
{
    // Needed before the first event: without this call the fixture acts as the phone, as the phone
    // tests below rely on.
    SetShellPlayerPlatform(PlayerPlatform::kDesktop);
    Pointer(kMove, 0, 100.0f, 60.0f);
    // x is 100 / 2 = 50; y is 360 - 60 / 2 = 330, measured from the bottom of the 640 x 360 engine
    // screen.
    EXPECT_EQ(Vector2f(50.0f, 330.0f), m_Input.GetMousePosition()) << "hovering moves the mouse";
    EXPECT_EQ(Vector3f::zero, m_Input.GetMouseDelta()) << "a first position is no movement";
    Pointer(kMove, 0, 120.0f, 40.0f);
    Pointer(kMove, 0, 140.0f, 40.0f);
    // From (50, 330) by way of (60, 340) to (70, 340), which makes 20 across and 10 up.
    EXPECT_EQ(Vector3f(20.0f, 10.0f, 0.0f), m_Input.GetMouseDelta()) << "the frame's moves add up, y up";
    BeginFrame();
    // The axes read a tenth of the frame's movement: 20 becomes 2 and 10 becomes 1.
    EXPECT_FLOAT_EQ(2.0f, m_Input.GetAxis("Mouse X"));
    EXPECT_FLOAT_EQ(1.0f, m_Input.GetAxis("Mouse Y"));
    EXPECT_EQ(0, GetTouchCount()) << "the mouse is no touch";
    EndFrame();
    // EndFrame clears the movement; the position stays.
    EXPECT_EQ(Vector3f::zero, m_Input.GetMouseDelta());

    // Host buttons 1 left, 3 right, 2 middle are the engine's mouse 0, 1 and 2.
    const struct
    {
        int pointer;
        int button;
    } buttons[] = {{1, 0}, {3, 1}, {2, 2}};
    for (const auto& b : buttons)
    {
        Pointer(kDown, b.pointer, 140.0f, 40.0f);
        EXPECT_TRUE(m_Input.GetMouseButtonDown(b.button)) << b.pointer;
        // Mouse buttons are also keys, numbered upwards from kFirstMouseButtonKey.
        EXPECT_TRUE(m_Input.GetKey(kFirstMouseButtonKey + b.button)) << b.pointer;
        // Looks at the next button round (0 to 1, 1 to 2, 2 to 0), which must not be held as well.
        EXPECT_FALSE(m_Input.GetMouseButton((b.button + 1) % 3)) << b.pointer;
        // Ends the frame between press and release, so the down and up states are each seen in a
        // frame of their own.
        EndFrame();
        Pointer(kUp, b.pointer, 140.0f, 40.0f);
        EXPECT_TRUE(m_Input.GetMouseButtonUp(b.button)) << b.pointer;
        EndFrame();
    }

    // The GUI sees the press, the drag and the release at the mouse, y down; a quick second
    // press is a double click.
    GUIEvents().clear();
    Pointer(kDown, 1, 140.0f, 40.0f);
    Pointer(kMove, 1, 150.0f, 50.0f);
    Pointer(kUp, 1, 150.0f, 50.0f);
    // Follows the release at once and at the same spot, which is what makes it count as the second
    // click.
    Pointer(kDown, 1, 150.0f, 50.0f);
    // Fatal, because the lines below index the four events.
    ASSERT_EQ(4u, GUIEvents().size());
    EXPECT_EQ(InputEvent::kMouseDown, GUIEvents()[0].type);
    // The GUI keeps y from the top, so host (140, 40) is simply halved to (70, 20).
    EXPECT_EQ(Vector2f(70.0f, 20.0f), GUIEvents()[0].mousePosition);
    EXPECT_EQ(InputEvent::kMouseDrag, GUIEvents()[1].type);
    EXPECT_EQ(Vector2f(5.0f, 5.0f), GUIEvents()[1].delta);
    EXPECT_EQ(InputEvent::kMouseUp, GUIEvents()[2].type);
    EXPECT_EQ(Vector2f(75.0f, 25.0f), GUIEvents()[2].mousePosition);
    EXPECT_EQ(1, GUIEvents()[2].clickCount);
    EXPECT_EQ(InputEvent::kMouseDown, GUIEvents()[3].type);
    EXPECT_EQ(2, GUIEvents()[3].clickCount);
    // Lets go of the left button; otherwise the check below that a finger does not press it would
    // find it still held.
    Pointer(kUp, 1, 150.0f, 50.0f);

    // A touch screen's finger stays a touch: the mouse neither follows it nor presses for it.
    EndFrame();
    Pointer(kDown, 16, 600.0f, 400.0f);
    BeginFrame();
    EXPECT_EQ(1, GetTouchCount());
    EXPECT_FALSE(m_Input.GetMouseButton(0));
    // Still the last mouse position, with y = 360 - 25 = 335; following the finger would have
    // given (300, 160).
    EXPECT_EQ(Vector2f(75.0f, 335.0f), m_Input.GetMousePosition());
}

TEST_F(DesktopMouseInput, OnThePhoneTheMouseIsStillAFingerAndHoveringWheelAndMotionDoNothing)
{
    // No platform is set here, so the events meet the phone's rules: a pointer that is not down
    // leaves the mouse at its starting position.
    Pointer(kMove, 0, 100.0f, 60.0f);
    Amount(HostInputEvent::kMouseWheel, 1.0f);
    Amount(HostInputEvent::kMouseMotion, 10.0f, 10.0f);
    EXPECT_EQ(Vector2f(0.0f, 0.0f), m_Input.GetMousePosition());
    EXPECT_EQ(Vector3f::zero, m_Input.GetMouseDelta());
    // Pointer 1, the left button on the desktop, is here the first touch.
    Pointer(kDown, 1, 100.0f, 60.0f);
    BeginFrame();
    ASSERT_EQ(1, GetTouchCount());
    TouchRecord touch{};
    ASSERT_TRUE(GetTouchRecord(0, touch));
    EXPECT_FLOAT_EQ(50.0f, touch.position[0]);
    EXPECT_FLOAT_EQ(330.0f, touch.position[1]);
    EXPECT_TRUE(m_Input.GetMouseButton(0)) << "the emulated mouse holds its button";
    EXPECT_EQ(Vector2f(50.0f, 330.0f), m_Input.GetMousePosition());
}

TEST_F(DesktopMouseInput, WheelNotchesAddUpInTheScrollWheelAxisAndScrollTheGUI)
{
    SetShellPlayerPlatform(PlayerPlatform::kDesktop);
    Amount(HostInputEvent::kMouseWheel, 1.0f);
    Amount(HostInputEvent::kMouseWheel, 0.5f);
    // The wheel's amounts collect in z of the mouse delta, 1 + 0.5, until EndFrame clears them.
    EXPECT_FLOAT_EQ(1.5f, m_Input.GetMouseDelta().z);
    BeginFrame();
    EXPECT_FLOAT_EQ(0.15f, m_Input.GetAxis("Mouse ScrollWheel"));
    EndFrame();
    EXPECT_EQ(0.0f, m_Input.GetMouseDelta().z);
    // The GUI gets one event for each wheel amount rather than the sum, and EndFrame does not
    // empty the recorded list.
    ASSERT_EQ(2u, GUIEvents().size());
    EXPECT_EQ(InputEvent::kScrollWheel, GUIEvents()[0].type);
    EXPECT_EQ(Vector2f(0.0f, -3.0f), GUIEvents()[0].delta) << "away from the user scrolls up, three lines";
    // Half a notch scrolls half of three lines.
    EXPECT_EQ(Vector2f(0.0f, -1.5f), GUIEvents()[1].delta);
}

// Screen.lockCursor reaches the screen manager; the host hears of changes only.
TEST_F(DesktopMouseInput, LockedTheMouseMovesByRelativeMotionAndStaysAtTheCentre)
{
    SetShellPlayerPlatform(PlayerPlatform::kDesktop);
    Pointer(kMove, 0, 100.0f, 60.0f);
    m_Screen.SetLockCursor(true);
    EXPECT_TRUE(m_Screen.GetLockCursor());
    EXPECT_TRUE(m_Host.IsCursorLocked());
    // Locking puts the mouse at the centre of the 640 x 360 engine screen, wherever the pointer
    // was.
    EXPECT_EQ(Vector2f(320.0f, 180.0f), m_Input.GetMousePosition());
    for (int frame = 0; frame < 3; ++frame)
    {
        m_Screen.SetLockCursor(true);
        m_Screen.SetShowCursor(true);
    }
    // The one change is the first lock; the three repeats of lock and show reach the host as
    // nothing new.
    EXPECT_EQ(1, m_Host.GetCursorChanges()) << "a state set again each frame is no change";

    Amount(HostInputEvent::kMouseMotion, 10.0f, 5.0f);
    Amount(HostInputEvent::kMouseMotion, -4.0f, 0.0f);
    Pointer(kMove, 0, 0.0f, 0.0f);
    // x is (10 - 4) / 2 = 3 and y is -(5 + 0) / 2 = -2.5; the absolute move to (0, 0) adds
    // nothing.
    EXPECT_EQ(Vector3f(3.0f, -2.5f, 0.0f), m_Input.GetMouseDelta()) << "host pixels, y turned up";
    EXPECT_EQ(Vector2f(320.0f, 180.0f), m_Input.GetMousePosition()) << "a position moves nothing";
    Pointer(kDown, 1, 0.0f, 0.0f);
    EXPECT_TRUE(m_Input.GetMouseButtonDown(0)) << "the buttons still press";
    Pointer(kUp, 1, 0.0f, 0.0f);
    // Ends the frame that holds the locked motion, so the zero movement expected after the release
    // concerns the freed pointer alone.
    EndFrame();

    m_Screen.SetLockCursor(false);
    EXPECT_FALSE(m_Host.IsCursorLocked());
    Pointer(kMove, 0, 200.0f, 100.0f);
    EXPECT_EQ(Vector2f(100.0f, 310.0f), m_Input.GetMousePosition());
    // The first position after the release counts as a fresh start; measured from the centre it
    // would have been a jump of (-220, 130).
    EXPECT_EQ(Vector3f::zero, m_Input.GetMouseDelta()) << "freed, the pointer does not jump from the centre";

    m_Screen.SetShowCursor(false);
    EXPECT_FALSE(m_Screen.GetShowCursor());
    EXPECT_FALSE(m_Host.IsCursorVisible());
    // Has to come before the lock request, which is then not passed on to the host.
    m_Screen.SetAllowCursorLock(false);
    m_Screen.SetLockCursor(true);
    EXPECT_FALSE(m_Host.IsCursorLocked()) << "no lock while it is not allowed";
}

TEST_F(DesktopMouseInput, ThePhoneHasNoCursorToLockOrHide)
{
    m_Screen.SetLockCursor(true);
    m_Screen.SetShowCursor(false);
    // On the phone the requests leave the state as it was, unlocked and shown, and the host is
    // told nothing.
    EXPECT_FALSE(m_Screen.GetLockCursor());
    EXPECT_TRUE(m_Screen.GetShowCursor());
    EXPECT_EQ(0, m_Host.GetCursorChanges());
}
} // namespace
