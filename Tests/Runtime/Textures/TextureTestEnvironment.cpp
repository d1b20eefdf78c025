// The object model with the texture classes, for every test of this executable.

#include "Runtime/Textures/RegisterTextureClasses.h"
#include "Tests/Support/ObjectModelStartup.h"

#include <gtest/gtest.h>

namespace Tarne
{
namespace
{
class TextureEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { ASSERT_TRUE(TestSupport::StartObjectModel(&RegisterTextureClasses)); }
    void TearDown() override { TestSupport::StopObjectModel(); }
};

const ::testing::Environment* const s_Environment = ::testing::AddGlobalTestEnvironment(new TextureEnvironment);
} // namespace
} // namespace Tarne
