// The render texture's binding to a global shader texture property, here beside the global sheet
// it writes.

#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Textures/RenderTexture.h"

namespace Tarne
{
void RenderTexture::SetGlobalTexture(FastPropertyName name)
{
    if (Quenbrill::PropertySheet* sheet = Quenbrill::GetGlobalPropertySheet())
        sheet->SetTexture(name, this);
}
} // namespace Tarne
