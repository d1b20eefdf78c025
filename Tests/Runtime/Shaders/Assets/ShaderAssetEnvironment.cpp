// The object model with the shader classes, for every test of this executable.

#include "Runtime/Shaders/Assets/RegisterShaderClasses.h"
#include "Tests/Support/ObjectModelStartup.h"

#include <gtest/gtest.h>

namespace Tarne
{
namespace
{
class ShaderAssetEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { ASSERT_TRUE(TestSupport::StartObjectModel(&RegisterShaderClasses)); }
    void TearDown() override { TestSupport::StopObjectModel(); }
};

const ::testing::Environment* const s_Environment = ::testing::AddGlobalTestEnvironment(new ShaderAssetEnvironment);
} // namespace
} // namespace Tarne
