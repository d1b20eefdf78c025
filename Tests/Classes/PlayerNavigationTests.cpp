// The real tarne-player on the scripted sample project: its two navigation agents walk the
// scene's baked mesh. Walker rounds the end of the mesh's wall (x 2 to 3, z up to 4) to a
// destination behind it while Crosser walks across its way; both scripts log their positions
// every 10 frames and the frame they arrive.

#include "TarneTestPaths.h"
#include "Tests/Classes/ChildProcess.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>

using Tarne::TestSupport::ChildProcess;
using Tarne::TestSupport::PlayerEnvironment;
using Tarne::TestSupport::TemporaryFolder;

namespace
{
struct Ground
{
    float x, z;
};

// "Walker: <name> at x z" lines, in order, for one name.
std::vector<Ground> LoggedPositions(const std::string& output, const std::string& name)
{
    std::vector<Ground> positions;
    std::istringstream lines(output);
    const std::string marker = "Walker: " + name + " at ";
    for (std::string line; std::getline(lines, line);)
    {
        Ground g{};
        if (line.rfind(marker, 0) == 0 && std::sscanf(line.c_str() + marker.size(), "%f %f", &g.x, &g.z) == 2)
            positions.push_back(g);
    }
    return positions;
}
} // namespace

TEST(PlayerNavigation, PlayerWalksTheNavigationAgents)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the script runtime does not run under AddressSanitizer";
#endif
    TemporaryFolder home;
    ChildProcess player({TARNE_PLAYER_PATH, "--host=headless", "--frames=240", TARNE_SCRIPT_SAMPLE_PROJECT_PATH},
                        PlayerEnvironment(home));
    ASSERT_TRUE(player.Started());
    ASSERT_EQ(0, player.Finish(120)) << player.Output();
    const std::string output = player.Output();
    EXPECT_EQ(std::string::npos, output.find("Failed to create agent")) << output;
    EXPECT_EQ(std::string::npos, output.find("has no way to")) << output;
    EXPECT_NE(std::string::npos, output.find("Walker: Walker arrived at frame ")) << output;
    EXPECT_NE(std::string::npos, output.find("Walker: Crosser arrived at frame ")) << output;

    const std::vector<Ground> walker = LoggedPositions(output, "Walker");
    const std::vector<Ground> crosser = LoggedPositions(output, "Crosser");
    ASSERT_GE(walker.size(), 10u) << output;
    ASSERT_EQ(walker.size(), crosser.size()) << output;
    // It left its spot at (1, 1) and went round the wall's end, not through the wall.
    EXPECT_GT(walker.back().x, 4.0f);
    float furthestNorth = -100.0f;
    for (size_t i = 0; i < walker.size(); ++i)
    {
        const Ground w = walker[i];
        const Ground c = crosser[i];
        furthestNorth = std::max(furthestNorth, w.z);
        EXPECT_FALSE(w.x > 2.0f && w.x < 3.0f && w.z < 4.0f) << "Walker inside the wall at " << w.x << " " << w.z;
        // Two agents of radius 0.4 keep apart.
        const float apart = std::hypot(w.x - c.x, w.z - c.z);
        EXPECT_GE(apart, 0.9f * (0.4f + 0.4f)) << "log line " << i << ": " << w.x << " " << w.z << " and " << c.x
                                               << " " << c.z;
    }
    EXPECT_GT(furthestNorth, 4.0f);
}
