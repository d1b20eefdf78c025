// The object model with the texture classes, for the tests of this executable that make texture
// objects (the built-in textures, materials' saved textures).

#include "Runtime/Textures/RegisterTextureClasses.h"
#include "Tests/Support/ObjectModelStartup.h"

#include <gtest/gtest.h>

namespace Tarne
{
namespace
{
class ShaderObjectEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { ASSERT_TRUE(TestSupport::StartObjectModel(&RegisterTextureClasses)); }
    void TearDown() override { TestSupport::StopObjectModel(); }
};

const ::testing::Environment* const s_Environment = ::testing::AddGlobalTestEnvironment(new ShaderObjectEnvironment);
} // namespace
} // namespace Tarne
