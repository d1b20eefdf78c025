#pragma once
// The object model's view of managed wrappers and scripts, answered by the script runtime:
// pinned handles and cached pointers of wrappers, and the scripts of behaviours and classes.
// Installed while the script runtime runs.

namespace Tarne
{
void InstallMonoScriptingBridge();
void UninstallMonoScriptingBridge();
} // namespace Tarne
