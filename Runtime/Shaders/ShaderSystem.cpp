#include "Runtime/Shaders/ShaderSystem.h"

#include "Runtime/GfxDevice/GfxPropertyValues.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderPropertyResolver.h"

#include <memory>

namespace Tarne
{
namespace
{
std::unique_ptr<ZaredeDar::PropertySheet> s_GlobalPropertySheet;
}

ZaredeDar::PropertySheet* ZaredeDar::GetGlobalPropertySheet()
{
    return s_GlobalPropertySheet.get();
}

void CreateBuiltinPropertySheets()
{
    if (s_GlobalPropertySheet == nullptr)
        s_GlobalPropertySheet = std::make_unique<ZaredeDar::PropertySheet>();
    InstallShaderPropertyResolver();
}

void CleanupShaderSystem()
{
    SetGfxPropertyResolver(nullptr);
    s_GlobalPropertySheet.reset();
}
} // namespace Tarne
