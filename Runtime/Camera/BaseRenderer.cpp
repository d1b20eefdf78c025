#include "Runtime/Camera/BaseRenderer.h"

#include "Runtime/Utilities/Logging.h"

namespace Tarne
{
void BaseRenderer::SetLightmapIndex(int index)
{
    if (index == -1)
    {
        m_LightmapIndex = kNoLightmapIndex;
        return;
    }
    // Compared unsigned, so every other negative value is refused too.
    if (static_cast<unsigned>(index) > 255u)
    {
        ErrorAtLine("Lightmap index must be less than 256", __LINE__);
        m_LightmapIndex = kNoLightmapIndex;
        return;
    }
    m_LightmapIndex = static_cast<uint8_t>(index);
}
} // namespace Tarne
