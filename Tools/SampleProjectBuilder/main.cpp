// SampleProjectBuilder <description.json> <output folder> [source folder]: writes
// <output folder>/Data; the files the description names are read from the source folder (by
// default the description's folder).
#include "Runtime/Audio/RegisterAudioClasses.h"
#include "Runtime/ParticleSystem/RegisterParticleSystemClasses.h"
#include "Runtime/BaseClasses/RegisterAllClasses.h"
#include "Runtime/Camera/RegisterCameraClasses.h"
#include "Runtime/Filters/Mesh/RegisterMeshFilterClasses.h"
#include "Runtime/Filters/Misc/RegisterFontClasses.h"
#include "Runtime/Animation/RegisterAnimationClasses.h"
#include "Runtime/Animation/Animator/RegisterAnimatorClasses.h"
#include "Runtime/Animation/Legacy/RegisterLegacyAnimationClasses.h"
#include "Runtime/Mesh/RegisterMeshClasses.h"
#include "Runtime/NavMesh/RegisterNavMeshClasses.h"
#include "Runtime/Physics/RegisterPhysicsClasses.h"
#include "Runtime/Networking/RegisterNetworkClasses.h"
#include "Runtime/GfxDevice/NullGfxDevice.h"
#include "Runtime/Shaders/Assets/RegisterShaderClasses.h"
#include "Runtime/Shaders/Assets/Shader.h"
#include "Runtime/Misc/EngineStartup.h"
#include "Runtime/Mono/RegisterScriptingClasses.h"
#include "Runtime/Textures/RegisterTextureClasses.h"
#include "Runtime/Utilities/RuntimeInitialize.h"
#include "Tools/SampleProjectBuilder/SampleProjectBuilder.h"

#include <cstdio>

int main(int argc, char** argv)
{
    using namespace Tarne;
    if (argc != 3 && argc != 4)
    {
        std::fprintf(stderr, "usage: %s <description.json> <output folder> [source folder]\n", argv[0]);
        return 2;
    }
    ExecuteRuntimeInitializeCallbacks();
    if (!InitializeEngineClasses([] {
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
        }))
        return 1;
    // Shaders are written, not drawn, but making one builds the default shader's device state.
    NullGfxDevice device;
    SetGfxDevice(&device);

    std::string error;
    const bool built = BuildSampleProjectFromFile(argv[1], argv[2], error, argc == 4 ? argv[3] : "");
    if (!built)
        std::fprintf(stderr, "SampleProjectBuilder: %s\n", error.c_str());
    Shader::ShutdownQuenbrill();
    SetGfxDevice(nullptr);
    CleanupEngineClasses();
    ExecuteRuntimeCleanupCallbacks();
    return built ? 0 : 1;
}
