#include "Classes/InputScript.h"

#include <gtest/gtest.h>

using namespace Tarne;

TEST(InputScript, LinesBecomeTimedHostEventsInFileOrder)
{
    std::vector<ScriptedHostEvent> events;
    std::string error;
    ASSERT_TRUE(ParseInputScript("# a tap, then typing\n\n"
                                 "frame 5 touch-down 3 10.5 20\n"
                                 "time 0.5 mouse-up 1 -1 2e2\r\n"
                                 "frame 7 key-down 32\n"
                                 "  frame 7   text  hello  world \n",
                                 60.0, events, error))
        << error;
    ASSERT_EQ(4u, events.size());
    const HostInputEvent& touch = *events[0].input;
    EXPECT_EQ(5u, events[0].atRefresh);
    EXPECT_EQ(HostInputEvent::kPointerDown, touch.type);
    EXPECT_EQ(16 + 3, touch.pointerID) << "fingers are numbered as the desktop host numbers them";
    EXPECT_FLOAT_EQ(10.5f, touch.x);
    EXPECT_FLOAT_EQ(20.0f, touch.y);
    EXPECT_EQ(30u, events[1].atRefresh);
    EXPECT_EQ(HostInputEvent::kPointerUp, events[1].input->type);
    EXPECT_EQ(1, events[1].input->pointerID);
    EXPECT_FLOAT_EQ(200.0f, events[1].input->y);
    EXPECT_EQ(HostInputEvent::kKeyDown, events[2].input->type);
    EXPECT_EQ(32, events[2].input->key);
    EXPECT_EQ(HostInputEvent::kText, events[3].input->type);
    EXPECT_EQ("hello  world ", events[3].input->text);
}

TEST(InputScript, BadLineIsRefusedWithItsNumberAndNoEvents)
{
    const struct
    {
        const char* text;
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
        {"frame 3 touch-down 16 1 1", "line 1: a finger must be"},
        {"frame 3 mouse-down 0 1 1", "line 1: a mouse button must be"},
        {"frame 3 touch-move 0 1", "line 1: a coordinate must be"},
        {"frame 3 touch-move 0 1 inf", "line 1: a coordinate must be"},
        {"frame 3 touch-move 0 1 2 3", "line 1: unexpected \"3\""},
        {"frame 3 key-down 4x", "line 1: a key code must be"},
        {"frame 3 text   ", "line 1: text needs the text"},
    };
    for (const auto& c : cases)
    {
        std::vector<ScriptedHostEvent> events;
        std::string error;
        EXPECT_FALSE(ParseInputScript(c.text, 60.0, events, error)) << c.text;
        EXPECT_EQ(0u, error.find(c.error)) << c.text << " gave " << error;
        EXPECT_TRUE(events.empty()) << c.text;
    }

    std::vector<ScriptedHostEvent> events;
    std::string error;
    EXPECT_FALSE(ParseInputScript(std::string("frame 1 text a\0b", 16), 60.0, events, error));
    EXPECT_EQ("line 1: holds a NUL byte", error);
    EXPECT_FALSE(ParseInputScript("frame 1 text " + std::string(kMaxInputScriptLine, 'a'), 60.0, events, error));
    EXPECT_EQ(0u, error.find("line 1: longer than")) << error;
    EXPECT_FALSE(ParseInputScript(std::string(kMaxInputScriptBytes + 1, '\n'), 60.0, events, error));
    EXPECT_EQ(0u, error.find("the input file is larger than")) << error;
    EXPECT_FALSE(LoadInputScript("/nonexistent/input.txt", 60.0, events, error));
    EXPECT_EQ("cannot open the input file /nonexistent/input.txt", error);
}
