#include "Runtime/Utilities/ColorSpace.h"

namespace Tarne
{
namespace
{
int gActiveColorSpace = kUninitializedColorSpace;
}

int GetActiveColorSpace() { return gActiveColorSpace; }
void SetActiveColorSpace(int colorSpace) { gActiveColorSpace = colorSpace; }
} // namespace Tarne
