#pragma once
// A half line: origin and unit direction.

#include "Runtime/Utilities/Vector3f.h"

namespace Tarne
{
struct Ray
{
    Vector3f origin;
    Vector3f direction;
};
} // namespace Tarne
