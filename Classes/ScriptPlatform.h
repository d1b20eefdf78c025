#pragma once
// The shell's answers to the scripts' engine calls: the touch table, the motion sensors, the
// device orientation, the player preferences, the device information, the screenshot and the
// displays, installed as the engine's script platform services.

namespace Tarne
{
// Idempotent; the services live for the whole process.
void InstallShellScriptPlatform();
} // namespace Tarne
