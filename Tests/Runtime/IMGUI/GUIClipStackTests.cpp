// Clip levels, coordinate conversions, mouse re-expression and what a repaint loads.

#include "Runtime/GfxDevice/NullGfxDevice.h"
#include "Runtime/IMGUI/GUIClipStack.h"
#include "Runtime/Input/InputEvent.h"
#include "Runtime/Misc/ScreenManager.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Tarne
{
namespace
{
using TestSupport::LogCapture;

// Checks the stack of clip levels and the projection that a repaint sends to the device. The
// recording device keeps the last projection and viewport and counts the calls, so a test can tell
// what was loaded and whether loading happened at all. Tests open a pass with BeginOnGUI, push
// levels and watch the shared event, whose mouse position and delta are rewritten as levels come
// and go. ToPixel then runs the recorded projection by hand to see where a local point would land
// on the target.
class RecordingDevice : public NullGfxDevice
{
public:
    void SetProjectionMatrix(const Matrix4x4f& m) override
    {
        projection = m;
        ++projections;
    }
    void SetViewport(int x, int y, int w, int h) override
    {
        viewport[0] = x;
        viewport[1] = y;
        viewport[2] = w;
        viewport[3] = h;
        ++viewports;
    }
    Matrix4x4f projection{};
    int viewport[4] = {};
    int projections = 0;
    int viewports = 0;
};

class GUIClipStackTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The device and screen are registered by address, so both must stay alive until TearDown
        // has unregistered them.
        SetGfxDevice(&device);
        // ToPixel has 320 and 240 written into it, so a change of size here has to be made there
        // too.
        screen.SetScreenSize(320, 240);
        SetScreenManager(&screen);
    }
    void TearDown() override
    {
        SetScreenManager(nullptr);
        SetGfxDevice(nullptr);
    }

    // Target pixel of a level point under the loaded projection and the full-target viewport.
    Vector2f ToPixel(const Vector2f& p) const
    {
        // Column 2 is left out because GUI points have z = 0. After the divide by w, y is flipped,
        // since clip space runs up and GUI pixels run down: clip (-1, 1) becomes pixel (0, 0) and
        // clip (0, 0) becomes (160, 120). The result means something only after a repaint has
        // loaded a projection.
        const Matrix4x4f& m = device.projection;
        const float x = m.Get(0, 0) * p.x + m.Get(0, 1) * p.y + m.Get(0, 3);
        const float y = m.Get(1, 0) * p.x + m.Get(1, 1) * p.y + m.Get(1, 3);
        const float w = m.Get(3, 0) * p.x + m.Get(3, 1) * p.y + m.Get(3, 3);
        return Vector2f((x / w + 1.0f) * 0.5f * 320.0f, (1.0f - y / w) * 0.5f * 240.0f);
    }

    RecordingDevice device;
    ScreenManager screen;
    GUIClipStack stack;
    InputEvent event;
};

TEST_F(GUIClipStackTest, ABaseLevelMakesLocalCoordinatesScreenCoordinates)
{
    event.type = InputEvent::kMouseDown;
    event.mousePosition = Vector2f(30, 40);
    stack.BeginOnGUI(event);
    EXPECT_EQ(stack.GetDepth(), 1);
    EXPECT_EQ(event.mousePosition, Vector2f(30, 40));
    EXPECT_EQ(stack.Unclip(Vector2f(5, 6)), Vector2f(5, 6));
    EXPECT_EQ(stack.Clip(Vector2f(5, 6)), Vector2f(5, 6));
    EXPECT_TRUE(stack.IsMouseInside());
}

TEST_F(GUIClipStackTest, AChildIsCutToItsParentAndCarriesTheCutAsScroll)
{
    event.type = InputEvent::kMouseDown;
    event.mousePosition = Vector2f(60, 60);
    stack.BeginOnGUI(event);
    stack.Push(event, Rectf(50, 50, 200, 200), Vector2f(0, 0), Vector2f(0, 0), false);
    stack.Push(event, Rectf(-20, -20, 100, 100), Vector2f(0, 0), Vector2f(0, 0), false);
    const GUIClipEntry& top = *stack.GetTop();
    // The parent covers 50 to 250 on screen. The child starts at 50 - 20 = 30 and ends at 130, so
    // cutting it at 50 leaves 80 pixels. The 20 lost on the left and top turn into a scroll of
    // -20, which keeps the child's own coordinates unchanged.
    EXPECT_EQ(top.physicalRect, Rectf(50, 50, 80, 80));
    EXPECT_EQ(top.scrollOffset, Vector2f(-20, -20));
    EXPECT_EQ(top.globalScrollOffset, Vector2f(-20, -20));
    // Local 20 plus scroll -20 plus the physical origin 50 gives 50, the first pixel still
    // visible.
    EXPECT_EQ(stack.Unclip(Vector2f(20, 20)), Vector2f(50, 50));
    EXPECT_EQ(stack.Unclip(Rectf(20, 20, 5, 5)), Rectf(50, 50, 5, 5));
    // The same sum backwards: 60 - 50 + 20 = 30.
    EXPECT_EQ(event.mousePosition, Vector2f(30, 30));
    EXPECT_EQ(stack.GetVisibleRect(), Rectf(20, 20, 80, 80));

    // Entirely right of its parent: nothing of it is left.
    stack.Push(event, Rectf(500, 0, 40, 40), Vector2f(0, 0), Vector2f(0, 0), false);
    // A child with no overlap gets a width of exactly zero, not a negative one, and the mouse
    // cannot be inside it.
    EXPECT_EQ(stack.GetTop()->physicalRect.width, 0.0f);
    EXPECT_FALSE(stack.IsMouseInside());

    // Three pops match the three pushes and leave the base level, where the mouse has its screen
    // position again.
    stack.Pop(event);
    stack.Pop(event);
    stack.Pop(event);
    EXPECT_EQ(event.mousePosition, Vector2f(60, 60));
}

TEST_F(GUIClipStackTest, ScrollWheelKeepsItsDeltaWhileADragIsReExpressed)
{
    // A wheel delta is an amount of scrolling, not a distance on screen, so a matrix must not
    // scale it. A drag of (4, 0) under a scale of 2 is (2, 0) in local units.
    struct Case
    {
        int32_t type;
        Vector2f expectedDelta;
    } const cases[] = {{InputEvent::kScrollWheel, Vector2f(0, 3)}, {InputEvent::kMouseDrag, Vector2f(2, 0)}};
    for (const Case& c : cases)
    {
        event.type = c.type;
        event.mousePosition = Vector2f(100, 100);
        event.delta = c.type == InputEvent::kScrollWheel ? Vector2f(0, 3) : Vector2f(4, 0);
        stack.BeginOnGUI(event);
        Matrix4x4f scale;
        scale.SetScale(Vector3f(2, 2, 1));
        stack.SetMatrix(event, scale);
        stack.Push(event, Rectf(10, 10, 100, 100), Vector2f(0, 0), Vector2f(0, 0), false);
        EXPECT_EQ(event.delta, c.expectedDelta) << c.type;
        stack.Pop(event);
        // The matrix is still set after the pop, so the drag stays at (2, 0) and does not go back
        // to (4, 0).
        EXPECT_EQ(event.delta, c.expectedDelta) << c.type;
    }
}

TEST_F(GUIClipStackTest, APointWithZeroWConvertsToTheOrigin)
{
    Matrix4x4f m;
    m.SetIdentity();
    m.Get(3, 0) = 1.0f; // w = x + 1
    m.Get(3, 3) = 1.0f;
    // At x = -1 the w is -1 + 1 = 0, and the result is the origin where a plain division would
    // give infinities. At x = 1 the w is 2, so (1, 8) becomes (0.5, 4).
    EXPECT_EQ(GUIMatrixApply(m, Vector2f(-1, 7)), Vector2f(0, 0));
    EXPECT_EQ(GUIMatrixApply(m, Vector2f(1, 8)), Vector2f(0.5f, 4.0f));
}

TEST_F(GUIClipStackTest, ErrorsLeaveTheStackAndMatrixUsable)
{
    LogCapture log;
    // No BeginOnGUI has run, so there is no base level to cut against; the push is logged and adds
    // nothing.
    stack.Push(event, Rectf(0, 0, 10, 10), Vector2f(0, 0), Vector2f(0, 0), false);
    EXPECT_TRUE(log.Contains("GUIClip pushing empty stack not allowed."));
    EXPECT_EQ(stack.GetDepth(), 0);
    // Without a level a conversion returns the origin, not the point it was given.
    EXPECT_EQ(stack.Unclip(Vector2f(3, 3)), Vector2f(0, 0));

    event.type = InputEvent::kMouseDown;
    stack.BeginOnGUI(event);
    // Pop refuses to remove the base level, so the depth stays at 1.
    stack.Pop(event);
    EXPECT_TRUE(log.Contains("Invalid GUIClip stack popping"));
    EXPECT_EQ(stack.GetDepth(), 1);

    Matrix4x4f translate;
    translate.SetTranslate(Vector3f(5, 0, 0));
    // Sets a valid matrix first, so that the last check can tell a kept matrix from one reset to
    // identity.
    stack.SetMatrix(event, translate);
    log.Clear();
    Matrix4x4f zero;
    zero.SetScale(Vector3f(0, 0, 0));
    stack.SetMatrix(event, zero);
    const std::string text = log.Text();
    const std::string message = "Ignoring invalid matrix assinged to GUI.matrix - the matrix needs to be invertible.";
    EXPECT_NE(text.find(message), std::string::npos);
    // Searching again from one character past the first match finds nothing, so the message was
    // logged exactly once.
    EXPECT_EQ(text.find(message, text.find(message) + 1), std::string::npos);
    EXPECT_EQ(stack.GetMatrix().Get(0, 3), 5.0f);
}

TEST_F(GUIClipStackTest, EndOnGUIReportsUnbalancedLevelsAndRestoresTheMouse)
{
    LogCapture log;
    event.type = InputEvent::kMouseDown;
    event.mousePosition = Vector2f(60, 60);
    event.delta = Vector2f(1, 1);
    stack.BeginOnGUI(event);
    stack.Push(event, Rectf(50, 50, 100, 100), Vector2f(0, 0), Vector2f(0, 0), false);
    stack.Push(event, Rectf(5, 5, 50, 50), Vector2f(0, 0), Vector2f(0, 0), false);
    stack.EndOnGUI(event);
    EXPECT_TRUE(log.Contains("You are pushing more GUIClips than you are popping"));
    // The depth was 3: the base and two pushes. EndOnGUI takes off one level even when it reports
    // the imbalance, yet the event gets its full screen position and delta back.
    EXPECT_EQ(stack.GetDepth(), 2);
    EXPECT_EQ(event.mousePosition, Vector2f(60, 60));
    EXPECT_EQ(event.delta, Vector2f(1, 1));

    // A used event drops the top without a word.
    log.Clear();
    event.type = InputEvent::kUsed;
    stack.EndOnGUI(event);
    EXPECT_EQ(log.Text(), "");
    EXPECT_EQ(stack.GetDepth(), 1);
    stack.EndOnGUI(event);
    EXPECT_EQ(stack.GetDepth(), 0);
    event.type = InputEvent::kMouseDown;
    // The stack is already empty here and the event is not used, so this time the call is
    // reported.
    stack.EndOnGUI(event);
    EXPECT_TRUE(log.Contains("You are popping more GUIClips than you are pushing"));

    stack.BeginOnGUI(event);
    stack.Push(event, Rectf(0, 0, 5, 5), Vector2f(0, 0), Vector2f(0, 0), false);
    // Drops every level at once, base included, and takes no event to re-express.
    stack.EndThroughException();
    EXPECT_EQ(stack.GetDepth(), 0);
}

TEST_F(GUIClipStackTest, OnlyARepaintLoadsTheDeviceAndItsMappingLandsOnTheLevelsPixels)
{
    event.type = InputEvent::kLayout;
    stack.BeginOnGUI(event);
    stack.Push(event, Rectf(40, 30, 100, 100), Vector2f(-10, -5), Vector2f(0, 0), false);
    EXPECT_EQ(device.projections, 0);
    EXPECT_EQ(device.viewports, 0);

    event.type = InputEvent::kRepaint;
    // The layout pass left its two levels behind, so the pixels below also depend on BeginOnGUI
    // starting afresh. On top of the old child the rect would begin at x = 40 - 10 + 40 = 70.
    stack.BeginOnGUI(event);
    stack.Push(event, Rectf(40, 30, 100, 100), Vector2f(-10, -5), Vector2f(0, 0), false);
    // The viewport covers the whole target even with a smaller level on top; the level's offset
    // comes from the projection.
    EXPECT_EQ(device.viewport[2], 320);
    EXPECT_EQ(device.viewport[3], 240);
    // Local (10, 5) is the level's first pixel at (40, 30) once the scroll is undone.
    const Vector2f origin = ToPixel(Vector2f(10, 5));
    EXPECT_NEAR(origin.x, 40.0f, 1e-3f);
    EXPECT_NEAR(origin.y, 30.0f, 1e-3f);
    // 110 - 10 + 40 = 140 and 105 - 5 + 30 = 130, the far end of the level.
    const Vector2f corner = ToPixel(Vector2f(110, 105));
    EXPECT_NEAR(corner.x, 140.0f, 1e-3f);
    EXPECT_NEAR(corner.y, 130.0f, 1e-3f);

    // With a GUI matrix the level's points go through it as well.
    Matrix4x4f scale;
    scale.SetScale(Vector3f(2, 2, 1));
    // No push follows, so SetMatrix itself has to reload the projection during a repaint.
    stack.SetMatrix(event, scale);
    const Vector2f scaled = ToPixel(Vector2f(10, 5));
    // The scale applies after scroll and origin have been added, giving 80 and not 2 * 10 + 30.
    EXPECT_NEAR(scaled.x, 2.0f * (10 + 40 - 10), 1e-3f);
    EXPECT_NEAR(scaled.y, 2.0f * (5 + 30 - 5), 1e-3f);
}

TEST_F(GUIClipStackTest, AZeroSizeTargetLoadsNothing)
{
    screen.SetScreenSize(0, 0);
    event.type = InputEvent::kRepaint;
    stack.BeginOnGUI(event);
    stack.Push(event, Rectf(0, 0, 10, 10), Vector2f(0, 0), Vector2f(0, 0), false);
    EXPECT_EQ(device.projections, 0);
    EXPECT_EQ(device.viewports, 0);
    // Levels still work without a target: the rect is not cut to the zero-size screen.
    EXPECT_EQ(stack.GetVisibleRect(), Rectf(0, 0, 10, 10));
}
} // namespace
} // namespace Tarne
