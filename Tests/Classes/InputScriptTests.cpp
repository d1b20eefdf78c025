/*
 * Checks how script text becomes a timeline of host events and how that timeline is fitted to a
 * screen. Each parse is given 60 refreshes a second, so a time in seconds times 60 is the refresh
 * an event is due at. Describe turns events into short strings, which lets a test compare a whole
 * timeline, order included, in one step. ParseInputScript fills the script and its canvas size,
 * and PlaceInputScript then maps canvas points to pixels of a given screen. The last test feeds in
 * refused text and checks the error message.
 */
#include "Classes/InputScript.h"

#include "Classes/HostKeyCodes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>

using namespace Tarne;

namespace
{
// One event as "refresh what", pointers with their number and position.
std::string Describe(const ScriptedHostEvent& event)
{
    std::string text = std::to_string(event.atRefresh) + " ";
    if (!event.screenshot.empty())
        return text + "shot " + event.screenshot;
    if (event.quit)
        return text + "quit";
    // Shots and quits have returned by now, so input is read just for the events that are left.
    const HostInputEvent& input = *event.input;
    // Indexed by the event's type, so the names must stay in the enum's order. The assert stops
    // the build when the table's length no longer matches the position of kMouseMotion.
    static const char* kTypes[] = {"down", "move", "up", "key-down", "key-up", "text", "axis", "button", "wheel", "motion"};
    static_assert(std::size(kTypes) == HostInputEvent::kMouseMotion + 1);
    text += kTypes[input.type];
    // Starts empty, so keys, text and joystick events are described by their name alone, such as
    // "5 key-down"; tests that care about their codes read the event itself.
    char numbers[64] = "";
    // Relies on down, move and up being the first three types. %g keeps six significant digits,
    // which is why a third of 40 is expected as 13.3333.
    if (input.type <= HostInputEvent::kPointerUp)
        snprintf(numbers, sizeof(numbers), " %d at %g %g", input.pointerID, input.x, input.y);
    else if (input.type == HostInputEvent::kMouseMotion)
        snprintf(numbers, sizeof(numbers), " %g %g", input.x, input.y);
    else if (input.type == HostInputEvent::kMouseWheel)
        snprintf(numbers, sizeof(numbers), " %g", input.x);
    return text + numbers;
}

std::vector<std::string> Describe(const std::vector<ScriptedHostEvent>& events)
{
    std::vector<std::string> lines;
    for (const ScriptedHostEvent& event : events)
        lines.push_back(Describe(event));
    return lines;
}
} // namespace

TEST(InputScript, LinesBecomeTimedHostEventsInFileOrder)
{
    InputScript script;
    std::string error;
    // The second line ends in CR LF and the CR must be dropped, or 2e2 would not read as a number.
    // Its time of 0.5 s is refresh 30, the same as the two lines after it, and equal refreshes are
    // no step back in time.
    ASSERT_TRUE(ParseInputScript("# a tap, then typing\n\n"
                                 "frame 5 touch-down 3 10.5 20\n"
                                 "time 0.5 mouse-up 1 -1 2e2\r\n"
                                 "frame 30 key-down 32\n"
                                 "  frame 30   text  hello  world \n",
                                 60.0, script, error))
        << error;
    const std::vector<ScriptedHostEvent>& events = script.events;
    ASSERT_EQ(4u, events.size());
    const HostInputEvent& touch = *events[0].input;
    EXPECT_EQ(5u, events[0].atRefresh);
    EXPECT_EQ(HostInputEvent::kPointerDown, touch.type);
    EXPECT_EQ(16 + 3, touch.pointerID) << "fingers are numbered as the desktop host numbers them";
    EXPECT_FLOAT_EQ(10.5f, touch.x);
    EXPECT_FLOAT_EQ(20.0f, touch.y);
    EXPECT_EQ(30u, events[1].atRefresh);
    EXPECT_EQ(HostInputEvent::kPointerUp, events[1].input->type);
    // A mouse button keeps its own number as the pointer, below the 16 where fingers start.
    EXPECT_EQ(1, events[1].input->pointerID);
    EXPECT_FLOAT_EQ(200.0f, events[1].input->y);
    EXPECT_EQ(HostInputEvent::kKeyDown, events[2].input->type);
    EXPECT_EQ(32, events[2].input->key);
    EXPECT_EQ(HostInputEvent::kText, events[3].input->type);
    // Spaces before the text are dropped, while those inside it and at its end are part of what is
    // typed.
    EXPECT_EQ("hello  world ", events[3].input->text);
    EXPECT_EQ(0, script.canvasWidth) << "without a canvas, positions are screen pixels";
}

TEST(InputScript, JoystickLinesBecomeAxisAndButtonEvents)
{
    InputScript script;
    std::string error;
    // Covers ends of the ranges too: joystick 11, button 19 and button 0 are valid.
    ASSERT_TRUE(ParseInputScript("frame 2 joystick-axis 3 1 -0.75\nframe 4 joystick-down 1 19\nframe 6 joystick-up 11 0\n",
                                 60.0, script, error))
        << error;
    ASSERT_EQ(3u, script.events.size());
    const struct
    {
        uint64_t at;
        HostInputEvent::Type type;
        int joystick;
        // Axis or button number; both travel in the event's key field.
        int number;
        // The axis position, or for a button 1 when pressed and 0 when released, since both button
        // lines give the same event type.
        float value;
    } expected[] = {
        {2, HostInputEvent::kJoystickAxis, 3, 1, -0.75f},
        {4, HostInputEvent::kJoystickButton, 1, 19, 1.0f},
        {6, HostInputEvent::kJoystickButton, 11, 0, 0.0f},
    };
    for (size_t i = 0; i < 3; ++i)
    {
        const HostInputEvent& input = *script.events[i].input;
        EXPECT_EQ(expected[i].at, script.events[i].atRefresh);
        EXPECT_EQ(expected[i].type, input.type);
        EXPECT_EQ(expected[i].joystick, input.pointerID);
        EXPECT_EQ(expected[i].number, input.key);
        EXPECT_FLOAT_EQ(expected[i].value, input.x);
    }
}

// Finger 0 is pointer 16. A gesture's later events interleave with the lines after it by refresh.
TEST(InputScript, GesturesShotsAndQuitBecomeEventsOnTheRefreshCount)
{
    // A tap is released two refreshes after it is pressed: 10 and 12. A hold lasts its seconds
    // times 60, so 0.25 s from refresh 30 ends at 45, and one of 0.001 s still lasts a full
    // refresh. A drag of 0.05 s takes 3 refreshes: it moves a third of the way on each of 4, 5 and
    // 6, then lifts on 7 at the end point.
    const struct
    {
        const char* text;
        // Times that fall between refreshes round up: 0.1 s is refresh 6 exactly, while 0.1001 s
        // is 6.006 and becomes 7. On an equal refresh the earlier line's event comes first, so the
        // up of the tap at 10 precedes the down of the tap at 12, and finger 0 is free again in
        // time.
        std::vector<std::string> events;
    } cases[] = {
        {"frame 10 tap 1 2\n", {"10 down 16 at 1 2", "12 up 16 at 1 2"}},
        {"frame 10 tap 1 2\nframe 11 key-down 4\nframe 12 tap 3 4\n",
         {"10 down 16 at 1 2", "11 key-down", "12 up 16 at 1 2", "12 down 16 at 3 4", "14 up 16 at 3 4"}},
        {"time 0.5 hold 7 8 0.25\n", {"30 down 16 at 7 8", "45 up 16 at 7 8"}},
        {"frame 0 hold 7 8 0.001\n", {"0 down 16 at 7 8", "1 up 16 at 7 8"}},
        {"frame 3 drag 0 0 40 -20 0.05\n",
         {"3 down 16 at 0 0", "4 move 16 at 13.3333 -6.66667", "5 move 16 at 26.6667 -13.3333", "6 move 16 at 40 -20",
          "7 up 16 at 40 -20"}},
        {"time 1 shot play-boot.png\ntime 1 quit\n", {"60 shot play-boot.png", "60 quit"}},
        // "time" is seconds of the refresh count, "frame" the count itself.
        {"time 0.1 key-up 1\nframe 6 key-up 2\nframe 7 key-up 3\ntime 0.1001 key-up 4\n",
         {"6 key-up", "6 key-up", "7 key-up", "7 key-up"}},
        {"frame 1 touch-down 0 5 5\nframe 2 touch-up 0 5 5\nframe 2 touch-down 0 6 6\n",
         {"1 down 16 at 5 5", "2 up 16 at 5 5", "2 down 16 at 6 6"}},
        {"frame 4 key Return\nframe 5 text x\n", {"4 key-down", "5 text", "6 key-up"}},
        // The locked pointer's movement and the wheel: pixels and notches as written.
        {"frame 2 mouse-motion 12.5 -3\nframe 2 mouse-wheel -1.5\nframe 3 mouse-motion -10000 10000\n",
         {"2 motion 12.5 -3", "2 wheel -1.5", "3 motion -10000 10000"}},
    };
    for (const auto& c : cases)
    {
        InputScript script;
        std::string error;
        ASSERT_TRUE(ParseInputScript(c.text, 60.0, script, error)) << c.text << error;
        // Compares the full list, so an extra, missing or reordered event fails the case.
        EXPECT_EQ(c.events, Describe(script.events)) << c.text;
    }
}

// A key by its name is the host's code of that key, down and up two refreshes later.
TEST(InputScript, KeysByNameAreTheHostsKeys)
{
    // Keys that have a character use its code, such as 97 for a or 13 for Return. The others here
    // set bit 30 and add a number: left is 1073741824 + 80 = 1073741904. Names match whatever
    // their case, and spaces after them are ignored.
    const struct
    {
        const char* line;
        int hostKey;
    } cases[] = {
        {"frame 1 key Return\n", 13},   {"frame 1 key return \n", 13},
        {"frame 1 key a\n", 'a'},       {"frame 1 key BACKSPACE\n", 8},
        {"frame 1 key page up\n", (1 << 30) | 75}, {"frame 1 key left\n", (1 << 30) | 80},
        {"frame 1 key f12\n", (1 << 30) | 69},
    };
    for (const auto& c : cases)
    {
        InputScript script;
        std::string error;
        ASSERT_TRUE(ParseInputScript(c.line, 60.0, script, error)) << c.line << error;
        ASSERT_EQ(2u, script.events.size()) << c.line;
        EXPECT_EQ(HostInputEvent::kKeyDown, script.events[0].input->type) << c.line;
        EXPECT_EQ(c.hostKey, script.events[0].input->key) << c.line;
        EXPECT_EQ(HostInputEvent::kKeyUp, script.events[1].input->type) << c.line;
        EXPECT_EQ(c.hostKey, script.events[1].input->key) << c.line;
        // The press is on refresh 1, so the release belongs on 3, as for a tap.
        EXPECT_EQ(3u, script.events[1].atRefresh) << c.line;
    }
    // key-down and key-up take a name as well; a number stays the host's code.
    const struct
    {
        const char* line;
        HostInputEvent::Type type;
        // A word of digits is taken as the code itself, so 97 and a give the same key, and
        // 1073742049 is 1073741824 + 225, the left shift. In "[0]" the brackets are part of the
        // name, which keeps it apart from the number 0.
        int hostKey;
    } single[] = {
        {"frame 1 key-down left shift\n", HostInputEvent::kKeyDown, (1 << 30) | 225},
        {"frame 1 key-up  Left Shift \n", HostInputEvent::kKeyUp, (1 << 30) | 225},
        {"frame 1 key-down 1073742049\n", HostInputEvent::kKeyDown, (1 << 30) | 225},
        {"frame 1 key-down 97\n", HostInputEvent::kKeyDown, 'a'},
        {"frame 1 key-down a\n", HostInputEvent::kKeyDown, 'a'},
        {"frame 1 key-up -\n", HostInputEvent::kKeyUp, '-'},
        {"frame 1 key-down [0]\n", HostInputEvent::kKeyDown, (1 << 30) | 98},
        {"frame 1 key-down right cmd\n", HostInputEvent::kKeyDown, (1 << 30) | 231},
    };
    for (const auto& c : single)
    {
        InputScript script;
        std::string error;
        ASSERT_TRUE(ParseInputScript(c.line, 60.0, script, error)) << c.line << error;
        // Unlike key, these lines make one event; the release is the script's to write.
        ASSERT_EQ(1u, script.events.size()) << c.line;
        EXPECT_EQ(c.type, script.events[0].input->type) << c.line;
        EXPECT_EQ(c.hostKey, script.events[0].input->key) << c.line;
    }
    // Every host key the engine knows comes back to its engine code.
    for (int code = 1; code < 600; ++code)
    {
        // A 0 means there is no host key for this engine code, and such codes are skipped. The way
        // back can give just one code, so two engine codes sharing a host key would fail here.
        const int host = HostKeyFromEngineKeyCode(code);
        if (host != 0)
        {
            EXPECT_EQ(code, EngineKeyCodeFromHostKey(host)) << code;
        }
    }
}

TEST(InputScript, CanvasPointsFitTheMainScreensHeightCentredAcross)
{
    InputScript script;
    std::string error;
    ASSERT_TRUE(ParseInputScript("# the game's canvas\ncanvas 960 640\nframe 1 tap 480 320\nframe 4 mouse-move 0 0 0\n"
                                 "frame 5 key-down 9\nframe 6 mouse-motion 10 -4\n",
                                 60.0, script, error))
        << error;
    EXPECT_EQ(960, script.canvasWidth);
    EXPECT_EQ(640, script.canvasHeight);
    const struct
    {
        // The scale is the screen's height over the canvas's, and the point is then shifted to
        // centre the canvas across. On 1280 x 720 that is 720 / 640 = 1.125 and a shift of (1280 -
        // 1080) / 2 = 100, so x 480 becomes 540 + 100 = 640. On 640 x 1280 the scale is 2 and the
        // shift (640 - 1920) / 2 = -640, which puts canvas x 0 off the screen at -640.
        HostScreen screen;
        std::vector<std::string> events;
    } cases[] = {
        // The headless screen: 1.125 points a canvas point, a 100-pixel border at either side.
        // A relative movement stays in screen pixels.
        {{1280, 720, 1.0f},
         {"1 down 16 at 640 360", "3 up 16 at 640 360", "4 move 0 at 100 0", "5 key-down", "6 motion 10 -4"}},
        {{960, 640, 1.0f}, {"1 down 16 at 480 320", "3 up 16 at 480 320", "4 move 0 at 0 0", "5 key-down", "6 motion 10 -4"}},
        // Portrait: the canvas's sides are cut off.
        {{640, 1280, 2.0f},
         {"1 down 16 at 320 640", "3 up 16 at 320 640", "4 move 0 at -640 0", "5 key-down", "6 motion 10 -4"}},
    };
    // One parsed script is placed for each screen in turn, so placing must leave the script as it
    // was.
    for (const auto& c : cases)
        EXPECT_EQ(c.events, Describe(PlaceInputScript(script, c.screen))) << c.screen.widthPixels;

    // Reuses the script that held a 960 x 640 canvas. Parsing has to clear it, or this tap would
    // be scaled to 640 360 instead of staying at 480 320.
    ASSERT_TRUE(ParseInputScript("frame 1 tap 480 320\n", 60.0, script, error));
    EXPECT_EQ(std::vector<std::string>({"1 down 16 at 480 320", "3 up 16 at 480 320"}),
              Describe(PlaceInputScript(script, {1280, 720, 1.0f})));
}

TEST(InputScript, BadLineIsRefusedWithItsNumberAndNoEvents)
{
    // Finger cases depend on when a gesture ends: a tap on refresh 1 holds finger 0 until 3, so a
    // tap on 2 is refused, and a one-second drag from 1 still holds it on 30. Canvas sides are
    // exclusive, so x 960 is already off a canvas 960 wide, and a drag's end point is checked too.
    const struct
    {
        // Some limits count what a gesture would make: a hold of 1 s from refresh 5183999 would
        // end 60 later, past 5184000, and a drag of 10000 s would need 600000 moves, over the
        // 262144 events allowed. Both are refused though the line itself is well formed.
        const char* text;
        // The start of the expected message; a case may leave out the tail, such as the allowed
        // range or the word refused.
        const char* error;
    } cases[] = {
        {"frame 1 key-down 4\nframe x key-up 4\n", "line 2: a frame must be a whole number"},
        {"frame -1 key-up 4", "line 1: a frame must be"},
        {"frame 99999999999 key-up 4", "line 1: a frame must be"},
        {"time nan key-up 4", "line 1: a time must be"},
        {"time -0.1 key-up 4", "line 1: a time must be"},
        {"when 3 key-up 4", "line 1: a line starts with"},
        {"frame 3", "line 1: the event is missing"},
        {"frame 3 jump", "line 1: unknown event \"jump\""},
        {"frame 1 key-up 4\nframe 3 key Retrun", "line 2: no key of the keyboard is named \"Retrun\""},
        {"frame 3 key mouse 0", "line 1: no key of the keyboard is named \"mouse 0\""},
        {"frame 3 key ", "line 1: key takes a key's name"},
        {"frame 3 touch-down 16 1 1", "line 1: a finger must be a whole number from 0 to 15"},
        {"frame 3 touch-down -1 1 1", "line 1: a finger must be a whole number from 0 to 15"},
        {"frame 3 mouse-down 0 1 1", "line 1: a mouse button must be"},
        {"frame 3 touch-move 0 1", "line 1: touch-move takes F X Y, not 2 words"},
        {"frame 3 touch-move 0 1 inf", "line 1: a coordinate must be"},
        {"frame 3 touch-move 0 1 2 3", "line 1: touch-move takes F X Y, not 4 words"},
        {"frame 3 key-down 4x", "line 1: a key code must be"},
        {"frame 3 key-down", "line 1: key-down takes K or NAME, not 0 words"},
        {"frame 3 key-up 12 13", "line 1: key-up takes K or NAME, not 2 words"},
        {"frame 3 key-down -5", "line 1: a key code must be a whole number from 0 to 2147483647, not \"-5\""},
        {"frame 3 key-down left shoe", "line 1: no key of the keyboard is named \"left shoe\""},
        {"frame 3 key-up mouse 0", "line 1: no key of the keyboard is named \"mouse 0\""},
        {"frame 3 mouse-motion 1", "line 1: mouse-motion takes DX DY, not 1 word"},
        {"frame 3 mouse-motion 10000.5 0", "line 1: a movement must be a number from -10000 to 10000, not \"10000.5\""},
        {"frame 3 mouse-motion 0 nan", "line 1: a movement must be a number from -10000 to 10000, not \"nan\""},
        {"frame 3 mouse-motion 0 1e40", "line 1: a movement must be"},
        {"frame 3 mouse-wheel", "line 1: mouse-wheel takes N, not 0 words"},
        {"frame 3 mouse-wheel -101", "line 1: a wheel turn must be a number from -100 to 100, not \"-101\""},
        {"frame 3 mouse-wheel inf", "line 1: a wheel turn must be"},
        {"frame 3 text   ", "line 1: text needs the text"},
        {"frame 3 tap 1", "line 1: tap takes X Y, not 1 word"},
        {"frame 3 hold 1 2", "line 1: hold takes X Y D, not 2 words"},
        {"frame 3 hold 1 2 0", "line 1: a duration must be a number of seconds above 0"},
        {"frame 3 drag 1 2 3 4", "line 1: drag takes X1 Y1 X2 Y2 D, not 4 words"},
        {"frame 3 drag 1 2 3 4 1e9", "line 1: a duration must be"},
        {"frame 5183999 hold 1 2 1", "line 1: the gesture ends past refresh 5184000"},
        {"frame 3 drag 1 2 3 4 10000", "line 1: the script makes more than 262144 events"},
        {"frame 3 quit now", "line 1: quit takes nothing, not 1 word"},
        {"frame 3 shot", "line 1: shot takes NAME.png, not 0 words"},
        {"frame 3 shot ../up.png", "line 1: a shot is a file name"},
        {"frame 3 shot a/b.png", "line 1: a shot is a file name"},
        {"frame 3 shot .png", "line 1: a shot is a file name"},
        {"frame 3 shot shot.jpg", "line 1: a shot is a file name"},
        {"frame 5 key-up 1\n# then\nframe 4 key-up 1", "line 3: goes back in time, to refresh 4 after refresh 5"},
        {"frame 5 key-up 1\ntime 0.05 key-up 1", "line 2: goes back in time, to refresh 3 after refresh 5"},
        {"canvas 960 640\nframe 1 tap 960 10", "line 2: the point 960 10 is off the 960 x 640 canvas"},
        {"canvas 960 640\nframe 1 touch-down 0 -0.5 10", "line 2: the point -0.5 10 is off the 960 x 640 canvas"},
        {"canvas 960 640\nframe 1 drag 10 10 10 640 1", "line 2: the point 10 640 is off the 960 x 640 canvas"},
        {"frame 1 key-up 1\ncanvas 960 640", "line 2: \"canvas W H\" must be the first line"},
        {"canvas 960 640\ncanvas 960 640", "line 2: \"canvas W H\" must be the first line"},
        {"canvas 960", "line 1: canvas takes W H, not 1 word"},
        {"canvas 0 640", "line 1: a canvas side must be a whole number from 1 to 100000"},
        {"frame 1 touch-down 2 1 1\nframe 3 touch-down 2 1 1", "line 2: finger 2 is already down (since line 1)"},
        {"frame 1 tap 1 1\nframe 2 tap 1 1", "line 2: finger 0 is already down (since line 1)"},
        {"frame 1 drag 1 1 5 5 1\nframe 30 touch-down 0 1 1", "line 2: finger 0 is already down (since line 1)"},
        {"frame 1 touch-down 0 1 1\nframe 2 hold 1 1 1", "line 2: finger 0 is already down (since line 1)"},
        {"frame 1 joystick-axis 0 1 0.5", "line 1: a joystick must be a whole number from 1 to 11"},
        {"frame 1 joystick-axis 1 20 0.5", "line 1: an axis must be a whole number from 0 to 19"},
        {"frame 1 joystick-axis 1 2 1.5", "line 1: an axis value must be a number from -1 to 1, not \"1.5\""},
        {"frame 1 joystick-axis 1 2 nan", "line 1: an axis value must be"},
        {"frame 1 joystick-axis 1 2", "line 1: joystick-axis takes J A V, not 2 words"},
        {"frame 1 joystick-down 12 0", "line 1: a joystick must be"},
        {"frame 1 joystick-up 1 -1", "line 1: a button must be a whole number from 0 to 19"},
    };
    for (const auto& c : cases)
    {
        InputScript script;
        // A leftover value that the parser must reset: a refused script leaves neither events nor
        // a canvas behind.
        script.canvasWidth = 1;
        std::string error;
        EXPECT_FALSE(ParseInputScript(c.text, 60.0, script, error)) << c.text;
        // Position 0 means the message starts with the expected text, line number included.
        EXPECT_EQ(0u, error.find(c.error)) << c.text << " gave " << error;
        EXPECT_TRUE(script.events.empty()) << c.text;
        EXPECT_EQ(0, script.canvasWidth) << c.text;
    }

    InputScript script;
    std::string error;
    // The length is given because a string built from the literal alone would stop at the NUL and
    // leave the valid line "frame 1 text a". The 16 counts the NUL and the b after it.
    EXPECT_FALSE(ParseInputScript(std::string("frame 1 text a\0b", 16), 60.0, script, error));
    EXPECT_EQ("line 1: holds a NUL byte", error);
    // The text alone fills the line limit, so the 13 characters before it push the line over.
    EXPECT_FALSE(ParseInputScript("frame 1 text " + std::string(kMaxInputScriptLine, 'a'), 60.0, script, error));
    EXPECT_EQ(0u, error.find("line 1: longer than")) << error;
    // Empty lines are valid, so it is the total size that gets this refused, and the message names
    // no line.
    EXPECT_FALSE(ParseInputScript(std::string(kMaxInputScriptBytes + 1, '\n'), 60.0, script, error));
    EXPECT_EQ("larger than 1048576 bytes", error);
    // A file that cannot be opened fails through the same error string, with the path in place of
    // a line number.
    EXPECT_FALSE(LoadInputScript("/nonexistent/input.txt", 60.0, script, error));
    EXPECT_EQ("cannot open the input file /nonexistent/input.txt", error);
}
