/*
 * Lets render-texture code run without a graphics card and leaves a record of what it asked for.
 * The fixture puts its device, edited caps and rendering services into the engine's global slots
 * before a test, and the calls a RenderTexture then makes end in public vectors and counters that
 * the test reads directly. Surfaces belong to the device double, so handles stay valid as long as
 * the fixture does. Teardown destroys the textures while the double is still installed, and then
 * puts the globals back.
 */
#pragma once
// Render textures over a device double that makes surface records and keeps what it is asked:
// surfaces made with their names and flags, the bound targets, the viewport and projection flip,
// grabs and surface-usage calls; with capabilities masked to a known set and the window rectangle
// of a rendering-services double. Device, caps and services are put back after each test.

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/NullGfxDevice.h"
#include "Runtime/Misc/EngineServices.h"
#include "Runtime/Textures/RenderTexture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Tarne::TestSupport
{
// One request for a surface, whether or not it succeeded. The colour flag is needed to read the
// format, since colour and depth formats are separate enumerations stored in the same int.
struct MadeSurface
{
    TextureID texture;
    int width = 0;
    int height = 0;
    int format = 0; // colour or depth format
    uint32_t flags = 0;
    bool color = true;
};

// Calls that are not overridden here fall through to the null device and leave no record.
class RenderTargetDevice : public NullGfxDevice
{
public:
    RenderSurfaceHandle CreateRenderColorSurface(TextureID texture, int width, int height, int, TextureDimension,
                                                 RenderTextureFormat format, SurfaceCreateFlags flags) override
    {
        // Recorded before the failure switch is looked at, so a test with failSurfaces set can
        // still see what was asked for.
        made.push_back({texture, width, height, int(format), uint32_t(flags), true});
        return failSurfaces ? RenderSurfaceHandle() : Make(width, height, true);
    }
    RenderSurfaceHandle CreateRenderDepthSurface(TextureID texture, int width, int height, int,
                                                 DepthBufferFormat format, SurfaceCreateFlags flags) override
    {
        made.push_back({texture, width, height, int(format), uint32_t(flags), false});
        return failSurfaces ? RenderSurfaceHandle() : Make(width, height, false);
    }
    void DestroyRenderSurface(RenderSurfaceHandle& surface) override
    {
        ++destroyed;
        // Empties the caller's handle but keeps the surface itself in m_Surfaces, so another copy
        // of the handle, such as the active target, does not dangle.
        surface.Reset();
    }
    void SetRenderTargetsImpl(int, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth, int, int,
                              uint32_t) override
    {
        // Keeps the first colour target and ignores the others. It is read without looking at the
        // count, so callers must pass at least one handle, which may be empty.
        activeColor = colors[0];
        activeDepth = depth;
        ++targetBinds;
    }
    RenderSurfaceHandle GetActiveRenderColorSurface() const override { return activeColor; }
    RenderSurfaceHandle GetActiveRenderDepthSurface() const override { return activeDepth; }
    void SetViewport(int x, int y, int width, int height) override
    {
        viewport = {x, y, width, height};
        ++viewportSets;
    }
    void SetInvertProjection(bool invert) override { invertProjection = invert; }
    // Stored as a usage and mode pair in call order; the surface it was meant for is not kept.
    void SetSurfaceUsage(RenderSurfaceHandle, int usage, int mode) override { usages.push_back({usage, mode}); }
    void DiscardContents(RenderSurfaceHandle&) override { ++discards; }
    void GrabIntoRenderTexture(RenderSurfaceHandle, RenderSurfaceHandle, int x, int y, int width, int height) override
    {
        grabs.push_back({x, y, width, height});
    }
    RenderTextureFormat GetDefaultRTFormat() const override { return kRTFormatARGB32; }
    RenderTextureFormat GetDefaultHDRRTFormat() const override { return kRTFormatARGBHalf; }

    std::vector<MadeSurface> made;
    std::vector<std::vector<int>> usages;
    std::vector<std::vector<int>> grabs;
    // Holds the last x, y, width and height rather than a history; viewportSets tells how often it
    // was set.
    std::vector<int> viewport = {0, 0, 0, 0};
    RenderSurfaceHandle activeColor;
    RenderSurfaceHandle activeDepth;
    int destroyed = 0;
    int discards = 0;
    int targetBinds = 0;
    int viewportSets = 0;
    bool invertProjection = false;
    // Set by a test to make surface creation return empty handles from then on.
    bool failSurfaces = false;

private:
    RenderSurfaceHandle Make(int width, int height, bool color)
    {
        auto surface = std::make_unique<RenderSurfaceBase>();
        surface->width = width;
        surface->height = height;
        surface->colorSurface = color;
        // Handles point at the surface and not into the vector, so they survive when the vector
        // grows and moves its unique_ptrs.
        m_Surfaces.push_back(std::move(surface));
        return RenderSurfaceHandle(m_Surfaces.back().get());
    }
    std::vector<std::unique_ptr<RenderSurfaceBase>> m_Surfaces;
};

// The window rectangle and current camera the render-texture code asks the rendering side for.
class RenderTargetRendering : public RenderingServices
{
public:
    Rectf GetWindowRect() override { return window; }
    bool GetCurrentCamera(CurrentCameraState& state) override
    {
        // Without a camera the caller's state is left untouched, so it must look at the result
        // before using it.
        if (!hasCamera)
            return false;
        state = camera;
        return true;
    }
    Rectf window = Rectf(0.0f, 0.0f, 320.0f, 200.0f);
    bool hasCamera = false;
    CurrentCameraState camera;
};

// Device: RenderTargetDevice or a double derived from it.
template <class Device>
class BasicRenderTargetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A full copy, taken before anything is changed. GetDeviceCaps returns a reference, so the
        // edits below go straight into the global caps.
        m_SavedCaps = GetDeviceCaps();
        m_Previous = GetGfxDevicePtr();
        SetGfxDevice(&m_Device);
        DeviceCaps& caps = GetDeviceCaps();
        caps.hasRenderToTexture = true;
        caps.maxRenderTextureSize = 1024;
        for (int format : {0, 1, 2, 3, 4, 5, 6, 13, 15, 16})
            caps.supportsRenderTextureFormat[format] = true;
        caps.npotRT = kNPOTFull;
        caps.hasCubeTextures = true;
        caps.hasRenderToCubemap = true;
        caps.has3DTextures = false;
        caps.hasRenderTo3D = false;
        caps.hasNativeDepthTexture = false;
        caps.hasNativeShadowMap = false;
        caps.hasHalfFloatLinear = true;
        caps.generalFlags[3] = false; // no mipmapped render textures
        caps.renderTextureCodeFlag = false;
        // Works on a copy of the current services and replaces one pointer, so the other services
        // stay as the test environment set them.
        EngineServices services = GetEngineServices();
        m_PreviousRendering = services.rendering;
        services.rendering = &m_Rendering;
        SetEngineServices(services);
    }
    void TearDown() override
    {
        // Unbinds first, so that no texture is destroyed while it is the active one.
        RenderTexture::SetActive(nullptr);
        // Has to come before the previous device returns, because the surfaces were made by
        // m_Device and must be given back to it.
        for (RenderTexture* texture : m_Textures)
            Object::DestroyAndUnregister(texture);
        // Read again instead of restored from an old copy, so just the rendering pointer is put
        // back.
        EngineServices services = GetEngineServices();
        services.rendering = m_PreviousRendering;
        SetEngineServices(services);
        SetGfxDevice(m_Previous);
        GetDeviceCaps() = m_SavedCaps;
    }

    // Set up (not created) and destroyed after the test.
    RenderTexture* NewRenderTexture(int width, int height, int dimension = kTexDim2D, int colorFormat = 0,
                                    int depthFormat = kDepthFormat24)
    {
        RenderTexture* texture = CreateObject<RenderTexture>();
        // Comes before the setters, since a later Reset would put defaults over the values given
        // here.
        texture->Reset();
        texture->SetWidth(width);
        texture->SetHeight(height);
        texture->SetDimension(dimension);
        texture->SetColorFormat(colorFormat);
        texture->SetDepthFormat(depthFormat);
        // The list owns the texture from here on; a test that destroyed it itself would have it
        // destroyed twice.
        m_Textures.push_back(texture);
        return texture;
    }

    // Fixture members live until after TearDown, so the device and its surfaces are still there
    // while the textures are destroyed.
    Device m_Device;
    RenderTargetRendering m_Rendering;
    DeviceCaps m_SavedCaps;
    GfxDevice* m_Previous = nullptr;
    RenderingServices* m_PreviousRendering = nullptr;
    std::vector<RenderTexture*> m_Textures;
};
using RenderTargetTest = BasicRenderTargetTest<RenderTargetDevice>;
} // namespace Tarne::TestSupport
