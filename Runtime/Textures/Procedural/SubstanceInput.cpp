/*
 * Brings input values into the form their type allows. ClampValue treats enumerations first, then
 * integer and float components, using the component count of the kit type and the saturating
 * conversion for each float-to-integer step.
 */
#include "Runtime/Textures/Procedural/SubstanceInput.h"

namespace Tarne
{
int SaturatingFloatToInt(float value)
{
    // NaN is the only value that differs from itself.
    if (value != value)
        return 0;
    // 2147483520 is the largest float below 2^31.
    if (value >= 2147483648.0f)
        return std::numeric_limits<int>::max();
    if (value <= -2147483648.0f)
        return std::numeric_limits<int>::min();
    // Only in-range values get here; casting others to int is undefined behaviour.
    return static_cast<int>(value);
}

int SubstanceComponentCount(int internalType)
{
    switch (internalType)
    {
    case 0:
    case 4:
        return 1;
    case 1:
    case 8:
        return 2;
    case 2:
    case 9:
        return 3;
    case 3:
    case 10:
        return 4;
    default:
        // A count of 0 makes the loops in ClampValue skip, so image inputs pass through untouched.
        return 0;
    }
}

namespace
{
bool IsIntegerType(int internalType)
{
    return internalType == 4 || (internalType >= 8 && internalType <= 10);
}

// (component + 0.5) truncated toward zero, saturating.
int RoundHalfUp(float component)
{
    return SaturatingFloatToInt(component + 0.5f);
}
} // namespace

void SubstanceInput::ClampValue(float scalar[4]) const
{
    if (type == kTypeEnumeration && !enumValues.empty())
    {
        // Compared after truncation, so 2.9 matches item 2. Without a match the first item is
        // taken.
        const int wanted = SaturatingFloatToInt(scalar[0]);
        for (const SubstanceEnumItem& item : enumValues)
            if (item.value == wanted)
                return;
        scalar[0] = static_cast<float>(enumValues.front().value);
        return;
    }
    const int count = SubstanceComponentCount(internalType);
    if ((flags & kFlagClamp) == 0)
    {
        // Without the clamp flag integers are still rounded, so 2.5 becomes 3, while floats stay
        // as given.
        if (IsIntegerType(internalType))
            for (int i = 0; i < count; ++i)
                scalar[i] = static_cast<float>(RoundHalfUp(scalar[i]));
        return;
    }
    if (IsIntegerType(internalType))
    {
        const int low = SaturatingFloatToInt(minimum), high = SaturatingFloatToInt(maximum);
        for (int i = 0; i < count; ++i)
        {
            // Rounded before the range check: with a maximum of 4, 4.7 becomes 5 and is then held
            // at 4.
            int n = RoundHalfUp(scalar[i]);
            if (n < low)
                n = low;
            else if (n > high)
                n = high;
            scalar[i] = static_cast<float>(n);
        }
        return;
    }
    for (int i = 0; i < count; ++i)
    {
        if (scalar[i] < minimum)
            scalar[i] = minimum;
        else if (scalar[i] > maximum)
            scalar[i] = maximum;
    }
}
} // namespace Tarne
