#include "Runtime/Utilities/ColorSpace.h"

#include <cmath>

namespace Tarne
{
namespace
{
int gActiveColorSpace = kUninitializedColorSpace;
}

int GetActiveColorSpace() { return gActiveColorSpace; }
void SetActiveColorSpace(int colorSpace) { gActiveColorSpace = colorSpace; }

float SRGBToLinear(float c)
{
    if (c <= 0.04045f)
        return c / 12.92f;
    if (c < 1.0f)
        return std::pow((c + 0.055f) / 1.055f, 2.4f);
    return std::pow(c, 2.4f);
}
} // namespace Tarne
