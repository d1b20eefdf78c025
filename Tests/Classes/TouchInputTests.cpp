/*
 * Feeds platform touch batches into the touch layer and checks the touch records, mouse keys and
 * GUI events that come out. Batch() hands touches to UpdateTouches, ProcessTouchesForFrame() then
 * advances one frame, and the results are read through GetTouchRecord() and from s_Input, a
 * recording double of the engine's input. How batches and frame calls interleave is what decides
 * each result. The touch table, the mouse emulation and s_Input are shared by all tests here, so
 * the fixture resets them before each one.
 */
#include "Classes/EngineInput.h"
#include "Classes/HostTouches.h"
#include "Classes/MouseEmulation.h"
#include "Classes/TouchInput.h"
#include "Runtime/Utilities/Logging.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <map>
#include <string>
#include <vector>

using namespace Tarne;

namespace
{
// The input manager and the GUI queue as the touch layer sees them.
struct InputDouble
{
    // A code that was never set reads as not held, because operator[] inserts false for it.
    std::map<int, bool> held;
    std::vector<std::string> keyChanges;
    float mouse[2] = {};
    // The double never clears this by itself. A test that runs several frames zeroes it where the
    // input manager would, or the movement of an earlier frame would still be there in the next.
    float delta[3] = {};
    std::vector<InputEvent> events;
};
InputDouble s_Input;

void Install()
{
    // Drops whatever the previous test recorded. The lambdas below capture nothing and write to
    // the global, so installing them again is harmless.
    s_Input = InputDouble{};
    EngineInput input;
    input.setKeyState = [](int code, bool down) {
        // Only transitions are recorded, in call order: holding code 323 over three frames leaves
        // one "323 down", and setting an idle key to up leaves nothing.
        if (s_Input.held[code] != down)
            s_Input.keyChanges.push_back(std::to_string(code) + (down ? " down" : " up"));
        s_Input.held[code] = down;
    };
    input.getKey = [](int code) { return s_Input.held[code]; };
    input.setMousePosition = [](float x, float y) { s_Input.mouse[0] = x, s_Input.mouse[1] = y; };
    input.getMousePosition = [](float& x, float& y) { x = s_Input.mouse[0], y = s_Input.mouse[1]; };
    input.setMouseDelta = [](float x, float y, float z) { s_Input.delta[0] = x, s_Input.delta[1] = y, s_Input.delta[2] = z; };
    input.getMouseDelta = [](float& x, float& y, float& z) { x = s_Input.delta[0], y = s_Input.delta[1], z = s_Input.delta[2]; };
    input.queueGUIEvent = [](const InputEvent& e) { s_Input.events.push_back(e); };
    SetEngineInput(input);
}

// A 100 x 200 view; no screen manager, so pixels equal points with y flipped.
const TouchView kView{100.0f, 200.0f};

// Locations have their origin at the top left, as the platform reports them. A touch that has just
// begun passes the same point twice, and a move passes the end of the step before it as px, py.
PlatformTouch Touch(uint64_t id, int phase, double time, float x, float y, float px, float py, int taps = 1)
{
    PlatformTouch t;
    t.id = id;
    t.phase = phase;
    t.timestamp = time;
    t.location[0] = x;
    t.location[1] = y;
    t.previousLocation[0] = px;
    t.previousLocation[1] = py;
    t.tapCount = taps;
    return t;
}

// The second list holds the ids of all touches on the screen, including those that end in this
// batch. An id left out of it while its touch is still in the table makes that touch stale.
void Batch(std::vector<PlatformTouch> touches, std::vector<uint64_t> all)
{
    UpdateTouches(touches, all, kView);
}

std::vector<TouchRecord> FrameTouches()
{
    std::vector<TouchRecord> records;
    TouchRecord r;
    // Records are numbered without gaps from 0, and the first index that is refused ends the
    // frame's list.
    for (int i = 0; GetTouchRecord(i, r); ++i)
        records.push_back(r);
    return records;
}

std::vector<std::string> s_Logged;
void RecordLog(const std::string& message, const std::string&, int)
{
    s_Logged.push_back(message);
}

class TouchTableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The double goes in first, so that anything the two resets below report lands in a fresh
        // s_Input.
        Install();
        InitTouches();
        ResetMouseEmulation();
    }
    // An empty EngineInput takes the lambdas out again, so later tests in the same program do not
    // write into this double.
    void TearDown() override { SetEngineInput({}); }
};
} // namespace

// Both batches arrive before the first frame, yet the phases are spread over two frames, so a
// script that polls once per frame cannot miss a quick tap. The y of 20 in a view 200 high becomes
// 200 - 20 = 180.
TEST_F(TouchTableTest, TapBetweenTwoFramesShowsBeganThenEndedThenNothing)
{
    Batch({Touch(7, kTouchBegan, 1.0, 10, 20, 10, 20, 1)}, {7});
    Batch({Touch(7, kTouchEnded, 1.05, 10, 20, 10, 20, 1)}, {7});
    ProcessTouchesForFrame();
    std::vector<TouchRecord> frame = FrameTouches();
    ASSERT_EQ(1u, frame.size());
    EXPECT_EQ(kTouchBegan, frame[0].phase);
    EXPECT_EQ(1, frame[0].tapCount);
    EXPECT_EQ(0, frame[0].fingerId);
    EXPECT_FLOAT_EQ(10.0f, frame[0].position[0]);
    EXPECT_FLOAT_EQ(180.0f, frame[0].position[1]) << "origin bottom-left";

    ProcessTouchesForFrame();
    frame = FrameTouches();
    ASSERT_EQ(1u, frame.size());
    EXPECT_EQ(kTouchEnded, frame[0].phase);
    EXPECT_FLOAT_EQ(0.0f, frame[0].positionDelta[0]);
    EXPECT_FLOAT_EQ(0.0f, frame[0].positionDelta[1]);

    ProcessTouchesForFrame();
    EXPECT_TRUE(FrameTouches().empty());
    EXPECT_EQ(0, GetActiveTouchCount());
}

TEST_F(TouchTableTest, HeldFingerTurnsStationaryAndMovesAddUp)
{
    Batch({Touch(1, kTouchBegan, 1.0, 10, 10, 10, 10)}, {1});
    ProcessTouchesForFrame();
    Batch({Touch(1, kTouchMoved, 1.25, 15, 10, 10, 10)}, {1});
    ProcessTouchesForFrame();
    TouchRecord moved = FrameTouches().at(0);
    EXPECT_EQ(kTouchMoved, moved.phase);
    EXPECT_FLOAT_EQ(0.25f, moved.deltaTime);

    // Without new events the finger stays listed: its movement drops to zero, but deltaTime keeps
    // the 1.25 - 1.0 = 0.25 measured at the last move.
    for (int i = 0; i < 3; ++i)
    {
        ProcessTouchesForFrame();
        const TouchRecord still = FrameTouches().at(0);
        EXPECT_EQ(kTouchStationary, still.phase);
        EXPECT_FLOAT_EQ(0.0f, still.positionDelta[0]);
        EXPECT_FLOAT_EQ(0.25f, still.deltaTime) << "the last real event's";
    }

    // Two moves in one frame add their deltas.
    Batch({Touch(1, kTouchMoved, 2.0, 20, 10, 15, 10)}, {1});
    // The first move gives 20 - 15 = 5 and this one 22 - 20 = 2, so the frame reports 7 and not
    // just the last step.
    Batch({Touch(1, kTouchMoved, 2.01, 22, 10, 20, 10)}, {1});
    ProcessTouchesForFrame();
    EXPECT_FLOAT_EQ(7.0f, FrameTouches().at(0).positionDelta[0]);
}

TEST_F(TouchTableTest, SeventeenthFingerIsNeverReported)
{
    std::vector<PlatformTouch> touches;
    std::vector<uint64_t> all;
    for (uint64_t id = 1; id <= 17; ++id)
    {
        touches.push_back(Touch(id, kTouchBegan, 1.0, static_cast<float>(id), 0, static_cast<float>(id), 0));
        all.push_back(id);
    }
    // The table has 16 slots, and finger ids 0 to 15 are given out in order of arrival. Each touch
    // has its id as x, so the last record at x 16 shows that touch 17 was dropped and took
    // nobody's slot.
    Batch(touches, all);
    ProcessTouchesForFrame();
    const std::vector<TouchRecord> frame = FrameTouches();
    ASSERT_EQ(16u, frame.size());
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(i, frame[static_cast<size_t>(i)].fingerId);
    EXPECT_FLOAT_EQ(16.0f, frame.back().position[0]);
    EXPECT_EQ(16, GetActiveTouchCount());
}

TEST_F(TouchTableTest, TouchMissingFromAllTouchesIsCancelledAsStale)
{
    s_Logged.clear();
    SetLogCallback(&RecordLog, false);
    Batch({Touch(1, kTouchBegan, 1.0, 0, 0, 0, 0), Touch(2, kTouchBegan, 1.0, 5, 5, 5, 5)}, {1, 2});
    ProcessTouchesForFrame();
    // Touch 2 never gets an end event. It is only absent from the list of all touches, which is
    // how the layer notices that the platform lost it.
    Batch({Touch(1, kTouchMoved, 1.1, 1, 0, 0, 0)}, {1});
    ProcessTouchesForFrame();
    // The callback is removed before the first ASSERT, which would leave the test early and keep
    // it installed.
    SetLogCallback(nullptr, false);
    // Cancelled where it stood: it leaves the active count and is not listed again.
    ASSERT_EQ(1u, FrameTouches().size());
    EXPECT_EQ(1, GetActiveTouchCount());
    EXPECT_EQ(std::vector<std::string>{"Stale touch detected!"}, s_Logged);
}

TEST_F(TouchTableTest, FingersHoldMouseButtonsAndReleaseEachOnce)
{
    Batch({Touch(1, kTouchBegan, 1.0, 10, 50, 10, 50), Touch(2, kTouchBegan, 1.0, 30, 50, 30, 50)}, {1, 2});
    ProcessTouchesForFrame();
    // The first finger holds button 0 as key 323 and the second holds button 1 as key 324. The
    // mouse sits between them at x (10 + 30) / 2 = 20 and y 200 - 50 = 150.
    EXPECT_EQ((std::vector<std::string>{"323 down", "324 down"}), s_Input.keyChanges);
    EXPECT_FLOAT_EQ(20.0f, s_Input.mouse[0]) << "mean of the touches";
    EXPECT_FLOAT_EQ(150.0f, s_Input.mouse[1]);
    ASSERT_FALSE(s_Input.events.empty());

    s_Input.keyChanges.clear();
    s_Input.events.clear();
    s_Input.delta[0] = s_Input.delta[1] = 0.0f; // the input manager's frame end
    Batch({Touch(2, kTouchEnded, 1.1, 30, 50, 30, 50)}, {1, 2});
    ProcessTouchesForFrame();
    EXPECT_EQ((std::vector<std::string>{"324 up"}), s_Input.keyChanges);
    // The lifted finger gives the real release of button 1, followed by a release of button 0 at
    // FLT_MAX. That second one goes to the GUI only: key 323 stays down because finger 1 is still
    // there.
    ASSERT_EQ(2u, s_Input.events.size());
    EXPECT_EQ(1, s_Input.events[0].type);
    EXPECT_EQ(1, s_Input.events[0].button);
    EXPECT_EQ(1, s_Input.events[1].type);
    EXPECT_EQ(0, s_Input.events[1].button);
    EXPECT_EQ(FLT_MAX, s_Input.events[1].mousePosition.x) << "the far-away mouse-up";
    EXPECT_EQ(FLT_MAX, s_Input.events[1].mousePosition.y);

    s_Input.keyChanges.clear();
    ProcessTouchesForFrame();
    EXPECT_TRUE(s_Input.keyChanges.empty()) << "released once";
}

TEST_F(TouchTableTest, MouseEventsFollowMovementButtonsAndTaps)
{
    // A double tap's second press reaches the GUI with click count 2.
    Batch({Touch(1, kTouchBegan, 1.0, 40, 40, 40, 40, 2)}, {1});
    ProcessTouchesForFrame();
    ASSERT_EQ(2u, s_Input.events.size());
    EXPECT_EQ(3, s_Input.events[0].type) << "moved while button 0 is held: a drag";
    EXPECT_EQ(0, s_Input.events[1].type);
    EXPECT_EQ(0, s_Input.events[1].button);
    EXPECT_EQ(2, s_Input.events[1].clickCount);
    EXPECT_FLOAT_EQ(1.0f, s_Input.events[1].pressure);

    // Frames without touches leave the mouse where it was.
    Batch({Touch(1, kTouchEnded, 1.1, 40, 40, 40, 40, 2)}, {1});
    // The first call shows the ended touch and the second one finds the table empty. Events are
    // cleared only after that, so the last call tests a frame with no touches at all.
    ProcessTouchesForFrame();
    ProcessTouchesForFrame();
    s_Input.events.clear();
    s_Input.delta[0] = s_Input.delta[1] = 0.0f;
    ProcessTouchesForFrame();
    EXPECT_TRUE(s_Input.events.empty());
    EXPECT_FLOAT_EQ(40.0f, s_Input.mouse[0]);
}

// The GUI's button events as "down 0 @10" (type, button, mouse x; "far" for the far-away up).
std::vector<std::string> ButtonEvents()
{
    std::vector<std::string> out;
    for (const InputEvent& e : s_Input.events)
        if (e.type == InputEvent::kMouseDown || e.type == InputEvent::kMouseUp)
            out.push_back(std::string(e.type == InputEvent::kMouseDown ? "down " : "up ") + std::to_string(e.button) +
                          (e.mousePosition.x == FLT_MAX ? " far" : " @" + std::to_string(int(e.mousePosition.x))));
    return out;
}

// A finger lifted and another put down before the next frame: the finger count does not change,
// yet the GUI must see the first press end where it was before the second one begins.
TEST_F(TouchTableTest, LiftAndNewTouchInOneFrameReleaseBeforeTheyPress)
{
    struct Step
    {
        std::vector<PlatformTouch> touches;
        std::vector<uint64_t> all;
    };
    // Each case gives the batches of every frame, then the button events and key changes expected
    // over the whole run. In the last case the mouse moves from (10 + 30) / 2 = 20 to (10 + 70) /
    // 2 = 40, so the release of button 1 must still be at 20 and its new press at 40.
    const struct
    {
        const char* name;
        std::vector<std::vector<Step>> frames;
        std::vector<std::string> events;
        std::vector<std::string> keys;
    } cases[] = {
        {"a held finger lifts as another comes down",
         {{{{Touch(1, kTouchBegan, 1.0, 10, 50, 10, 50)}, {1}}},
          {{{Touch(1, kTouchEnded, 1.1, 10, 50, 10, 50)}, {1}}, {{Touch(2, kTouchBegan, 1.1, 60, 50, 60, 50)}, {2}}},
          {{{Touch(2, kTouchEnded, 1.2, 60, 50, 60, 50)}, {2}}}},
         {"down 0 @10", "up 0 @10", "up 0 far", "down 0 @60", "up 0 @60", "up 0 far"},
         {"323 down", "323 up", "323 down", "323 up"}},
        {"a tap within one frame, the next touch before the frame that shows its end",
         {{{{Touch(1, kTouchBegan, 1.0, 10, 50, 10, 50)}, {1}}, {{Touch(1, kTouchEnded, 1.0, 10, 50, 10, 50)}, {1}}},
          {{{Touch(2, kTouchBegan, 1.1, 60, 50, 60, 50)}, {2}}},
          {{{Touch(2, kTouchEnded, 1.2, 60, 50, 60, 50)}, {2}}}},
         {"down 0 @10", "up 0 @10", "up 0 far", "down 0 @60", "up 0 @60", "up 0 far"},
         {"323 down", "323 up", "323 down", "323 up"}},
        {"one of two fingers lifts as a third comes down: button 0 stays held",
         {{{{Touch(1, kTouchBegan, 1.0, 10, 50, 10, 50), Touch(2, kTouchBegan, 1.0, 30, 50, 30, 50)}, {1, 2}}},
          {{{Touch(2, kTouchEnded, 1.1, 30, 50, 30, 50)}, {1, 2}}, {{Touch(3, kTouchBegan, 1.1, 70, 50, 70, 50)}, {1, 3}}},
          {{{Touch(1, kTouchEnded, 1.2, 10, 50, 10, 50), Touch(3, kTouchEnded, 1.2, 70, 50, 70, 50)}, {1, 3}}}},
         {"down 0 @20", "down 1 @20", "up 1 @20", "up 0 far", "down 1 @40", "up 0 @40", "up 0 far", "up 1 @40",
          "up 0 far"},
         {"323 down", "324 down", "324 up", "324 down", "323 up", "324 up"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The fixture's own SetUp ran only once for the test, so each case repeats it to start
        // with an empty table and double.
        SetUp();
        for (const std::vector<Step>& frame : c.frames)
        {
            // All steps of a frame go in before the single frame call, which is what puts a lift
            // and a new touch into the same frame.
            for (const Step& step : frame)
                Batch(step.touches, step.all);
            ProcessTouchesForFrame();
            s_Input.delta[0] = s_Input.delta[1] = 0.0f; // the input manager's frame end
        }
        EXPECT_EQ(c.events, ButtonEvents());
        EXPECT_EQ(c.keys, s_Input.keyChanges);
    }
}

TEST_F(TouchTableTest, HostPointersBecomeTouchesWithTapsCounted)
{
    HostTouchTracker tracker;
    HostInputEvent e;
    e.pointerID = 1;
    e.x = 10;
    e.y = 20;
    e.type = HostInputEvent::kPointerDown;
    e.timestamp = 1.0;
    tracker.HandleEvent(e, kView);
    e.type = HostInputEvent::kPointerUp;
    e.timestamp = 1.1;
    tracker.HandleEvent(e, kView);
    ProcessTouchesForFrame();
    ProcessTouchesForFrame();
    // The two frames above let the first tap show its begin and end. This press comes 0.2 seconds
    // after the lift at the same point, so it counts as the second tap.
    e.type = HostInputEvent::kPointerDown;
    e.timestamp = 1.3;
    tracker.HandleEvent(e, kView);
    ProcessTouchesForFrame();
    const std::vector<TouchRecord> frame = FrameTouches();
    ASSERT_EQ(1u, frame.size());
    EXPECT_EQ(kTouchBegan, frame[0].phase);
    EXPECT_EQ(2, frame[0].tapCount);
    EXPECT_EQ(1u, tracker.TrackedCount());

    e.type = HostInputEvent::kPointerMove;
    e.x = 14;
    e.timestamp = 1.4;
    tracker.HandleEvent(e, kView);
    ProcessTouchesForFrame();
    EXPECT_EQ(kTouchMoved, FrameTouches().at(0).phase);
    EXPECT_FLOAT_EQ(4.0f, FrameTouches().at(0).positionDelta[0]);

    // A key event is not a pointer event, so the tracker declines it and the caller can pass it
    // on.
    e.type = HostInputEvent::kKeyDown;
    EXPECT_FALSE(tracker.HandleEvent(e, kView));
    // Cancelling empties the tracker at once, while the touch itself is still reported for one
    // frame with the cancelled phase.
    tracker.CancelAll(2.0, kView);
    ProcessTouchesForFrame();
    EXPECT_EQ(kTouchCanceled, FrameTouches().at(0).phase);
    EXPECT_EQ(0u, tracker.TrackedCount());
}
