#pragma once
// Connects the shell's native-to-script message queue to the scripts: each queued message goes to
// the named game object's scripts by method name.
namespace Tarne
{
void InstallScriptMessageDelivery();
} // namespace Tarne
