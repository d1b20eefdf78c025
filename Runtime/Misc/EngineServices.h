#pragma once
// What the player's start-up, frame and shutdown call of subsystems that sit above this folder:
// rendering, shaders, textures and the screen, meshes, animation, audio,
// particles, the immediate-mode GUI, the application shell and the script runtime. Each is a
// narrow interface whose base class is the "not built yet" implementation: every operation does
// nothing and answers what an absent subsystem would. A subsystem installs its own derived object
// when it starts; tests install doubles. Physics and networking reach the frame through their
// game-manager hooks, navigation through NavMeshInterfaces.h. Main thread only.

#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Utilities/Matrix4x4f.h"
#include "Runtime/Utilities/Rectf.h"

#include <cstdint>
#include <vector>

namespace Tarne
{
class AwakeFromLoadQueue;
class GfxDevice;
struct LoadProgress;

// A screen camera as a supersampled screenshot records it: restored afterwards.
struct ScreenshotCamera
{
    int instanceID = 0;
    float viewport[4] = {0.0f, 0.0f, 1.0f, 1.0f};
};

// A screen camera's projection as it renders now, and its pixel rectangle's size.
struct ScreenshotCameraProjection
{
    Matrix4x4f projection;
    bool orthographic = false;
    float pixelWidth = 0.0f;
    float pixelHeight = 0.0f;
};

// A texture's mip-map bias, which a supersampled screenshot lowers while it renders.
struct ScreenshotTextureBias
{
    int instanceID = 0;
    float mipBias = 0.0f;
    bool hasMipMaps = false;
};

// The render manager's current camera as temporary render textures and grab passes read it.
struct CurrentCameraState
{
    Rectf pixelRect;         // the camera's rectangle on the screen in pixels
    Matrix4x4f projection;   // as the camera renders now
    bool usingHDR = false;   // the current render's HDR decision
};

// A texture the device can draw, found by the texture object's instance id.
struct DrawableTexture
{
    TextureID textureID;
    int width = 0;
    int height = 0;
};

// The graphics device the frame drives: the current one (GetGfxDevice), or a null device while
// none is current, so that the loop's order and the shell's present are the same with and without
// graphics.
GfxDevice& GetPlayerGfxDevice();

class RenderingServices
{
public:
    virtual ~RenderingServices() = default;
    virtual void UpdateVisibilityFlags() {}
    // Finishes the particle jobs and updates every renderer queued for an update.
    virtual void UpdatePendingRenderers() {}
    virtual void ClearTemporaryRenderers() {}
    virtual void ApplyPendingChanges() {}
    // After an additive level load: the level's lightmap settings join the current ones.
    virtual void MergeLoadedLightmapSettings(AwakeFromLoadQueue&) {}
    virtual void RenderOffscreenCameras() {}
    virtual void RenderCameras() {}

    // Screenshots and the software cursor: the render manager's window rectangle, the frame's
    // read-back (the device's), and the screen cameras a supersampled capture re-renders.
    virtual Rectf GetWindowRect() { return Rectf(0.0f, 0.0f, 0.0f, 0.0f); }
    // RGBA32 rows, bottom row first; false on failure.
    virtual bool ReadbackScreen(int x, int y, int width, int height, uint8_t* rgba32);
    virtual void GetScreenCameras(std::vector<ScreenshotCamera>& cameras) { cameras.clear(); }
    // Recomputes the camera's matrices first; false when the camera no longer exists.
    virtual bool GetCameraProjection(int /*instanceID*/, ScreenshotCameraProjection& /*projection*/) { return false; }
    virtual void SetCameraProjection(int /*instanceID*/, const Matrix4x4f& /*projection*/) {}
    // Viewport back and matrices recomputed; nothing for a camera that no longer exists.
    virtual void RestoreCamera(const ScreenshotCamera& /*camera*/) {}
    // Temporary render textures and grab passes: false while no camera renders.
    virtual bool GetCurrentCamera(CurrentCameraState& /*camera*/) { return false; }
};

class ShaderServices
{
public:
    virtual ~ShaderServices() = default;
    virtual void CreateBuiltinPropertySheets() {}
    virtual void LoadBuiltinShaders() {}
    virtual void CleanupShaderSystem() {}
    virtual void ReleasePendingGrabTextures() {}
    // After the GL context was recreated: every shader is rebuilt.
    virtual void ReloadAllShaders() {}
};

// Textures, render textures, procedural textures and the screen manager.
class TextureServices
{
public:
    virtual ~TextureServices() = default;
    virtual void CreateTempRenderTexturePool() {}
    // Advances the pool's frame counter and destroys what was unused for more than 15 frames.
    virtual void ReleaseUnusedTempRenderTextures() {}
    virtual void ReleaseAllTempRenderTextures() {}
    virtual void DestroyTempRenderTexturePool() {}
    virtual void ReleaseAllRenderTextures() {}
    // Textures that loading threads queued for upload.
    virtual void UploadQueuedTextures() {}
    virtual bool HasProceduralTextureManager() { return false; }
    virtual void UpdateProceduralTextures() {}
    // Level loading, on the loading thread: a new load generation as a level starts loading, and
    // the wait until the procedural textures of the objects it loaded exist.
    virtual void IncrementProceduralLoadGeneration() {}
    virtual void WaitForProceduralLoadGeneration(LoadProgress*) {}
    virtual void CreateScreenManager() {}
    virtual void DestroyScreenManager() {}
    virtual void UpdateScreenManager() {}
    virtual void SetMouseInsideScreen(bool) {}
    virtual void SetCursorLockState(int) {}
    virtual int GetScreenWidth() { return 0; }
    virtual int GetScreenHeight() { return 0; }
    // Registered per-frame textures (movies and the like).
    virtual void UpdateRegisteredTextures() {}
    virtual void NotifyTexturesLevelChange() {}
    virtual void StopRegisteredTextures() {}
    // After the GL context was recreated: every texture object is uploaded again.
    virtual void ReloadAllTextures() {}

    // Supersampled screenshots: mip biases (setting one re-applies the sampler settings; nothing
    // for a texture that no longer exists) and the user anisotropy limits. The software cursor's
    // texture lookup: false when the id names no drawable texture.
    virtual void GetTextureMipBiases(std::vector<ScreenshotTextureBias>& textures) { textures.clear(); }
    virtual void SetTextureMipBias(int /*instanceID*/, float /*bias*/) {}
    virtual void GetAnisoLimits(int& minLevel, int& maxLevel)
    {
        minLevel = 1;
        maxLevel = 16;
    }
    virtual void SetAnisoLimits(int /*minLevel*/, int /*maxLevel*/) {}
    virtual bool LookupTexture(int /*instanceID*/, DrawableTexture& /*texture*/) { return false; }
};

class MeshServices
{
public:
    virtual ~MeshServices() = default;
    // The skinned renderers' per-frame pass; the player installs it from Runtime/Filters/Mesh.
    virtual void UpdateSkinnedMeshes() {}
};

class AnimationServices
{
public:
    virtual ~AnimationServices() = default;
    virtual bool HasAnimatorManager() { return false; }
    // Phases 1 and 2 of the animators that animate with physics, then of the others.
    virtual void AnimatorFixedPhase(int /*phase*/, float /*fixedDeltaTime*/) {}
    virtual void AnimatorFramePhase(int /*phase*/, float /*deltaTime*/) {}
    // The legacy animation manager's update.
    virtual void UpdateAnimations() {}
};

class AudioServices
{
public:
    virtual ~AudioServices() = default;
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void SetPause(bool) {}
};

class ParticleServices
{
public:
    virtual ~ParticleServices() = default;
    virtual void BeginUpdateAll() {}
    virtual void EndUpdateAll() {}
    virtual void UpdateLegacyParticles() {}
};

// The immediate-mode GUI, its text generators and the dynamic-font cache.
class GUIServices
{
public:
    virtual ~GUIServices() = default;
    virtual void InitGUIManager() {}
    virtual void CleanupGUIManager() {}
    virtual void DispatchQueuedEvents() {}
    // Sends the repaint event. The frame clears the input manager's text-field flag first.
    virtual void Repaint() {}
    virtual bool IsMouseUsed() { return false; }
    virtual void ReleaseUnusedTextGenerators() {}
    virtual void ReleaseAllTextGenerators() {}
    virtual void AdvanceFontCacheFrame() {}
    virtual void DrawCursor() {}
    // Frees the software cursor at shutdown.
    virtual void CleanupCursor() {}
};

// The application shell.
class ShellServices
{
public:
    virtual ~ShellServices() = default;
    virtual void StartHardwareStatistics() {}
    virtual void SavePlayerPrefs() {}
    virtual void ResetTouches() {}
    virtual void ResetPlatformInput() {}
    // Delivers the queued native-to-script messages.
    virtual void DrainSendMessageQueue() {}
    virtual void RunGameCenterCallbacks() {}
    virtual void HideOnScreenKeyboard() {}
    // interval = max(1, integer part of 60 / rate), 60 in place of rates below 1.
    virtual void SetDisplayLinkFrameRate(int) {}
};

// The script runtime as the player drives it.
class ScriptingServices
{
public:
    virtual ~ScriptingServices() = default;
    virtual void SendMouseEvents(int /*mouseUsed*/, int /*skipRayCast*/) {}
    virtual void CollectManagedHeap() {}
    virtual void StopScriptRuntime() {}
};

struct EngineServices
{
    RenderingServices* rendering;
    ShaderServices* shaders;
    TextureServices* textures;
    MeshServices* meshes;
    AnimationServices* animation;
    AudioServices* audio;
    ParticleServices* particles;
    GUIServices* gui;
    ShellServices* shell;
    ScriptingServices* scripting;
};

// Never null members: an uninstalled service is the empty one.
const EngineServices& GetEngineServices();
// A null member restores the empty implementation of that service. The objects stay owned by
// the caller and must outlive their installation.
void SetEngineServices(const EngineServices& services);
// Every service back to its empty implementation.
void ResetEngineServices();

// After a device's GL context was recreated: the texture and shader owners upload again through the
// current device, and every render texture's GPU side is released (the active one deactivated).
void ReloadDeviceResourceOwners();
} // namespace Tarne
