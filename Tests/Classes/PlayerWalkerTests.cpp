// The real player on the scripted sample project: the walker's character controller climbs the
// step, reports its touch through OnControllerColliderHit and finds the mesh-collider ramp below
// it with a downward ray.

#include "TarneTestPaths.h"
#include "Tests/Classes/ChildProcess.h"
#include "Tests/Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using namespace Tarne::TestSupport;

TEST(PlayerWalker, ClimbsTheStepAndFindsTheRampBelow)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the script runtime does not run under AddressSanitizer";
#endif
    TemporaryFolder home;
    ChildProcess player({TARNE_PLAYER_PATH, "--host=headless", "--frames=180", TARNE_SCRIPT_SAMPLE_PROJECT_PATH},
                        PlayerEnvironment(home));
    ASSERT_TRUE(player.Started());
    ASSERT_EQ(0, player.Finish(60)) << player.Output();
    const std::string& output = player.Output();
    const size_t touched = output.find("Stepper: touched Step\n");
    ASSERT_NE(std::string::npos, touched) << output;
    const size_t up = output.find("Stepper: up the step\n", touched);
    EXPECT_NE(std::string::npos, up) << output;
    const size_t ramp = output.find("Stepper: ramp below at ", touched);
    ASSERT_NE(std::string::npos, ramp) << output;
    // The ramp starts at ground level: the capsule's centre is about a metre above it there.
    const double distance = std::stod(output.substr(ramp + std::string("Stepper: ramp below at ").size()));
    EXPECT_GT(distance, 0.9) << output;
    EXPECT_LT(distance, 1.3) << output;
    // Nothing of physics or of the walker's script is reported as an error.
    for (const char* source : {"(Filename: Runtime/Physics", "(Filename: External/PhysicsKit", "Stepper.cs"})
        EXPECT_EQ(std::string::npos, output.find(source)) << source << "\n" << output;
}
} // namespace
