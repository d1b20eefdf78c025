// Host key downs and text reach the GUI queue as key-down events through the shell's input route.

#include "Classes/EngineInput.h"
#include "Classes/Host/HeadlessHost.h"
#include "Classes/HostTouches.h"
#include "Classes/InputScript.h"
#include "Classes/KeyboardDelegate.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Tarne;

namespace
{
// Kept at namespace scope so that the queue callback needs no capture. It is shared by all tests
// here, so each setup clears it.
std::vector<InputEvent> s_Queued;

class ShellGUIEventTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A keyboard left over from another test would take the input before it reaches the queue,
        // so it is destroyed both before and after each test.
        KeyboardDelegate::DestroyForTests();
        s_Queued.clear();
        EngineInput input;
        input.queueGUIEvent = [](const InputEvent& e) { s_Queued.push_back(e); };
        SetEngineInput(input);
    }
    void TearDown() override
    {
        // An empty input table removes the recording callback, so later tests do not write into
        // this queue.
        SetEngineInput(EngineInput());
        KeyboardDelegate::DestroyForTests();
    }
    static HostInputEvent Key(int key)
    {
        HostInputEvent e;
        e.type = HostInputEvent::kKeyDown;
        e.key = key;
        return e;
    }
    static HostInputEvent Text(const char* text)
    {
        HostInputEvent e;
        e.type = HostInputEvent::kText;
        e.text = text;
        return e;
    }
    HeadlessHost host;
};

TEST_F(ShellGUIEventTest, AKeyDownCarriesTheEngineKeyCode)
{
    struct Case
    {
        // Codes below bit 30 pass through, as 'a' and 9 do. With bit 30 set the low part is looked
        // up: 79 gives 275 and 58 gives 282, while 200 has no engine code and still queues an
        // event, with code 0.
        int hostKey;
        int keyCode;
    } const cases[] = {{'a', 'a'}, {9, 9}, {(1 << 30) | 79, 275}, {(1 << 30) | 58, 282}, {(1 << 30) | 200, 0}};
    for (const Case& c : cases)
    {
        s_Queued.clear();
        RouteShellInput(Key(c.hostKey));
        ASSERT_EQ(s_Queued.size(), 1u) << c.hostKey;
        EXPECT_EQ(s_Queued[0].type, InputEvent::kKeyDown);
        EXPECT_EQ(s_Queued[0].keyCode, c.keyCode) << c.hostKey;
        EXPECT_EQ(s_Queued[0].character, 0);
    }
    // Key ups are not GUI events.
    s_Queued.clear();
    HostInputEvent up = Key('a');
    up.type = HostInputEvent::kKeyUp;
    RouteShellInput(up);
    EXPECT_TRUE(s_Queued.empty());
}

TEST_F(ShellGUIEventTest, KeyAndTextEventsCarryTheHostModifiersAndKeysWithoutACharacterAreFunctionKeys)
{
    HostInputEvent key = Key('a');
    // Three separate bits are set at once to show that the modifiers arrive as a whole mask and
    // not as a single value.
    key.modifiers = 1 | 2 | 32;
    RouteShellInput(key);
    HostInputEvent arrow = Key((1 << 30) | 79);
    arrow.modifiers = 4;
    RouteShellInput(arrow);
    HostInputEvent text = Text("A");
    text.modifiers = 1;
    RouteShellInput(text);
    ASSERT_EQ(s_Queued.size(), 3u);
    EXPECT_EQ(s_Queued[0].modifiers, 1 | 2 | 32);
    // The arrow has no character, so 64 is added to its own modifier 4, giving 68. The letter key
    // and the text event get no such bit.
    EXPECT_EQ(s_Queued[1].modifiers, 4 | 64);
    EXPECT_EQ(s_Queued[2].modifiers, 1);
}

TEST_F(ShellGUIEventTest, TextBecomesOneKeyDownPerUTF16Unit)
{
    // "a", U+00E9 and U+1F600 (a surrogate pair).
    RouteShellInput(Text("a\xC3\xA9\xF0\x9F\x98\x80"));
    // The first two characters take one unit each and the third takes two. For U+1F600 the offset
    // 0xF600 splits into 0x3D and 0x200, which gives 0xD83D and 0xDE00.
    ASSERT_EQ(s_Queued.size(), 4u);
    const uint16_t expected[] = {'a', 0xE9, 0xD83D, 0xDE00};
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(s_Queued[i].type, InputEvent::kKeyDown);
        EXPECT_EQ(s_Queued[i].character, expected[i]) << i;
    }
    // Invalid UTF-8 queues nothing.
    s_Queued.clear();
    // 0xC3 opens a two-byte sequence whose second byte is absent.
    RouteShellInput(Text("\xC3"));
    EXPECT_TRUE(s_Queued.empty());
}

// The headless host's script lines "text T" and "key-down 13" reach a shown keyboard as the player
// routes host input: the text is typed into it and Enter finishes it.
TEST(ShellKeyboardScript, AnInputScriptTypesIntoTheKeyboardAndEnterIsDone)
{
    KeyboardDelegate::DestroyForTests();
    s_Queued.clear();
    EngineInput input;
    input.queueGUIEvent = [](const InputEvent& e) { s_Queued.push_back(e); };
    SetEngineInput(input);
    struct Forward final : HostDelegate
    {
        // Filled in later because the callback refers to the host, which is built after this
        // object. It must be set before Run, since calling an empty function throws.
        std::function<void()> onLaunch;
        void DidFinishLaunching() override { onLaunch(); }
        void OnLifecycleEvent(HostLifecycleEvent) override {}
        void OnInputEvent(const HostInputEvent& event) override { RouteShellInput(event); }
    } forward;
    HeadlessHostOptions options;
    InputScript script;
    std::string error;
    ASSERT_TRUE(ParseInputScript("frame 1 text Tarne\nframe 2 key-down 13\n", 60.0, script, error)) << error;
    options.script = script.events;
    HeadlessHost scripted(std::move(options));
    forward.onLaunch = [&]() {
        // The keyboard has to be up before frame 1 delivers the text, otherwise the text would go
        // to the GUI queue.
        KeyboardShow(0, true, false, false, false, "", "");
        scripted.StartFrameSource([&]() {
            // Stopping at the third refresh leaves room for the script lines of frames 1 and 2.
            if (scripted.GetRefreshCount() == 3)
                scripted.Stop(0);
        }, 1);
    };
    scripted.Run(forward);
    EXPECT_EQ(KeyboardGetText(), "Tarne");
    EXPECT_TRUE(KeyboardIsDone());
    EXPECT_TRUE(s_Queued.empty()) << "the keyboard took both";
    SetEngineInput(EngineInput());
    KeyboardDelegate::DestroyForTests();
}

TEST_F(ShellGUIEventTest, TheOnScreenKeyboardKeepsItsText)
{
    KeyboardShow(0, true, false, false, false, "", "");
    RouteShellInput(Text("x"));
    // Text and key downs take separate routes through the shell, so both are tried against the
    // shown keyboard.
    RouteShellInput(Key('x'));
    EXPECT_TRUE(s_Queued.empty());
}
} // namespace
