#pragma once
// The process arguments and the two switches the player reads from them: "-batchmode" and
// "-automated" (no one is at the controls, so nothing waits for or reports to a person). Set once
// at start-up by the shell, before other threads run.

#include <string>
#include <vector>

namespace Tarne
{
// Keeps a copy of the arguments and reads the switches from them.
void SetupArgv(int argc, const char* const* argv);
const std::vector<std::string>& GetArguments();

// True when some argument is "-" + name, in any letter case.
bool HasARGV(const char* name);

bool IsBatchmode();
bool IsAutomated();
bool IsHumanControllingUs();
} // namespace Tarne
