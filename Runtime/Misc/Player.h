#pragma once
// The player's driver: the entry points through which the shell starts the engine, loads the
// first level and shuts everything down. The frame itself is PlayerLoop. Main thread only.

#include <string>

namespace Tarne
{
// Once, before anything else: the runtime initialise callbacks; their clean-up runs at exit.
void PlayerInitStatics();
void PlayerCleanupStatics();
// Needs "mainData" in dataFolder. Prints its own line before answering false.
bool PlayerInitEngineNoGraphics(const std::string& dataFolder, const std::string& applicationFolder);
bool PlayerInitEngineGraphics();
// Loads level 0 from the first data file and waits for it. False when one of the level's files
// could not be opened: the error names it and the world stays empty.
bool PlayerLoadFirstLevel();
// The absolute path of the file whose failure ended the start-up; empty when none did.
const std::string& GetPlayerStartupFailureFile();
void SetPlayerStartupFailureFile(const std::string& path);
// Quits (unless a script cancels an unforced quit), stops the loader, saves preferences and,
// with full, destroys every object and the engine's services. False when the quit was cancelled.
bool PlayerCleanup(bool full, bool forced);
// Whether the engine started without graphics and has not been cleaned up.
bool IsPlayerEngineRunning();
} // namespace Tarne
