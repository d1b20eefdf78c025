#include "Runtime/Textures/RegisterTextureClasses.h"

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/Textures/Cubemap.h"
#include "Runtime/Textures/Texture2D.h"

namespace Tarne
{
void RegisterTextureClasses()
{
    RegisterClassCallbacks<Texture2D>();
    RegisterClassCallbacks<Cubemap>();
}
} // namespace Tarne
