/*
 * Checks how a UTF-16 string is filled by converting UTF-8, borrowing units or copying, and who
 * owns the storage afterwards.
 */
#include "Runtime/Filters/Misc/UTF16String.h"

#include <gtest/gtest.h>

namespace Tarne
{
TEST(UTF16StringTest, EmptyTextAndBorrowedNothingAreTheEmptyString)
{
    const UTF16String fromEmpty("");
    UTF16String borrowed;
    borrowed.Borrow(nullptr, 0);
    for (const UTF16String* s : {&fromEmpty, static_cast<const UTF16String*>(&borrowed)})
    {
        EXPECT_EQ(s->text, nullptr);
        EXPECT_EQ(s->length, 0);
        EXPECT_FALSE(s->owns);
    }
    // Equality has to cope with null text on both sides.
    EXPECT_TRUE(fromEmpty == borrowed);
}

TEST(UTF16StringTest, ConvertsUTF8AndRefusesInvalidInput)
{
    struct Case
    {
        const char* utf8;
        std::vector<uint16_t> units;
    };
    // One bad sequence empties the whole result: "a\x80" does not keep its a. For the pair,
    // 0x1F600 - 0x10000 = 0xF600, whose upper and lower ten bits, 0x3D and 0x200, are added to
    // 0xD800 and 0xDC00.
    const Case cases[] = {
        {"\xC3\xA9", {0x00E9}},
        {"Tarne", {'T', 'a', 'r', 'n', 'e'}},
        {"\xF0\x9F\x98\x80", {0xD83D, 0xDE00}}, // outside the BMP: a surrogate pair
        {"\xC3", {}},                         // cut short
        {"\xC0\xAF", {}},                     // overlong
        {"\xED\xA0\x80", {}},                 // a surrogate code point
        {"a\x80", {}},                        // stray continuation byte
    };
    for (const Case& c : cases)
    {
        const UTF16String s(c.utf8);
        // Fatal, because the loop below would otherwise read past the converted units.
        ASSERT_EQ(s.length, int(c.units.size())) << c.utf8;
        for (size_t i = 0; i < c.units.size(); ++i)
            EXPECT_EQ(s.text[i], c.units[i]);
        EXPECT_TRUE(s.owns) << "invalid input still owns its storage";
    }
}

TEST(UTF16StringTest, CopyOfBorrowedStringOwnsItsUnitsAndComparesEqual)
{
    std::vector<uint16_t> managed = {'h', 'i'};
    UTF16String borrowed;
    borrowed.Borrow(managed.data(), 2);
    EXPECT_FALSE(borrowed.owns);
    UTF16String copy(borrowed);
    // The length is unchanged, so the vector keeps its storage: borrowed now reads the new units
    // while the copy keeps the old ones.
    managed.assign({'x', 'x'});
    EXPECT_TRUE(copy.owns);
    EXPECT_EQ(copy.text[0], 'h');
    EXPECT_EQ(copy.text[1], 'i');
    EXPECT_FALSE(copy == borrowed);
    copy.Assign(copy); // self-assignment keeps the text
    EXPECT_EQ(copy.length, 2);
    EXPECT_EQ(copy.text[1], 'i');
}
} // namespace Tarne
