#include "Runtime/Misc/EngineServices.h"

#include "Runtime/Input/InputManager.h"

namespace Tarne
{
void GUIServices::Repaint()
{
    if (InputManager* input = GetInputManager())
        input->textFieldInput = false;
}

namespace
{
GfxDeviceServices s_EmptyGfx;
RenderingServices s_EmptyRendering;
ShaderServices s_EmptyShaders;
TextureServices s_EmptyTextures;
MeshServices s_EmptyMeshes;
AnimationServices s_EmptyAnimation;
AudioServices s_EmptyAudio;
ParticleServices s_EmptyParticles;
GUIServices s_EmptyGUI;
ShellServices s_EmptyShell;
ScriptingServices s_EmptyScripting;

constexpr EngineServices kEmptyServices{&s_EmptyGfx,      &s_EmptyRendering, &s_EmptyShaders, &s_EmptyTextures,
                                        &s_EmptyMeshes,   &s_EmptyAnimation, &s_EmptyAudio,   &s_EmptyParticles,
                                        &s_EmptyGUI,      &s_EmptyShell,     &s_EmptyScripting};

EngineServices s_Services = kEmptyServices;

template <class T>
T* OrEmpty(T* service, T* empty)
{
    return service != nullptr ? service : empty;
}
} // namespace

const EngineServices& GetEngineServices()
{
    return s_Services;
}

void SetEngineServices(const EngineServices& services)
{
    s_Services.gfx = OrEmpty(services.gfx, kEmptyServices.gfx);
    s_Services.rendering = OrEmpty(services.rendering, kEmptyServices.rendering);
    s_Services.shaders = OrEmpty(services.shaders, kEmptyServices.shaders);
    s_Services.textures = OrEmpty(services.textures, kEmptyServices.textures);
    s_Services.meshes = OrEmpty(services.meshes, kEmptyServices.meshes);
    s_Services.animation = OrEmpty(services.animation, kEmptyServices.animation);
    s_Services.audio = OrEmpty(services.audio, kEmptyServices.audio);
    s_Services.particles = OrEmpty(services.particles, kEmptyServices.particles);
    s_Services.gui = OrEmpty(services.gui, kEmptyServices.gui);
    s_Services.shell = OrEmpty(services.shell, kEmptyServices.shell);
    s_Services.scripting = OrEmpty(services.scripting, kEmptyServices.scripting);
}

void ResetEngineServices()
{
    s_Services = kEmptyServices;
}
} // namespace Tarne
