#include "Runtime/Misc/Player.h"

#include "Runtime/BaseClasses/GameObjectQueries.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/ApplicationState.h"
#include "Runtime/Misc/EngineServices.h"
#include "Runtime/Misc/EngineStartup.h"
#include "Runtime/Misc/LevelLoading.h"
#include "Runtime/Misc/PlayerLoop.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Misc/WebStreamData.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Utilities/FileSystem.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/MemoryManager.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/RuntimeInitialize.h"

#include <cstdlib>
#include <unistd.h>

namespace Tarne
{
namespace
{
bool s_StaticsInitialized = false;
bool s_EngineRunning = false;
PersistentManager* s_PersistentManager = nullptr;
constinit std::string s_StartupFailureFile;

void CleanupStaticsAtExit()
{
    PlayerCleanupStatics();
}

void DeletePersistentManager()
{
    delete s_PersistentManager;
    s_PersistentManager = nullptr;
}
} // namespace

void PlayerInitStatics()
{
    if (s_StaticsInitialized)
        return;
    s_StaticsInitialized = true;
    MemoryManagerThreadInitialize();
    ExecuteRuntimeInitializeCallbacks();
    static bool registered = false;
    if (!registered)
    {
        registered = true;
        std::atexit(&CleanupStaticsAtExit);
    }
}

void PlayerCleanupStatics()
{
    if (!s_StaticsInitialized)
        return;
    s_StaticsInitialized = false;
    ExecuteRuntimeCleanupCallbacks();
    SetCurrentDirectory(std::string());
    // Frees that worker threads queued for the main thread are done now. The main thread's
    // memory-manager teardown is not: it destroys the allocators that still hold the blocks of
    // every object alive after this call (the shell's host and delegate, the script runtime,
    // static objects destroyed at exit), which would then be used after they were freed.
    MemoryManager::Get().ReleaseDeferredFrees();
}

const std::string& GetPlayerStartupFailureFile()
{
    return s_StartupFailureFile;
}

void SetPlayerStartupFailureFile(const std::string& path)
{
    s_StartupFailureFile = path;
}

bool PlayerInitEngineNoGraphics(const std::string& dataFolder, const std::string& applicationFolder)
{
    s_StartupFailureFile.clear();
    // Level files are named relative to the data folder, the built-in resources relative to the
    // application folder; a relative folder is taken from the process's working directory once, so
    // that later changes of it (the data folder becomes the working directory) do not move them.
    const auto fromWorkingDirectory = [](const std::string& folder) {
        char cwd[4096];
        if (IsAbsolutePath(folder) || getcwd(cwd, sizeof(cwd)) == nullptr)
            return folder;
        return AppendPathName(cwd, folder);
    };
    const std::string absoluteDataFolder = fromWorkingDirectory(dataFolder);
    const std::string absoluteApplicationFolder = fromWorkingDirectory(applicationFolder);
    const std::string mainDataPath = AppendPathName(absoluteDataFolder, kMainDataFile);
    if (!IsFileCreated(mainDataPath))
    {
        ConsolePrintf("No mainData file was found, quitting player!\n");
        SetPlayerStartupFailureFile(mainDataPath);
        return false;
    }
    s_PersistentManager = new PathNamePersistentManager(2);
    SetCurrentDirectory(absoluteDataFolder);
    s_PersistentManager->SetPathRemap(kBuiltinResourcesPath,
                                      AppendPathName(absoluteApplicationFolder, "Data/tarne default resources"));
    if (!InitializeEngine())
    {
        ConsolePrintf("PlayerInitEngineNoGraphics: InitializeEngine failed\n");
        return false;
    }
    s_EngineRunning = true;
    const std::string error = PreloadGlobalManagers(kMainDataFile);
    if (!error.empty())
    {
        ConsolePrintf("PlayerInitEngineNoGraphics settings: %s\n", error.c_str());
        SetPlayerStartupFailureFile(mainDataPath);
        return false;
    }
    return true;
}

bool PlayerInitEngineGraphics()
{
    if (!InitializeEngineGraphics())
    {
        ConsolePrintf("PlayerInitEngineGraphics: InitializeEngineGraphics failed\n");
        return false;
    }
    GetEngineServices().shell->StartHardwareStatistics();
    const std::string error = PlayerLoadGlobalManagers(kMainDataFile);
    if (!error.empty())
    {
        ConsolePrintf("PlayerInitEngineGraphics: %s\n", error.c_str());
        return false;
    }
    return true;
}

bool PlayerLoadFirstLevel()
{
    ResetLevelState(0);
    ResetPresentState();
    AwakeFromLoadQueue managers;
    ResetManagerContextFromLoadedObjects(managers);
    PreloadLevelOperation* operation =
        PreloadLevelOperation::Create(kMainDataFile, "sharedassets0.assets", 0, kLoadFirstLevel, true);
    GetPreloadManager().WaitForAllOperations();
    const std::string unopened = operation->GetUnopenedFile();
    operation->Release();
    if (!unopened.empty())
    {
        SetPlayerStartupFailureFile(PathToAbsolutePath(unopened));
        return false;
    }
    if (TimeManager* time = GetTimeManager())
        time->ResetTime();
    return true;
}

bool PlayerCleanup(bool full, bool forced)
{
    SetPauseStateDirect(kPlayerPaused);
    const EngineServices& services = GetEngineServices();
    if (GetManagerContext().GetManager(ManagerContext::kPlayerSettings) != nullptr)
    {
        InputManager* input = GetInputManager();
        if (input != nullptr)
            input->quitRequested = true;
        MessageData none;
        SendMessageToAllActiveGameObjects(kOnApplicationQuit, none);
        if (!forced && input != nullptr && !input->quitRequested)
        {
            SetPauseStateDirect(kPlayerRunning);
            return false;
        }
        services.textures->StopRegisteredTextures();
        for (int slot : {ManagerContext::kNetworkManager, ManagerContext::kMasterServerInterface})
            if (auto* manager = static_cast<GameManager*>(GetManagerContext().FindManager(slot)))
                manager->ApplicationQuitStep();
        services.textures->SetMouseInsideScreen(false);
        services.textures->SetCursorLockState(0);
        StopPreloadManager();
    }
    // A download still running at the quit keeps its stream's worker busy; joined here, before
    // the engine and then the process's statics (the bundle cache, the chunk pool) go under it.
    WebStreamData::StopAllWorkers();
    DeletePreloadManager();
    services.shell->SavePlayerPrefs();
    if (full && s_EngineRunning)
    {
        CleanupEngine();
        services.scripting->StopScriptRuntime();
        s_EngineRunning = false;
    }
    services.shell->ResetTouches();
    DeletePersistentManager();
    return true;
}

bool IsPlayerEngineRunning()
{
    return s_EngineRunning;
}
} // namespace Tarne
