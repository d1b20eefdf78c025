#pragma once
// Scalar constants shared by the math types. All single precision: the engine's math runs in
// float except where an operation says otherwise.

namespace Tarne
{
inline constexpr float kPI = 3.14159265358979323846f;
inline constexpr float kTwoPI = 6.28318530717958647692f;
inline constexpr float kHalfPI = 1.57079632679489661923f;
} // namespace Tarne
