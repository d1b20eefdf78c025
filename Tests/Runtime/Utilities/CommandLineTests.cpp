/*
 * Feeds argument lists to SetupArgv and checks the switches read back from them. The argument list
 * is global state, so each call replaces the one before.
 */
#include "Runtime/Utilities/CommandLine.h"

#include <gtest/gtest.h>

#include <vector>

namespace Tarne
{
namespace
{
TEST(CommandLine, SwitchesNeedTheDashAndIgnoreCase)
{
    struct Case
    {
        std::vector<const char*> argv;
        bool batchmode;
        bool automated;
    };
    // Names match as a whole: neither "-batchmodex" nor the double dash of "--automated" counts.
    // The empty row covers a list without even a program name.
    const Case cases[] = {
        {{"player"}, false, false},
        {{"player", "-batchmode"}, true, false},
        {{"player", "-BATCHMODE"}, true, false},
        {{"player", "batchmode"}, false, false},
        {{"player", "-batchmodex", "--automated"}, false, false},
        {{"player", "-Automated"}, false, true},
        {{"player", "-automated", "-batchmode"}, true, true},
        {{}, false, false},
    };
    for (const Case& c : cases)
    {
        SetupArgv(static_cast<int>(c.argv.size()), c.argv.data());
        const std::string description = ::testing::PrintToString(c.argv);
        EXPECT_EQ(IsBatchmode(), c.batchmode) << description;
        EXPECT_EQ(IsAutomated(), c.automated) << description;
        EXPECT_EQ(IsHumanControllingUs(), !c.batchmode && !c.automated) << description;
        EXPECT_EQ(GetArguments().size(), c.argv.size());
    }
    const char* argv[] = {"player", "-logFile"};
    SetupArgv(2, argv);
    // The query leaves out the dash and differs in case from "-logFile", yet matches.
    EXPECT_TRUE(HasARGV("logfile"));
    EXPECT_FALSE(HasARGV("player"));
    // Leaves an empty list, so later tests in this process do not see these arguments.
    SetupArgv(0, nullptr);
}
} // namespace
} // namespace Tarne
