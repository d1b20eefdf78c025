/*
 * Keeps the process arguments in one function-local state and derives the two mode flags from them
 * in SetupArgv. Later mode queries read those cached flags, while HasARGV scans the stored list on
 * each call.
 */
#include "Runtime/Utilities/CommandLine.h"

#include "Runtime/Utilities/StringUtility.h"

namespace Tarne
{
namespace
{
struct CommandLineState
{
    std::vector<std::string> arguments;
    bool batchmode = false;
    bool automated = false;
};

CommandLineState& State()
{
    static CommandLineState state;
    return state;
}
} // namespace

void SetupArgv(int argc, const char* const* argv)
{
    CommandLineState& state = State();
    state.arguments.clear();
    if (argv != nullptr && argc > 0)
        state.arguments.assign(argv, argv + argc);
    // The arguments must be stored before this point, because HasARGV searches the stored list and
    // not argv.
    state.batchmode = HasARGV("batchmode");
    state.automated = HasARGV("automated");
}

const std::vector<std::string>& GetArguments()
{
    return State().arguments;
}

bool HasARGV(const char* name)
{
    // The whole argument has to match: "batchmode" finds "-BatchMode" but not "-batchmode=1".
    const std::string option = Concat("-", name);
    for (const std::string& argument : State().arguments)
    {
        if (StrICmp(argument.c_str(), option.c_str()) == 0)
            return true;
    }
    return false;
}

bool IsBatchmode()
{
    return State().batchmode;
}

bool IsAutomated()
{
    return State().automated;
}

bool IsHumanControllingUs()
{
    return !State().batchmode && !State().automated;
}
} // namespace Tarne
