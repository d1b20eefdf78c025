/*
 * Pins down the string helpers at their edges: characters next to the letter ranges, numbers that
 * overflow, and texts that end too early. Most tests run a table of inputs and name the failing
 * text in the message. Where a parser could run past the end, the text is copied into a heap
 * buffer of its exact size, so a sanitizer sees the first byte read too far.
 */
#include "Runtime/Utilities/StringUtility.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace Tarne
{
namespace
{
// Reduces a comparison result to -1, 0 or 1, so the table can state the order without fixing the
// size of the difference.
int Sign(int v)
{
    return (v > 0) - (v < 0);
}

TEST(StringUtility, StrICmpFoldsAsciiLetterCaseOnly)
{
    struct Case
    {
        const char* a;
        const char* b;
        int sign;
    };
    // '[' (0x5B) and '{' (0x7B) lie 0x20 apart, just as 'A' and 'a' do, so folding by that bit
    // without a range check would make them equal. The same distance separates 0xC4 and 0xE4.
    const Case cases[] = {
        {"Data", "DATA", 0}, {"a", "b", -1}, {"", "x", -1}, {"x", "", 1},
        {"abc", "ABD", -1},  {"[", "{", -1}, {"\xC4", "\xE4", -1}, // non-ASCII bytes are not folded
    };
    for (const Case& c : cases)
        EXPECT_EQ(Sign(StrICmp(c.a, c.b)), c.sign) << c.a << " vs " << c.b;
    // The result is the difference of the folded bytes as signed chars.
    EXPECT_EQ(StrICmp("a", "C"), 'a' - 'c');
    // As a signed char 0x80 is -128, so the result is -128 - 97 = -225. Unsigned bytes would give
    // +31 and the opposite order.
    EXPECT_EQ(StrICmp("\x80", "a"), static_cast<signed char>('\x80') - 'a');
}

TEST(StringUtility, CaseConversionTouchesOnlyAsciiLetters)
{
    // These four are the direct neighbours of the letter ranges: '@' and '[' enclose A to Z, '`'
    // and '{' enclose a to z. A range bound that is off by one changes one of them.
    EXPECT_EQ(ToLower('['), '[');
    EXPECT_EQ(ToUpper('{'), '{');
    EXPECT_EQ(ToLower('@'), '@');
    EXPECT_EQ(ToUpper('`'), '`');
    EXPECT_EQ(ToLower('Q'), 'q');
    EXPECT_EQ(ToUpper('q'), 'Q');
    EXPECT_EQ(ToLower('\xC4'), '\xC4');
}

TEST(StringUtility, BeginsWithComparesThePrefixLength)
{
    EXPECT_TRUE(BeginsWith("-batchmode", "-batch"));
    EXPECT_TRUE(BeginsWith("abc", ""));
    EXPECT_FALSE(BeginsWith("ab", "abc"));
    EXPECT_FALSE(BeginsWith("Abc", "abc"));
}

TEST(StringUtility, IntegerConversions)
{
    EXPECT_EQ(IntToString(-42), "-42");
    EXPECT_EQ(IntToString(0), "0");
    struct Case
    {
        const char* text;
        int value;
    };
    // Leading blanks are skipped, the first character that is no digit ends the number, and values
    // outside the int range are clamped to its ends.
    const Case cases[] = {
        {"123", 123},        {"  -7xyz", -7},           {"abc", 0},
        {"+15", 15},         {"99999999999", 2147483647}, {"-99999999999", -2147483647 - 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringToInt(c.text), c.value) << c.text;
}

TEST(StringUtility, SimpleStringToFloatReadsSignDigitsAndFraction)
{
    struct Case
    {
        const char* text;
        float value;
        int length;
    };
    // The length counts the characters used: "-12.5x" uses 5, and "1e3" stops before the exponent.
    // A leading blank is not skipped, so " 1" uses none. The values are exact in binary, which
    // lets them be compared with ==.
    const Case cases[] = {
        {"-12.5x", -12.5f, 5}, {"+.5", 0.5f, 3}, {"1e3", 1.0f, 1}, {"7.", 7.0f, 2},
        {" 1", 0.0f, 0},       {"", 0.0f, 0},    {"0.125", 0.125f, 5},
    };
    for (const Case& c : cases)
    {
        // Starts at -1 so that a length of 0 proves the function wrote it even when it read
        // nothing.
        int length = -1;
        EXPECT_EQ(SimpleStringToFloat(c.text, &length), c.value) << c.text;
        EXPECT_EQ(length, c.length) << c.text;
    }
    EXPECT_EQ(SimpleStringToFloat("2.25", nullptr), 2.25f);
}

TEST(StringUtility, HexStringToBytesDecodesPairsAndStopsAtTheTerminator)
{
    // The count is in bytes, not in digits: 2 takes all four digits, and the 0xEE in out[2] shows
    // that nothing more is written.
    uint8_t out[4] = {0xEE, 0xEE, 0xEE, 0xEE};
    EXPECT_EQ(HexStringToBytes("0a1f", 2, out), 2u);
    EXPECT_EQ(out[0], 0x0A);
    EXPECT_EQ(out[1], 0x1F);
    EXPECT_EQ(out[2], 0xEE);

    // A text shorter than the count: no byte is read past the terminator (sanitizers check the
    // exact-size buffer) and the undecoded bytes keep their values.
    const char* shortText = "ff8";
    std::vector<char> exact(shortText, shortText + strlen(shortText) + 1);
    // Four bytes would need eight digits, but the text has three: "ff" gives one byte and the
    // single 8 makes no pair.
    uint8_t colour[4] = {1, 2, 3, 4};
    EXPECT_EQ(HexStringToBytes(exact.data(), 4, colour), 1u);
    EXPECT_EQ(colour[0], 0xFF);
    EXPECT_EQ(colour[1], 2);
    EXPECT_EQ(colour[3], 4);
}

TEST(StringUtility, VersionStringToNumberPacksBcdFields)
{
    struct Case
    {
        const char* text;
        uint32_t number;
    };
    // Hex digits from the top: two for the major number, one each for minor, fix and stage, three
    // for the build. So 12.3.4a10 becomes 12 3 4 4 010. The stage digit is 2 for d, 4 for a, 6 for
    // b in either case, 8 for f and r, and 0 for another letter; a text that ends before the stage
    // also gets 8.
    const Case cases[] = {
        {"2.6.1b3", 0x02616003u}, {"12.3.4a10", 0x12344010u}, {"3.0.0x1", 0x03000001u}, {"3", 0x03008000u},
        {"", 0u},                 {"4.2", 0x04208000u},       {"3.5.7f1", 0x03578001u}, {"1.0.0d123", 0x01002123u},
        {"2.1.0r4", 0x02108004u}, {"1.2.3B", 0x01236000u},    {"39", 0x03000000u}, // a second 9 is no digit: it is read as a stage letter
    };
    for (const Case& c : cases)
        EXPECT_EQ(VersionStringToNumber(c.text), c.number) << c.text;
}

TEST(StringUtility, VersionStringToNumberNeverReadsPastTheTerminator)
{
    // Texts that end where the parse expects another character, each in an exact-size buffer so
    // that the sanitizers catch a read past the terminator.
    struct Case
    {
        const char* text;
        uint32_t number;
    };
    // A number missing after a dot counts as 0, so "2." equals "2.0". A stage letter with no build
    // number after it gives build 0.
    const Case cases[] = {
        {"2.", 0x02008000u}, {"2.6.", 0x02608000u}, {"12", 0x12008000u}, {"2.6.1b", 0x02616000u}, {"2.6.1b3", 0x02616003u},
    };
    for (const Case& c : cases)
    {
        std::vector<char> exact(c.text, c.text + strlen(c.text) + 1);
        EXPECT_EQ(VersionStringToNumber(exact.data()), c.number) << c.text;
    }
}

TEST(StringUtility, FormatCutsLongResultsTo10239Characters)
{
    const std::string longText(20000, 'x');
    EXPECT_EQ(Format("%s", longText.c_str()).size(), 10239u);
    EXPECT_EQ(Format("%d-%s", 7, "ab"), "7-ab");
}

TEST(StringUtility, ConcatAndSplitString)
{
    EXPECT_EQ(Concat("ab", "cd"), "abcd");
    EXPECT_EQ(Concat("", ""), "");

    struct Case
    {
        const char* text;
        std::vector<std::string> tokens;
    };
    // Empty tokens are dropped, whether they come from doubled, leading or trailing separators.
    const Case cases[] = {
        {"a\nbb\n\nc\n", {"a", "bb", "c"}},
        {"\n\n", {}},
        {"", {}},
        {"single", {"single"}},
    };
    for (const Case& c : cases)
    {
        std::vector<std::string> tokens;
        SplitString(tokens, c.text, strlen(c.text), '\n');
        EXPECT_EQ(tokens, c.tokens) << c.text;
    }
    // Only the given length is looked at.
    std::vector<std::string> tokens{"kept"};
    // Length 4 covers "ab,c", so the d is left out. New tokens are appended, so the vector keeps
    // what it held.
    SplitString(tokens, "ab,cd", 4, ',');
    EXPECT_EQ(tokens, (std::vector<std::string>{"kept", "ab", "c"}));
}
} // namespace
} // namespace Tarne
