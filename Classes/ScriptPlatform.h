#pragma once
// The shell's answers to the scripts' engine calls: the touch table, the motion sensors, the
// device orientation, the player preferences, the device information, the screenshot and the
// displays, installed as the engine's script platform services.

#include <string>

namespace Tarne
{
// The player the scripts are told they run on (Application.platform).
enum class PlayerPlatform
{
    kIPhone, // the default: the touch paths
    kDesktop,
};
// "iphone" or "desktop"; false, platform untouched, for any other text.
bool ParsePlayerPlatform(const std::string& text, PlayerPlatform& platform);
// Before or after the install; the iPhone player until called.
void SetShellPlayerPlatform(PlayerPlatform platform);
// The desktop player's mouse, keyboard text and cursor are the host's own (DesktopMouse.h); the
// iPhone player's mouse is the touches' emulated one.
bool IsShellDesktopPlayer();

// Idempotent; the services live for the whole process.
void InstallShellScriptPlatform();
} // namespace Tarne
