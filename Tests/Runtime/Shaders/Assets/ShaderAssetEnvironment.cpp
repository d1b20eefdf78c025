// The object model with the shader and texture classes, for every test of this executable.

#include "Runtime/Shaders/Assets/RegisterShaderClasses.h"
#include "Runtime/Textures/RegisterTextureClasses.h"
#include "Tests/Support/ObjectModelEnvironment.h"

namespace Tarne
{
namespace
{
// Materials hold textures.
const ::testing::Environment* const s_Environment =
    ::testing::AddGlobalTestEnvironment(new TestSupport::ObjectModelEnvironment([] {
        RegisterShaderClasses();
        RegisterTextureClasses();
    }));
} // namespace
} // namespace Tarne
