#pragma once
// The player's application-level state: the loaded level and how a level name or index becomes
// the files to load, the objects that survive a level switch, the switch itself, the pause state,
// running in the background and the target frame rate. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

namespace Tarne
{
class AwakeFromLoadQueue;
class Object;

// Pause states.
inline constexpr int kPlayerRunning = 0;
inline constexpr int kPlayerPaused = 2;

// False, with the level-not-in-build-settings error, when the level has no file.
bool GetLevelPaths(const std::string& levelName, int levelIndex, std::string& levelPath,
                   std::string& sharedAssetsPath, int& resolvedIndex);
bool CanStreamedLevelBeLoaded(const std::string& levelName);

void DontDestroyOnLoad(Object* object);
const std::vector<int>& GetDontDestroyOnLoadList();
// Empties the list and sets the loaded level (the first level's load).
void ResetLevelState(int loadedLevel);

// Keeps the marked objects and what they reference, destroys the rest of the scene, then
// completes the load and tells the scripts.
void SwitchLevel(int levelIndex, const std::string& levelPath, AwakeFromLoadQueue& queue);
// Run at the end of every level switch (the player reports the level there); null for none.
using LevelSwitchedHook = void (*)();
void SetLevelSwitchedHook(LevelSwitchedHook hook);
bool IsLoadingLevel();
int GetLoadedLevel();
std::string GetLoadedLevelName();
int GetLevelCount();

void SetPauseState(int state);
int GetPauseState();
// For shutdown: the state without messages or checks.
void SetPauseStateDirect(int state);

bool GetRunInBackground();
void SetRunInBackground(bool run);

int GetTargetFrameRate();
// Also hands the rate to the shell, which sets its display-link interval from it.
void SetTargetFrameRate(int rate);

// The five random-number generator states re-seeded at each level switch. Seeding with s:
// word0 = s, word(i) = 1812433253 * word(i-1) + 1 (seed 1: 1, 0x6C078966, 0x714ACB3F, 0xDBFFE6DC).
struct RandomState
{
    uint32_t words[4];
};
void SeedRandomState(RandomState& state, uint32_t seed);
RandomState& GetRandomState(int index);
} // namespace Tarne
