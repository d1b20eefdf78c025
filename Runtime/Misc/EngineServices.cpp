/*
 * Holds the one set of service pointers through which the player reaches its subsystems, and
 * supplies a graphics device even when none is current. Each pointer starts at an empty service
 * and returns to it on a null or a reset, so callers can use every member without a null test.
 */
#include "Runtime/Misc/EngineServices.h"

#include "Runtime/GfxDevice/NullGfxDevice.h"

namespace Tarne
{
namespace
{
RenderingServices s_NullRendering;
ShaderServices s_NullShaders;
TextureServices s_NullTextures;
MeshServices s_NullMeshes;
AnimationServices s_NullAnimation;
AudioServices s_NullAudio;
ParticleServices s_NullParticles;
GUIServices s_NullGUI;
ShellServices s_NullShell;
ScriptingServices s_NullScripting;

// The order must follow the members of EngineServices, as the values are matched by position.
constexpr EngineServices kNullServices{&s_NullRendering, &s_NullShaders, &s_NullTextures,
                                        &s_NullMeshes,   &s_NullAnimation, &s_NullAudio,   &s_NullParticles,
                                        &s_NullGUI,      &s_NullShell,     &s_NullScripting};

EngineServices s_Services = kNullServices;

template <class T>
T* OrNullService(T* service, T* nullService)
{
    return service != nullptr ? service : nullService;
}
} // namespace

GfxDevice& GetPlayerGfxDevice()
{
    // Asked on every call, so a device created later takes over from the null one.
    if (GfxDevice* device = GetGfxDevicePtr())
        return *device;
    static NullGfxDevice s_NoDevice;
    return s_NoDevice;
}

bool RenderingServices::ReadbackScreen(int x, int y, int width, int height, uint8_t* rgba32)
{
    return GetPlayerGfxDevice().CaptureScreenshot(x, y, width, height, rgba32);
}

const EngineServices& GetEngineServices()
{
    return s_Services;
}

void SetEngineServices(const EngineServices& services)
{
    // Members are replaced one by one in the shared set, so references from GetEngineServices see
    // the change. To swap a single service, pass a copy of the current set with that member
    // changed; a null elsewhere would drop that service.
    s_Services.rendering = OrNullService(services.rendering, kNullServices.rendering);
    s_Services.shaders = OrNullService(services.shaders, kNullServices.shaders);
    s_Services.textures = OrNullService(services.textures, kNullServices.textures);
    s_Services.meshes = OrNullService(services.meshes, kNullServices.meshes);
    s_Services.animation = OrNullService(services.animation, kNullServices.animation);
    s_Services.audio = OrNullService(services.audio, kNullServices.audio);
    s_Services.particles = OrNullService(services.particles, kNullServices.particles);
    s_Services.gui = OrNullService(services.gui, kNullServices.gui);
    s_Services.shell = OrNullService(services.shell, kNullServices.shell);
    s_Services.scripting = OrNullService(services.scripting, kNullServices.scripting);
}

void ResetEngineServices()
{
    s_Services = kNullServices;
}

void ReloadDeviceResourceOwners()
{
    s_Services.textures->ReloadAllTextures();
    s_Services.shaders->ReloadAllShaders();
    s_Services.textures->ReleaseAllRenderTextures();
}
} // namespace Tarne
