// Procedural material inputs: the clamp rule by type, range and enumeration, saturation of bad
// floats, and the flags a read leaves.

#include "Runtime/Textures/Procedural/SubstanceInput.h"

#include "Runtime/Serialize/SerializeUtility.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Tarne
{
namespace
{
// A single-component integer input. Without kFlagClamp the limits have no effect, and the default
// limits span the whole float range.
SubstanceInput Integer(uint32_t flags = 0, float minimum = std::numeric_limits<float>::lowest(),
                       float maximum = std::numeric_limits<float>::max())
{
    SubstanceInput input;
    input.internalType = 4;
    input.flags = flags;
    input.minimum = minimum;
    input.maximum = maximum;
    return input;
}

// Runs ClampValue, which changes the array in place, and returns the first component; the other
// three are passed as 0.
float Clamped(const SubstanceInput& input, float value)
{
    float scalar[4] = {value, 0, 0, 0};
    input.ClampValue(scalar);
    return scalar[0];
}

// Integers are rounded by adding 0.5 and cutting toward zero, so 2.5 gives 3, but -1.6 becomes
// -1.1 and then -1, not -2. Integer limits are cut as well: 0.9 to 4.9 acts as 0 to 4, so 7.6 ends
// at 4.
TEST(SubstanceInputTest, ClampRoundsIntegersAndClampsIntoTheRange)
{
    SubstanceInput floating;
    floating.internalType = 0;
    floating.minimum = 0;
    floating.maximum = 1;
    // Same range as the plain float, with the flag added: 1.5 becomes 1 here and stays 1.5 there.
    SubstanceInput clampedFloat = floating;
    clampedFloat.flags = SubstanceInput::kFlagClamp;
    struct Case
    {
        const char* what;
        SubstanceInput input;
        float value, expected;
    } cases[] = {
        {"integer 2.4", Integer(), 2.4f, 2.0f},
        {"integer 2.5", Integer(), 2.5f, 3.0f},
        {"integer -0.8", Integer(), -0.8f, 0.0f},
        {"integer -1.6", Integer(), -1.6f, -1.0f},
        {"clamped integer above", Integer(SubstanceInput::kFlagClamp, 0.9f, 4.9f), 7.6f, 4.0f},
        {"clamped integer below", Integer(SubstanceInput::kFlagClamp, 0.9f, 4.9f), -3.0f, 0.0f},
        {"clamped float above", clampedFloat, 1.5f, 1.0f},
        {"clamped float below", clampedFloat, -0.2f, 0.0f},
        {"float above, no clamp", floating, 1.5f, 1.5f},
        {"float below, no clamp", floating, -0.2f, -0.2f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Clamped(c.input, c.value), c.expected) << c.what;
}

TEST(SubstanceInputTest, ClampCountsComponentsByKitType)
{
    SubstanceInput input = Integer();
    input.internalType = 9; // three integer components
    float scalar[4] = {1.6f, 2.4f, 3.5f, 4.7f};
    input.ClampValue(scalar);
    EXPECT_EQ(scalar[0], 2.0f);
    EXPECT_EQ(scalar[1], 2.0f);
    EXPECT_EQ(scalar[2], 4.0f);
    EXPECT_EQ(scalar[3], 4.7f); // past the components: left alone
}

// The value is cut to an integer and looked up among the items. 3.7 gives 3, which is no item, so
// the result is 1, the first item. 2.9 gives 2, which is one, and the value stays 2.9 unrounded.
// NaN counts as 0 and 1e30 as the largest int, and neither is an item.
TEST(SubstanceInputTest, EnumerationSnapsToItsItems)
{
    SubstanceInput input;
    input.type = SubstanceInput::kTypeEnumeration;
    input.enumValues = {{1, "one"}, {2, "two"}, {4, "four"}};
    EXPECT_EQ(Clamped(input, 3.7f), 1.0f);
    EXPECT_FLOAT_EQ(Clamped(input, 2.9f), 2.9f);
    EXPECT_EQ(Clamped(input, std::nanf("")), 1.0f);
    EXPECT_EQ(Clamped(input, 1e30f), 1.0f);
}

// Integer steps of values from scripts and files: out-of-range floats saturate, NaN gives 0
// (a plain conversion is undefined there).
TEST(SubstanceInputTest, BadFloatsSaturateAndNaNGivesZero)
{
    EXPECT_EQ(SaturatingFloatToInt(std::nanf("")), 0);
    EXPECT_EQ(SaturatingFloatToInt(1e30f), std::numeric_limits<int>::max());
    EXPECT_EQ(SaturatingFloatToInt(-INFINITY), std::numeric_limits<int>::min());
    // Cuts toward zero without rounding; the added 0.5 belongs to ClampValue.
    EXPECT_EQ(SaturatingFloatToInt(-2.9f), -2);
    EXPECT_EQ(Clamped(Integer(), std::nanf("")), 0.0f);
    // The largest int has no exact float and converts to 2147483648, so the expected value takes
    // the same conversion.
    EXPECT_EQ(Clamped(Integer(), 3e9f), float(std::numeric_limits<int>::max()));
    // NaN limits truncate to 0.
    EXPECT_EQ(Clamped(Integer(SubstanceInput::kFlagClamp, std::nanf(""), std::nanf("")), 5.0f), 0.0f);
    // Limits beyond the int range saturate too, so the range becomes the full int range and the
    // value stops at its lower end.
    EXPECT_EQ(Clamped(Integer(SubstanceInput::kFlagClamp, -1e30f, 1e30f), -1e20f),
              float(std::numeric_limits<int>::min()));
}

// A read does not return the flags as stored: 0x16 (0x10, 0x4, 0x2) comes back as 0x1A (0x10, 0x8,
// 0x2). Bit 0x4 is lost and bit 0x8, which a fresh input has, is set.
TEST(SubstanceInputTest, DefaultsAndReadFlags)
{
    const SubstanceInput fresh;
    EXPECT_EQ(fresh.type, 1);
    EXPECT_EQ(fresh.flags, 0x8u);
    EXPECT_EQ(fresh.minimum, std::numeric_limits<float>::lowest());
    EXPECT_EQ(fresh.maximum, std::numeric_limits<float>::max());

    SubstanceInput stored;
    stored.name = "$randomseed";
    stored.flags = 0x16;
    stored.alteredTexturesUID = {7, 3};
    stored.enumValues = {{5, "five"}};
    // A component other than the first, to show that the whole vector is stored and not just the
    // scalar in front.
    stored.value.scalar[2] = 0.5f;
    std::vector<uint8_t> bytes;
    WriteWithTransfer(bytes, 0, [&](BinaryWriteTransfer& transfer) { transfer.Transfer(stored, "input"); });
    SubstanceInput read;
    ASSERT_TRUE(ReadWithTransfer(bytes, 0, [&](BinaryReadTransfer& transfer) { transfer.Transfer(read, "input"); }));
    EXPECT_EQ(read.flags, 0x1Au);
    EXPECT_EQ(read.name, "$randomseed");
    EXPECT_EQ(read.alteredTexturesUID, (std::set<uint32_t>{3, 7}));
    ASSERT_EQ(read.enumValues.size(), 1u);
    EXPECT_EQ(read.enumValues[0].text, "five");
    EXPECT_EQ(read.value.scalar[2], 0.5f);
}
} // namespace
} // namespace Tarne
