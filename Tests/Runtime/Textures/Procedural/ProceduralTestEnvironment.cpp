// The object model with the shader and texture classes (procedural materials are materials), for
// every test of this executable.

#include "Runtime/Shaders/Assets/RegisterShaderClasses.h"
#include "Runtime/Textures/RegisterTextureClasses.h"
#include "Tests/Support/ObjectModelStartup.h"

#include <gtest/gtest.h>

namespace Tarne
{
namespace
{
class ProceduralEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(TestSupport::StartObjectModel([] {
            RegisterShaderClasses();
            RegisterTextureClasses();
        }));
    }
    void TearDown() override { TestSupport::StopObjectModel(); }
};

const ::testing::Environment* const s_Environment = ::testing::AddGlobalTestEnvironment(new ProceduralEnvironment);
} // namespace
} // namespace Tarne
