#pragma once
// The hand-over from main to the application: makes the host the options name, the delegate
// of the named class, and runs the host's run loop until it ends. Returns the exit status.

#include "Classes/ProcessEntry.h"

namespace Tarne
{
int ApplicationMain(int argc, const char* const* argv, const char* delegateClassName, const ShellOptions& options);
} // namespace Tarne
