#pragma once
// Internal calls of GL: the current graphics device's immediate mode.
#include "Runtime/Utilities/ColorRGBAf.h"
#include "Runtime/Utilities/Vector3f.h"

namespace Tarne
{
void GL_CUSTOM_INTERNAL_CALL_Vertex(const Vector3f* vertex);
void GL_CUSTOM_INTERNAL_CALL_Color(const ColorRGBAf* color);
} // namespace Tarne
