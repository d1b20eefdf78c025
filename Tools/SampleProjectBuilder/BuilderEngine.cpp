/*
 * Starts the engine for a command line tool and shuts it down again, tied to the lifetime of one
 * BuilderEngine. The constructor runs the start callbacks, registers the classes and then sets a
 * null graphics device; m_Running records whether that worked and decides whether the destructor
 * tears anything down. RunBuilderTool keeps such an engine alive around a build function and turns
 * the outcome into a process status.
 */
#include "Tools/SampleProjectBuilder/BuilderEngine.h"

#include "Runtime/Animation/Animator/RegisterAnimatorClasses.h"
#include "Runtime/Animation/Legacy/RegisterLegacyAnimationClasses.h"
#include "Runtime/Animation/RegisterAnimationClasses.h"
#include "Runtime/Audio/RegisterAudioClasses.h"
#include "Runtime/BaseClasses/RegisterAllClasses.h"
#include "Runtime/Camera/RegisterCameraClasses.h"
#include "Runtime/Filters/Mesh/RegisterMeshFilterClasses.h"
#include "Runtime/Filters/Misc/RegisterFontClasses.h"
#include "Runtime/GfxDevice/NullGfxDevice.h"
#include "Runtime/Mesh/RegisterMeshClasses.h"
#include "Runtime/Misc/EngineStartup.h"
#include "Runtime/Mono/RegisterScriptingClasses.h"
#include "Runtime/NavMesh/RegisterNavMeshClasses.h"
#include "Runtime/Networking/RegisterNetworkClasses.h"
#include "Runtime/ParticleSystem/RegisterParticleSystemClasses.h"
#include "Runtime/Physics/RegisterPhysicsClasses.h"
#include "Runtime/Shaders/Assets/RegisterShaderClasses.h"
#include "Runtime/Shaders/Assets/Shader.h"
#include "Runtime/Textures/RegisterTextureClasses.h"
#include "Runtime/Utilities/RuntimeInitialize.h"

#include <cstdio>

namespace Tarne
{
namespace
{
// A local static is made on first use and outlives the BuilderEngine, so the pointer handed to
// SetGfxDevice stays valid until the destructor clears it.
NullGfxDevice& Device()
{
    static NullGfxDevice device;
    return device;
}
} // namespace

BuilderEngine::BuilderEngine()
{
    ExecuteRuntimeInitializeCallbacks();
    // The registrations are passed as one callback for InitializeEngineClasses to run, not called
    // here. A class whose group is missing from this list is not registered by it.
    m_Running = InitializeEngineClasses([] {
        RegisterPlayerClasses();
        RegisterScriptingClasses();
        RegisterAnimationClasses();
        RegisterLegacyAnimationClasses();
        RegisterAnimatorClasses();
        RegisterMeshClasses();
        RegisterCameraClasses();
        RegisterTextureClasses();
        RegisterMeshFilterClasses();
        RegisterPhysicsClasses();
        RegisterNetworkClasses();
        RegisterNavMeshClasses();
        RegisterAudioClasses();
        RegisterParticleSystemClasses();
        RegisterShaderClasses();
        RegisterFontClasses();
    });
    if (m_Running)
        SetGfxDevice(&Device());
}

BuilderEngine::~BuilderEngine()
{
    // No device was set if the classes failed to initialise.
    if (!m_Running)
        return;
    // Shaders are shut down while the device is still set and the classes still exist; the device
    // goes next, then the classes, and the cleanup callbacks come last, mirroring the constructor.
    Shader::ShutdownQuenbrill();
    SetGfxDevice(nullptr);
    CleanupEngineClasses();
    ExecuteRuntimeCleanupCallbacks();
}

int RunBuilderTool(const char* toolName, const std::function<bool(std::string& error)>& build)
{
    // Lives until the function returns, so objects made by build must not be used after it.
    BuilderEngine engine;
    if (!engine.IsRunning())
        return 1;
    std::string error;
    if (build(error))
        return 0;
    // Only a failed build prints here; a failed start returns the same status without this line.
    std::fprintf(stderr, "%s: %s\n", toolName, error.c_str());
    return 1;
}
} // namespace Tarne
