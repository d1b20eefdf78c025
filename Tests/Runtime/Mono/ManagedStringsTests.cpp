// UTF16String across the script runtime: borrowing a managed string's code units as they are and
// making managed strings of them, with empty text on the native side standing for no string.
#include "Runtime/Filters/Misc/UTF16String.h"
#include "Tests/Runtime/Mono/ScriptedWorld.h"

#include <gtest/gtest.h>

namespace Tarne
{
namespace
{
using TestSupport::ScriptedWorld;

MonoObject* ManagedUTF16(std::initializer_list<uint16_t> units)
{
    return reinterpret_cast<MonoObject*>(mono_string_new_utf16(
        mono_domain_get(), reinterpret_cast<const mono_unichar2*>(units.begin()), static_cast<int32_t>(units.size())));
}

TEST(ManagedStrings, NullAndEmptyBorrowAsTheEmptyStringWhichGoesBackAsNull)
{
    ScriptedWorld world;
    UTF16String text("x");
    for (MonoObject* managed : {static_cast<MonoObject*>(nullptr), ScriptedWorld::Text("")})
    {
        text.BorrowManagedString(managed);
        EXPECT_EQ(nullptr, text.text);
        EXPECT_EQ(0, text.length);
        EXPECT_FALSE(text.owns);
        EXPECT_EQ(nullptr, text.ToManagedString()) << "no text is no managed string";
    }
    EXPECT_EQ(nullptr, UTF16String("").ToManagedString());
}

TEST(ManagedStrings, BorrowedUnitsStayAsTheScriptWroteThemLoneSurrogatesIncluded)
{
    ScriptedWorld world;
    MonoObject* managed = ManagedUTF16({'a', 0xD800, 'b', 0xDC01});
    UTF16String borrowed;
    borrowed.BorrowManagedString(managed);
    ASSERT_EQ(4, borrowed.length);
    EXPECT_FALSE(borrowed.owns);
    EXPECT_EQ(0xD800, borrowed.text[1]);
    EXPECT_EQ(0xDC01, borrowed.text[3]);

    const UTF16String copy(borrowed);
    EXPECT_TRUE(copy.owns) << "a copy of a borrowed string owns its units";
    EXPECT_NE(borrowed.text, copy.text);
    EXPECT_TRUE(copy == borrowed);
    auto* back = reinterpret_cast<MonoString*>(copy.ToManagedString());
    ASSERT_NE(nullptr, back);
    EXPECT_TRUE(mono_string_equal(back, reinterpret_cast<MonoString*>(managed)));
}
// The UTF-8 form keeps the rest of a text whose surrogates do not pair: each becomes U+FFFD.
TEST(ManagedStrings, UTF8OfAStringWithLoneSurrogatesReplacesOnlyThem)
{
    ScriptedWorld world;
    const struct
    {
        std::initializer_list<uint16_t> units;
        const char* utf8;
    } cases[] = {
        {{'a', 0xD800, 'b'}, "a\xEF\xBF\xBD" "b"},
        {{0xDC00, 'x'}, "\xEF\xBF\xBDx"},
        {{'x', 0xD83D}, "x\xEF\xBF\xBD"},
        {{0xD83D, 0xDE00, 0xE9}, "\xF0\x9F\x98\x80\xC3\xA9"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.utf8, MonoStringToStdString(reinterpret_cast<MonoString*>(ManagedUTF16(c.units))));
}
} // namespace
} // namespace Tarne
