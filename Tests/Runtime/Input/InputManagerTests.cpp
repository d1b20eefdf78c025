/*
 * Drives the input manager from both sides: the sink takes key, mouse, joystick and text input,
 * and the tests read it back through keys, axes and buttons. BeginFrame turns the collected input
 * into axis values for the given frame time, and EndFrame drops what lasts one frame, such as
 * key-down flags, mouse movement and typed text. Tests that look at a single stage call the two
 * separately. The rest covers the key name table, the default axes and the stored form, in which
 * keys are written by name.
 */
#include "Runtime/Input/InputManager.h"

#include "Tests/Support/ManagerTransfers.h"

#include <gtest/gtest.h>

namespace Tarne
{
namespace
{
using namespace TestSupport;

class InputManagerTest : public ::testing::Test
{
protected:
    InputManager input{kMemBaseObject, CreateNormal};
    // The same object seen through the interface that feeds it, so anything written here can be
    // read from input straight away.
    InputSink& sink = input;
    const int right = StringToKey("right");
    const int left = StringToKey("left");

    const InputAxis& Axis(int index) { return input.GetAxes()[static_cast<size_t>(index)]; }
    // One whole frame. Held keys survive EndFrame, so repeated calls act like a key kept down.
    void Frame(float deltaTime)
    {
        input.BeginFrame(deltaTime);
        input.EndFrame();
    }
};

TEST(KeyNames, TableHasEveryNamedCodeBothWays)
{
    EXPECT_EQ(GetKeyNameCount(), 478);
    const struct
    {
        // Joystick buttons run in blocks of 20 from 330, with the joystick-independent block
        // first. Joystick 11 button 19 is thus 330 + 11 * 20 + 19 = 569, the last code.
        int code;
        const char* name;
    } cases[] = {
        {8, "backspace"}, {32, "space"}, {34, "\""}, {92, "\\"}, {96, "`"}, {97, "a"}, {127, "delete"},
        {160, "world 0"}, {255, "world 95"}, {256, "[0]"}, {271, "enter"}, {282, "f1"}, {296, "f15"},
        {306, "left ctrl"}, {323, "mouse 0"}, {329, "mouse 6"}, {330, "joystick button 0"},
        {349, "joystick button 19"}, {350, "joystick 1 button 0"}, {569, "joystick 11 button 19"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(KeyToString(c.code), c.name);
        EXPECT_EQ(StringToKey(c.name), c.code);
    }
    // Codes without names, and names without codes.
    for (int code : {0, 37, 65, 90, 128, 297, 570, -1})
        EXPECT_EQ(KeyToString(code), "") << code;
    // Letters are named in lower case only, so codes 65 and 90 have no name and the name "A" has
    // no code. Failed lookups answer an empty string or 0.
    for (const char* name : {"", "A", "%", "nosuchkey"})
        EXPECT_EQ(StringToKey(name), 0) << name;
}

TEST_F(InputManagerTest, NewManagerHasTheFifteenDefaultAxes)
{
    // Names repeat on purpose: rows 9 to 14 give the first six names a second, joystick source.
    // Later tests rely on these positions, for example 9 for the joystick's Horizontal and 11 for
    // its Fire1.
    const char* const names[] = {"Horizontal", "Vertical", "Fire1", "Fire2", "Fire3", "Jump", "Mouse X", "Mouse Y",
                                 "Mouse ScrollWheel", "Horizontal", "Vertical", "Fire1", "Fire2", "Fire3", "Jump"};
    ASSERT_EQ(input.GetAxes().size(), 15u);
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(Axis(i).m_Name, names[i]);
    EXPECT_EQ(Axis(0).positiveButton, right);
    EXPECT_EQ(Axis(0).altNegativeButton, StringToKey("a"));
    EXPECT_TRUE(Axis(0).snap);
    EXPECT_EQ(Axis(0).sensitivity, 3.0f);
    EXPECT_EQ(Axis(2).altPositiveButton, StringToKey("mouse 0"));
    EXPECT_EQ(Axis(2).gravity, 1000.0f);
    EXPECT_EQ(Axis(8).type, InputAxis::kMouseMovement);
    EXPECT_EQ(Axis(8).axis, 2);
    EXPECT_EQ(Axis(8).dead, 0.0f);
    EXPECT_EQ(Axis(9).type, InputAxis::kJoystickAxis);
    EXPECT_EQ(Axis(9).dead, 0.19f);
    EXPECT_EQ(Axis(14).positiveButton, StringToKey("joystick button 3"));

    // Reset must rebuild the default rows, not just leave existing ones alone, and also drop the
    // text being composed.
    input.GetAxes().clear();
    input.SetCompositionString("ka");
    input.Reset();
    EXPECT_EQ(input.GetAxes().size(), 15u);
    EXPECT_EQ(input.GetCompositionString(), "");
}

TEST_F(InputManagerTest, KeyPressedAndReleasedBetweenFramesCountsForThatFrame)
{
    // Both changes arrive before the frame ends. GetKey still answers true, so a tap shorter than
    // a frame isn't lost.
    sink.SetKeyState(right, true);
    sink.SetKeyState(right, false);
    EXPECT_TRUE(input.GetKeyDown(right));
    EXPECT_TRUE(input.GetKeyUp(right));
    EXPECT_TRUE(input.GetKey(right));
    EXPECT_TRUE(input.GetAnyKeyDown());
    input.EndFrame();
    EXPECT_FALSE(input.GetKey(right));
    EXPECT_FALSE(input.GetAnyKeyDown());

    // Mouse buttons are keys counted from kFirstMouseButtonKey. After EndFrame the button is still
    // held, but its down flag is gone.
    sink.SetKeyState(kFirstMouseButtonKey + 1, true);
    EXPECT_TRUE(input.GetMouseButtonDown(1));
    input.EndFrame();
    EXPECT_TRUE(input.GetMouseButton(1));
    EXPECT_FALSE(input.GetMouseButtonDown(1));
}

TEST_F(InputManagerTest, KeyCodesOutsideTheTableAreRefused)
{
    // 570 is the first code past the table, and 0 is the answer for an unknown name, so it must
    // not act as a key.
    for (int code : {-1, 0, 570, 100000})
    {
        sink.SetKeyState(code, true);
        EXPECT_FALSE(input.GetKey(code)) << code;
        EXPECT_FALSE(input.GetKeyDown(code)) << code;
        EXPECT_FALSE(input.GetKeyUp(code)) << code;
    }
    EXPECT_FALSE(input.GetAnyKeyDown());
    // The button number is an offset into the key codes, so a large negative or positive one must
    // be refused as well.
    EXPECT_FALSE(input.GetMouseButton(-400));
    EXPECT_FALSE(input.GetMouseButton(1 << 30));
}

TEST_F(InputManagerTest, KeyAxisGrowsSnapsAndFreezes)
{
    sink.SetKeyState(right, true);
    float expected = 0.0f;
    for (int frame = 0; frame < 6; ++frame)
    {
        Frame(0.1f);
        // Sensitivity 3 times 0.1 s gives 0.3 a frame: 0.3, 0.6, 0.9, then held at 1. Six frames
        // are enough to see the limit hold.
        expected = std::min(expected + 0.3f, 1.0f);
        EXPECT_NEAR(input.GetAxis("Horizontal"), expected, 1e-6) << frame;
    }
    EXPECT_EQ(Axis(0).rawValue, 1.0f);

    // Both held: no raw direction, the value stays.
    sink.SetKeyState(left, true);
    Frame(0.1f);
    EXPECT_EQ(Axis(0).rawValue, 0.0f);
    EXPECT_NEAR(Axis(0).value, 1.0f, 1e-6);

    // Left only while positive: snap to 0 first, then move down.
    sink.SetKeyState(right, false);
    // The snap takes this whole frame: the value goes from 1 to 0, and the first step of -0.3
    // comes with the next one.
    Frame(0.1f);
    EXPECT_EQ(Axis(0).value, 0.0f);
    EXPECT_EQ(Axis(0).rawValue, -1.0f);
    Frame(0.1f);
    EXPECT_NEAR(Axis(0).value, -0.3f, 1e-6);

    // Released: gravity returns it to 0 without crossing.
    sink.SetKeyState(left, false);
    // Gravity 3 over 0.05 s takes 0.15 off, from -0.3 to -0.15. The next 0.5 s would take off 1.5,
    // so the value must stop at 0.
    Frame(0.05f);
    EXPECT_NEAR(Axis(0).value, -0.15f, 1e-6);
    Frame(0.5f);
    EXPECT_EQ(Axis(0).value, 0.0f);
}

TEST_F(InputManagerTest, InvertedAxisNegatesItsOutputButNotItsState)
{
    InputAxis& axis = input.GetAxes()[0];
    axis.invert = true;
    sink.SetKeyState(right, true);
    Frame(0.1f);
    EXPECT_NEAR(axis.value, -0.3f, 1e-6);
    EXPECT_EQ(axis.rawValue, -1.0f);
    // The second frame shows the state is kept without the sign. If the negated output were taken
    // as the current value, the axis would seem to point the wrong way and snap to 0 instead of
    // reaching -0.6.
    Frame(0.1f);
    EXPECT_NEAR(axis.value, -0.6f, 1e-6);
}

TEST_F(InputManagerTest, JoystickAxisAppliesTheDeadZone)
{
    const struct
    {
        // What lies beyond the dead zone is stretched back to the full range: (0.595 - 0.19) / (1
        // - 0.19) = 0.5. Exactly 0.19 still reads 0, and results are limited to 1 either way.
        float raw;
        float expected;
    } cases[] = {{0.1f, 0.0f}, {0.595f, 0.5f}, {2.0f, 1.0f}, {-0.595f, -0.5f}, {-3.0f, -1.0f}, {0.19f, 0.0f}};
    for (const auto& c : cases)
    {
        sink.SetJoystickPosition(1, 0, c.raw);
        input.BeginFrame(0.02f);
        EXPECT_NEAR(Axis(9).value, c.expected, 1e-5) << c.raw;
        // The raw value keeps the input as it came, without dead zone or limit.
        EXPECT_EQ(Axis(9).rawValue, c.raw);
    }
}

TEST_F(InputManagerTest, DeadZoneOfOneOrMoreReadsZeroInsteadOfDividingByZero)
{
    for (float dead : {1.0f, 1.5f})
    {
        // The scale divides by 1 - dead, which is 0 for the first case and negative for the
        // second, where it would also turn the sign round.
        input.GetAxes()[9].dead = dead;
        for (float raw : {1.0f, -1.0f, 0.5f})
        {
            // Joystick 2 reaches the same axis as joystick 1 does elsewhere, because the axis
            // reads the combined row.
            sink.SetJoystickPosition(2, 0, raw);
            input.BeginFrame(0.02f);
            EXPECT_EQ(Axis(9).value, 0.0f) << dead << " " << raw;
        }
    }
}

TEST_F(InputManagerTest, CombinedJoystickRowTakesTheLargestMagnitude)
{
    sink.SetJoystickPosition(1, 3, 0.4f);
    sink.SetJoystickPosition(2, 3, -0.7f);
    sink.SetJoystickPosition(3, 3, 0.7f);
    input.BeginFrame(0.0f);
    // The sign is kept with the magnitude. Joysticks 2 and 3 tie at 0.7, and the lower number
    // wins.
    EXPECT_EQ(input.GetJoystickPosition(0, 3), -0.7f);
    EXPECT_EQ(input.GetJoystickPosition(12, 0), 0.0f);
    EXPECT_EQ(input.GetJoystickPosition(0, 20), 0.0f);
    EXPECT_EQ(input.GetJoystickPosition(-1, 0), 0.0f);
    // The combined row is computed, never written from outside.
    sink.SetJoystickPosition(0, 3, 5.0f);
    // Read without another BeginFrame, so the write itself must be ignored; being overwritten by
    // the next merge wouldn't be enough.
    EXPECT_EQ(input.GetJoystickPosition(0, 3), -0.7f);
}

TEST_F(InputManagerTest, AxesSharingANameAnswerTheLargerMagnitude)
{
    sink.SetKeyState(right, true);
    sink.SetJoystickPosition(1, 0, -0.595f);
    input.BeginFrame(0.1f); // keys: 0.3, joystick: -0.5
    EXPECT_NEAR(input.GetAxis("Horizontal"), -0.5f, 1e-5);
    // An unknown name answers 0 and is no error.
    EXPECT_EQ(input.GetAxis("NoSuchAxis"), 0.0f);
}

TEST_F(InputManagerTest, MouseAxesScaleTheMovementAndEndFrameClearsIt)
{
    sink.SetMousePosition(10.0f, 20.0f);
    // The default sensitivity is 0.1, so a movement of 5 gives 0.5. Frame time plays no part, as
    // the movement already covers the whole frame.
    sink.SetMouseDelta(5.0f, -2.0f, 1.0f);
    sink.AppendInputString("ab");
    input.BeginFrame(0.02f);
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 0.5f);
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse Y"), -0.2f);
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse ScrollWheel"), 0.1f);
    EXPECT_EQ(Axis(6).rawValue, 5.0f);
    EXPECT_EQ(input.GetInputString(), "ab");
    input.EndFrame();
    // Movement and text belong to one frame and are cleared; the position is a lasting state and
    // stays.
    EXPECT_EQ(input.GetMouseDelta().x, 0.0f);
    EXPECT_EQ(input.GetInputString(), "");
    EXPECT_EQ(input.GetMousePosition().y, 20.0f);
}

TEST_F(InputManagerTest, ButtonsByAxisName)
{
    const int space = StringToKey("space");
    const int joystickButton0 = StringToKey("joystick button 0");
    sink.SetKeyState(space, true);
    // Button queries read the key state directly, so they answer before any BeginFrame.
    EXPECT_TRUE(input.GetButton("Jump"));
    EXPECT_TRUE(input.GetButtonDown("Jump"));
    EXPECT_FALSE(input.GetButtonUp("Jump"));
    input.EndFrame();
    EXPECT_TRUE(input.GetButton("Jump"));
    EXPECT_FALSE(input.GetButtonDown("Jump"));
    sink.SetKeyState(space, false);
    EXPECT_TRUE(input.GetButtonUp("Jump"));
    EXPECT_FALSE(input.GetButton("Nothing"));

    sink.SetKeyState(joystickButton0, true);
    EXPECT_TRUE(input.GetButton("Fire1"));
    // A key on a non-key axis counts for GetButton, never for the one-frame tests.
    input.GetAxes()[11].type = InputAxis::kJoystickAxis;
    EXPECT_TRUE(input.GetButton("Fire1"));
    EXPECT_FALSE(input.GetButtonDown("Fire1"));
}

// A paused player's typing waits for the next frame: a text that would take it past the bound is
// dropped whole rather than cut inside a character.
TEST_F(InputManagerTest, TypedTextKeepsAFramesWorthAndDropsWholeTextsPastIt)
{
    // One byte of room is left. The two-byte UTF-8 character doesn't fit and is dropped whole, and
    // the single byte after it still fills the text exactly to the bound.
    const std::string most(InputManager::kMaxInputStringBytes - 1, 'x');
    sink.AppendInputString(most);
    sink.AppendInputString("\xC3\xA9");
    EXPECT_EQ(most, input.GetInputString());
    sink.AppendInputString("y");
    EXPECT_EQ(InputManager::kMaxInputStringBytes, input.GetInputString().size());
    // Ending the frame empties the text, so the character refused before now fits.
    input.EndFrame();
    sink.AppendInputString("\xC3\xA9");
    EXPECT_EQ("\xC3\xA9", input.GetInputString());
}

TEST_F(InputManagerTest, ResetInputStateClearsEverythingButTheMousePosition)
{
    sink.SetKeyState(right, true);
    sink.SetJoystickPosition(1, 0, 0.9f);
    sink.SetMousePosition(3.0f, 4.0f);
    sink.SetMouseDelta(1.0f, 1.0f, 1.0f);
    // Gives the axes non-zero values first, so that the checks at the end have something to see
    // cleared. The consistency check is what causes the reset here.
    input.BeginFrame(0.1f);
    input.CheckConsistency();
    EXPECT_FALSE(input.GetKey(right));
    EXPECT_EQ(input.GetJoystickPosition(1, 0), 0.0f);
    EXPECT_EQ(input.GetMouseDelta().z, 0.0f);
    EXPECT_EQ(input.GetMousePosition().x, 3.0f);
    for (const InputAxis& axis : input.GetAxes())
        EXPECT_EQ(axis.value, 0.0f);
}

TEST_F(InputManagerTest, AxesAreStoredWithKeyNames)
{
    std::vector<InputAxis>& axes = input.GetAxes();
    // Keeps only the default Horizontal row, so fields not set below still hold its defaults, such
    // as "left" and "d".
    axes.resize(1);
    InputAxis& axis = axes[0];
    axis.descriptiveName = "go";
    axis.positiveButton = StringToKey("up");
    axis.altNegativeButton = 297; // a code without a name
    axis.type = 2;
    axis.axis = 5;
    axis.joyNum = 3;
    axis.invert = true;

    ByteBuilder golden;
    // The row count comes first. Each row then has three strings, four key names (negative,
    // positive, then the two alternatives), three floats, two one-byte flags padded together, and
    // three ints.
    golden.Int(1);
    golden.String("Horizontal").String("go").String("");
    golden.String("left").String("up").String("").String("d");
    golden.Float(3.0f).Float(0.001f).Float(3.0f).Byte(1).Byte(1).Align();
    golden.Int(2).Int(5).Int(3);
    EXPECT_EQ(WriteObjectBytes(input), golden.bytes);

    // Unknown and empty names load as no key and write back empty; the rest round-trips.
    const auto storedAxes = [&](const char* negativeName) {
        ByteBuilder stored;
        stored.Int(2);
        stored.String("Mine").String("").String("");
        stored.String(negativeName).String("joystick 2 button 7").String("").String("mouse 3");
        stored.Float(1.0f).Float(0.2f).Float(2.0f).Byte(0).Byte(1).Align();
        stored.Int(0).Int(1).Int(0);
        // Skips the four bytes of golden's own count and appends its one row as the second,
        // matching the count of 2 written above.
        stored.bytes.insert(stored.bytes.end(), golden.bytes.begin() + 4, golden.bytes.end());
        return stored;
    };
    const ByteBuilder stored = storedAxes("no such key");
    InputManager loaded(kMemBaseObject, CreateNormal);
    ASSERT_TRUE(ReadObjectBytes(loaded, stored.bytes));
    ASSERT_EQ(loaded.GetAxes().size(), 2u);
    const InputAxis& mine = loaded.GetAxes()[0];
    EXPECT_EQ(mine.m_Name, "Mine");
    EXPECT_EQ(mine.negativeButton, 0);
    // The names turn back into codes: 377 for the joystick button, and 323 + 3 = 326 for mouse
    // button 3.
    EXPECT_EQ(mine.positiveButton, 330 + 2 * 20 + 7);
    EXPECT_EQ(mine.altPositiveButton, 326);
    EXPECT_EQ(mine.dead, 0.2f);
    EXPECT_TRUE(mine.invert);
    EXPECT_EQ(mine.axis, 1);
    // Code 297 has no name, so it was written as an empty string and comes back as 0.
    EXPECT_EQ(loaded.GetAxes()[1].altNegativeButton, 0);
    // Saving gives the same bytes as loading did, except that the unknown key name is now empty.
    EXPECT_EQ(WriteObjectBytes(loaded), storedAxes("").bytes);

    const TypeTree base = BuildTypeTree(input);
    EXPECT_EQ(base.m_Type, "InputManager");
    const TypeTree& list = Child(base, "m_Axes");
    EXPECT_EQ(list.m_Type, "vector");
    EXPECT_EQ(list.m_MetaFlag & 0x800u, 0x800u);
    const TypeTree& element = Child(Child(list, "Array"), "data");
    EXPECT_EQ(element.m_Type, "InputAxis");
    EXPECT_EQ(element.m_Version, 3);
    EXPECT_EQ(ChildNames(element),
              (std::vector<std::string>{"m_Name", "descriptiveName", "descriptiveNegativeName", "negativeButton",
                                        "positiveButton", "altNegativeButton", "altPositiveButton", "gravity", "dead",
                                        "sensitivity", "snap", "invert", "type", "axis", "joyNum"}));
    EXPECT_EQ(Child(element, "positiveButton").m_Type, "string");
    EXPECT_EQ(Child(element, "positiveButton").m_MetaFlag & 0x800u, 0x800u);
    EXPECT_EQ(Child(element, "sensitivity").m_MetaFlag & 0x800u, 0x800u);
    // Only the second of the two flags asks for padding, which matches the single Align after both
    // bytes in golden.
    EXPECT_NE(Child(element, "invert").m_MetaFlag & MetaFlagAlignAfter, 0u);
    EXPECT_EQ(Child(element, "type").m_Type, "int");
    EXPECT_EQ(Child(element, "type").m_MetaFlag & 0x800u, 0x800u);
    EXPECT_EQ(Child(element, "joyNum").m_Type, "int");
}
} // namespace
} // namespace Tarne
