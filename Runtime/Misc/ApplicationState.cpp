/*
 * Resolves levels to files, carries marked objects across a level switch and applies pause and
 * frame-rate changes to the engine services. Nearly all of it works on one static LevelState; the
 * run-in-background flag lives in the player settings instead. DontDestroyOnLoad only records ids,
 * which the next SwitchLevel turns into a set of objects to spare before it destroys the world.
 * The state has no locking.
 */
#include "Runtime/Misc/ApplicationState.h"

#include "Runtime/BaseClasses/GameObjectQueries.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Misc/EngineServices.h"
#include "Runtime/Misc/LevelLoading.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Serialize/ObjectSerialization.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Utilities/FileSystem.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/StringUtility.h"

#include <set>

namespace Tarne
{
namespace
{
// Exempts an object from the scene destruction of a level switch.
constexpr uint32_t kDontSaveHideFlag = 4;
constexpr int kRandomStateCount = 5;

struct LevelState
{
    int loadedLevel = -1;
    std::vector<int> dontDestroyOnLoad;
    int pause = kPlayerRunning;
    int targetFrameRate = -1;
    RandomState random[kRandomStateCount]{};
    LevelSwitchedHook switched = nullptr;
};

LevelState& State()
{
    static LevelState state;
    return state;
}

void SendToAllActiveGameObjects(const MessageIdentifier& message, MessageData& data)
{
    SendMessageToAllActiveGameObjects(message, data);
}
} // namespace

bool GetLevelPaths(const std::string& levelName, int levelIndex, std::string& levelPath,
                   std::string& sharedAssetsPath, int& resolvedIndex)
{
    levelPath.clear();
    sharedAssetsPath.clear();
    resolvedIndex = -1;
    // A streamed level is tried first, but only when the caller gives no index. "Arena" with -1
    // gives "BuildPlayer-Arena" and "BuildPlayer-Arena.sharedAssets", and resolvedIndex stays -1
    // although the call succeeds.
    if (levelIndex == -1 && CanStreamedLevelBeLoaded(levelName))
    {
        levelPath = Format("BuildPlayer-%s", levelName.c_str());
        sharedAssetsPath = Format("BuildPlayer-%s.sharedAssets", levelName.c_str());
        return true;
    }
    BuildSettings* build = GetBuildSettings();
    if (levelIndex == -1 && build != nullptr)
        levelIndex = build->GetLevelIndexFromName(levelName);
    const std::string path = build != nullptr ? build->GetLevelPathName(levelIndex) : std::string();
    if (!path.empty() && IsFileCreated(PathToAbsolutePath(path)))
    {
        levelPath = path;
        resolvedIndex = levelIndex;
        // The shared assets follow the build index, not the name: level 3 uses
        // "sharedassets3.assets". Only the level file's existence is checked here.
        sharedAssetsPath = Format("sharedassets%d.assets", levelIndex);
        return true;
    }
    ErrorAtLine(Format("Level '%s' (%d) couldn't be loaded because it has not been added to the build settings.\nTo "
                       "add a level to the build settings use the menu File->Build Settings...",
                       levelName.c_str(), levelIndex),
                __LINE__);
    return false;
}

bool CanStreamedLevelBeLoaded(const std::string& levelName)
{
    PersistentManager* persistent = GetPersistentManagerPtr();
    return persistent != nullptr && persistent->IsMemoryStreamLoaded(Format("BuildPlayer-%s", levelName.c_str()));
}

void DontDestroyOnLoad(Object* object)
{
    // Stores the id rather than the pointer, so an object destroyed later is simply not found at
    // the next switch. Duplicates are not filtered here; they collapse in SwitchLevel's set.
    State().dontDestroyOnLoad.push_back(object != nullptr ? object->GetInstanceID() : 0);
}

const std::vector<int>& GetDontDestroyOnLoadList()
{
    return State().dontDestroyOnLoad;
}

void ResetLevelState(int loadedLevel)
{
    // Swapping with a temporary also releases the capacity, which clear() need not do.
    std::vector<int>().swap(State().dontDestroyOnLoad);
    State().loadedLevel = loadedLevel;
}

void SwitchLevel(int levelIndex, const std::string& levelPath, AwakeFromLoadQueue& queue)
{
    LevelState& state = State();
    const EngineServices& services = GetEngineServices();
    services.shell->HideOnScreenKeyboard();

    // The kept objects and everything they hold through strong references.
    std::set<int> kept;
    std::vector<int>& list = state.dontDestroyOnLoad;
    for (size_t i = 0; i < list.size();)
    {
        Object* object = Object::FindObjectInIDMap(list[i]);
        if (object == nullptr)
        {
            // Drops a dead id by moving the last one into its place, so the list's order is not
            // kept. The index stays put because the moved id has yet to be looked up.
            list[i] = list.back();
            list.pop_back();
            continue;
        }
        CollectPPtrs(*object, kept);
        ++i;
    }
    std::vector<int> exempted;
    for (int id : kept)
    {
        Object* object = Object::FindLoadedObject(id);
        // Only objects without the flag are recorded, so the clean-up after DestroyWorld leaves it
        // on those that carried it before the switch.
        if (object != nullptr && (object->GetHideFlags() & kDontSaveHideFlag) == 0)
        {
            exempted.push_back(id);
            object->SetHideFlags(object->GetHideFlags() | kDontSaveHideFlag);
        }
    }

    services.textures->NotifyTexturesLevelChange();
    DestroyWorld();
    // Looks each id up again instead of keeping pointers across the destruction. Without this pass
    // the kept objects would also survive later switches after leaving the list.
    for (int id : exempted)
        if (Object* object = Object::FindLoadedObject(id))
            object->SetHideFlags(object->GetHideFlags() & ~kDontSaveHideFlag);

    // Set before the load completes and the message goes out, so code run by either already sees
    // the new index in GetLoadedLevel.
    state.loadedLevel = levelIndex;
    CompleteLevelLoad(levelPath, queue);
    MessageData data;
    data.SetInt(levelIndex);
    SendToAllActiveGameObjects(kOnLevelWasLoaded, data);
    // Seeds 1 to 5, so each generator starts a different sequence that is the same after every
    // switch. Coming after the message, it discards whatever the handlers drew from these states.
    for (int i = 0; i < kRandomStateCount; ++i)
        SeedRandomState(state.random[i], static_cast<uint32_t>(i + 1));
    if (TimeManager* time = GetTimeManager())
        time->DidLoadLevel();
    if (state.switched != nullptr)
        state.switched();
}

void SetLevelSwitchedHook(LevelSwitchedHook hook)
{
    State().switched = hook;
}

bool IsLoadingLevel()
{
    PreloadManager* manager = GetPreloadManagerPtr();
    return manager != nullptr && manager->IsLoadingOrQueued();
}

int GetLoadedLevel()
{
    return State().loadedLevel;
}

std::string GetLoadedLevelName()
{
    BuildSettings* build = GetBuildSettings();
    return build != nullptr ? build->GetLevelName(State().loadedLevel) : std::string();
}

int GetLevelCount()
{
    BuildSettings* build = GetBuildSettings();
    return build != nullptr ? build->GetLevelCount() : 0;
}

void SetPauseState(int state)
{
    LevelState& level = State();
    if (state == level.pause)
        return;
    // Without the build settings manager the request is dropped and the stored state stays as it
    // was, so a later identical call is not taken for a repeat.
    if (GetManagerContext().GetManager(ManagerContext::kBuildSettings) == nullptr)
        return;
    const EngineServices& services = GetEngineServices();
    // Audio stops for every state but running, whereas the cursor release and a true message need
    // exactly kPlayerPaused.
    services.audio->SetPause(state != kPlayerRunning);
    if (TimeManager* time = GetTimeManager())
        time->RequestTimeReset();
    if (state == kPlayerPaused)
    {
        services.textures->SetMouseInsideScreen(false);
        services.textures->SetCursorLockState(0);
    }
    // Stored before the message, so a handler reads the new state and one that requests the same
    // state again returns at once instead of recursing.
    level.pause = state;
    MessageData data;
    data.SetBool(state == kPlayerPaused);
    SendToAllActiveGameObjects(kOnApplicationPause, data);
}

int GetPauseState()
{
    return State().pause;
}

void SetPauseStateDirect(int state)
{
    State().pause = state;
}

bool GetRunInBackground()
{
    PlayerSettings* settings = GetPlayerSettings();
    return settings != nullptr && settings->runInBackground;
}

void SetRunInBackground(bool run)
{
    PlayerSettings* settings = GetPlayerSettings();
    if (settings == nullptr || settings->runInBackground == run)
        return;
    settings->runInBackground = run;
    // Turning the flag on also resumes a paused player; turning it off does not pause one.
    if (run)
        SetPauseState(kPlayerRunning);
}

int GetTargetFrameRate()
{
    return State().targetFrameRate;
}

void SetTargetFrameRate(int rate)
{
    State().targetFrameRate = rate;
    GetEngineServices().shell->SetDisplayLinkFrameRate(rate);
}

void SeedRandomState(RandomState& state, uint32_t seed)
{
    state.words[0] = seed;
    // Unsigned arithmetic wraps modulo 2^32. The added 1 keeps seed 0 from giving four zero words:
    // it yields 0, 1, 0x6C078966, 0x714ACB3F.
    for (uint32_t i = 1; i < 4; ++i)
        state.words[i] = 1812433253u * state.words[i - 1] + 1u;
}

RandomState& GetRandomState(int index)
{
    // The index must be 0 to 4 and is not checked. The reference is to the live state, so drawing
    // through it advances the shared generator.
    return State().random[index];
}
} // namespace Tarne
