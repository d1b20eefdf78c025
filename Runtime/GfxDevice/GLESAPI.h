#pragma once

namespace Tarne
{
// The OpenGL ES version a context speaks; the values are EGL's client versions.
enum class GLESAPI : int
{
    kGLES11 = 1,
    kGLES20 = 2,
};
} // namespace Tarne
