#include "Runtime/ExportGenerated/iPhonePlayer/GLBindings.h"

#include "Runtime/GfxDevice/GfxDevice.h"

namespace Tarne
{
// A script may call these before the player made a device: nothing is drawn then.
void GL_CUSTOM_INTERNAL_CALL_Vertex(const Vector3f* vertex)
{
    if (IsGfxDevice())
        GetGfxDevice().ImmediateVertex(vertex->x, vertex->y, vertex->z);
}

void GL_CUSTOM_INTERNAL_CALL_Color(const ColorRGBAf* color)
{
    if (IsGfxDevice())
        GetGfxDevice().ImmediateColor(color->r, color->g, color->b, color->a);
}
} // namespace Tarne
