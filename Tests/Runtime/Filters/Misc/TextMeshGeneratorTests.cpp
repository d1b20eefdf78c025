/*
 * Checks which requests share a cached text generator, when unused generators are dropped, and
 * where a generator puts its text and cursor. Requests go through the static
 * TextMeshGenerator::Get, whose cache outlives a test, so the fixture flushes it before each one.
 * Expected positions rest on the fixture's static font, which advances 10 units per character and
 * 20 per line.
 */
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Filters/Misc/TextMeshGenerator.h"
#include "Runtime/Input/TimeManager.h"
#include "Tests/Runtime/Filters/Misc/FontTestSupport.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

namespace Tarne
{
using namespace TestSupport;

namespace
{
class TextMeshGeneratorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MakeStatic(f, u"abcd ", 10.0f, 10.0f, 20.0f, 0);
        TextMeshGenerator::Flush();
    }
    TextMeshGenerator& Get(const char* text, int anchor = 0, int alignment = 0, float spacing = 1.0f, int size = 0)
    {
        return TextMeshGenerator::Get(UTF16String(text), f.font, anchor, alignment, 0, 4, spacing, false, false, size, 0);
    }
    TestFont f;
};
} // namespace

// The value 1.0000001f rounds to the next float above 1, so spacing is matched exactly, without a
// tolerance. With kAnyAnchor the differing alignment is ignored as well, and the existing entry
// comes back, which leaves two entries.
TEST_F(TextMeshGeneratorTest, CacheKeyComparesEveryField)
{
    TextMeshGenerator& a = Get("ab", 0, 0, 1.0f);
    EXPECT_EQ(&Get("ab", 0, 0, 1.0f), &a);
    EXPECT_NE(&Get("ab", 0, 0, 1.0000001f), &a);
    EXPECT_EQ(&Get("ab", TextMeshGenerator::kAnyAnchor, 2, 1.0f), &a);
    EXPECT_EQ(TextMeshGenerator::GetCacheSize(), 2u);
    // Alignment 3 takes the anchor's column: anchor 5 is right aligned.
    EXPECT_EQ(Get("ab", 5, 3).GetAlignment(), 2);
    // The alignment is resolved before the lookup (5 % 3 = 2), so both spellings reach one entry.
    EXPECT_EQ(&Get("ab", 5, 3), &Get("ab", 5, 2));
}

TEST_F(TextMeshGeneratorTest, StaticFontOverridesWarnOnceAndShareTheGenerator)
{
    LogCapture log;
    TextMeshGenerator& sized = Get("cd", 0, 0, 1.0f, 20);
    EXPECT_TRUE(log.Contains("Font size and style overrides are only supported for dynamic fonts."));
    log.Clear();
    // The size is dropped from a static font's key, so 0 and 20 find the same generator.
    EXPECT_EQ(&Get("cd", 0, 0, 1.0f, 0), &sized);
    EXPECT_EQ(&Get("cd", 0, 0, 1.0f, 20), &sized);
    EXPECT_FALSE(log.Contains("overrides"));
}

TEST_F(TextMeshGeneratorTest, UnusedGeneratorsGoAfterSixFrames)
{
    TimeManager* time = CreateObject<TimeManager>();
    time->Reset();
    GetManagerContext().SetManager(ManagerContext::kTimeManager, time);
    for (int i = 0; i < 100; ++i)
        time->Update();
    TextMeshGenerator& g = Get("abc");
    EXPECT_EQ(&Get("abc"), &g); // a hit stamps frame 100
    for (int frame = 101; frame <= 106; ++frame)
    {
        // Last used in frame 100, the generator survives at age 5 (frame 105) and goes at age 6
        // (frame 106). After that g dangles.
        time->Update();
        TextMeshGenerator::GarbageCollect();
        EXPECT_EQ(TextMeshGenerator::GetCacheSize(), frame < 106 ? 1u : 0u) << frame;
    }
    GetManagerContext().SetManager(ManagerContext::kTimeManager, nullptr);
    Object::DestroyAndUnregister(time);
}

TEST_F(TextMeshGeneratorTest, CursorQueries)
{
    // Indices 0 to 2 belong to the first line, with 2 at the line break, and 3 to 5 to the second.
    TextMeshGenerator& g = Get("ab\ncd");
    const Rectf rect(100, 50, 200, 100);
    EXPECT_FLOAT_EQ(g.GetCursorPosition(rect, -5).x, 100.0f);
    EXPECT_FLOAT_EQ(g.GetCursorPosition(rect, 99).x, 120.0f);
    EXPECT_FLOAT_EQ(g.GetCursorPosition(rect, 99).y, 70.0f);
    struct Case
    {
        float x, y;
        int index;
    };
    // The nearer character edge wins: 14 units into a line is short of the midpoint 15 and gives
    // column 1, while 16 gives column 2, index 3 + 2 = 5 on the second line.
    const Case cases[] = {{90, 55, 0}, {300, 55, 2}, {300, 75, 5}, {114, 55, 1}, {100, 10, 0}, {114, 75, 4}, {116, 75, 5}};
    for (const Case& c : cases)
        EXPECT_EQ(g.GetCursorIndexAtPosition(rect, Vector2f(c.x, c.y)), c.index) << c.x << "," << c.y;
}

TEST_F(TextMeshGeneratorTest, AnchorsPlaceTheTextInItsRectangle)
{
    const Rectf rect(10, 0, 100, 100);
    struct Case
    {
        int anchor;
        float x, y;
    };
    // The text "ab" is one line, 20 tall.
    const Case cases[] = {{0, 10, 0}, {1, 60, 0}, {2, 110, 0}, {4, 60, 40}, {7, 60, 80}, {8, 110, 80}, {12, 0, 0}};
    for (const Case& c : cases)
    {
        const Vector2f o = Get("ab", c.anchor).GetTextOffset(rect);
        EXPECT_FLOAT_EQ(o.x, c.x) << c.anchor;
        EXPECT_FLOAT_EQ(o.y, c.y) << c.anchor;
    }
}

TEST_F(TextMeshGeneratorTest, WithoutAnyFontTheGeneratorIsEmptyAndLogsOnce)
{
    LogCapture log;
    TextMeshGenerator::ResetDefaultFont();
    TextMeshGenerator& a = TextMeshGenerator::Get(UTF16String("x"), nullptr, 0, 0, 0, 4, 1, false, false, 0, 0);
    TextMeshGenerator& b = TextMeshGenerator::Get(UTF16String("y"), nullptr, 0, 0, 0, 4, 1, false, false, 0, 0);
    // Different texts still share one generator, and the single log entry covers both requests.
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(a.GetMesh(), nullptr);
    EXPECT_EQ(log.Entries().size(), 1u);
}
} // namespace Tarne
