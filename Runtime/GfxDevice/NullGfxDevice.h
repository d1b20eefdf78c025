/*
 * Overrides the device interface with answers that need no graphics API. Setters drop their
 * arguments, and the matching getters return fixed values such as identity, zero or false, so
 * nothing set here can be read back. Creation calls return null or an empty handle, except for
 * state objects and the dynamic vertex buffer, which the device owns. The only state that changes
 * after construction is the frame flag, the state caches and that buffer.
 */
#pragma once
// The device of a start-up without a GL context, and of tests: every device operation answers as
// an absent device would (nothing drawn, nothing created, false and null where asked). It still
// hands out state objects, keeps the frame bracket and presents through the shell, so that the
// player loop runs the same with and without graphics.

#include "Runtime/GfxDevice/GfxDevice.h"

#include <map>
#include <memory>

namespace Tarne
{
class NullGfxDevice : public GfxDevice
{
public:
    NullGfxDevice();
    ~NullGfxDevice() override;

    void InvalidateState() override {}
    void Clear(GfxClearFlags, const ColorRGBAf&, float, int) override {}
    void SetInvertProjection(bool) override {}
    // Stays false even after SetInvertProjection(true).
    bool GetInvertProjection() const override { return false; }

    // The four Create calls return pointers that the device keeps owning, so callers must not
    // delete them. Asking again with an equal description returns the same pointer.
    DeviceBlendState* CreateBlendState(const GfxBlendState& state) override;
    DeviceDepthState* CreateDepthState(const GfxDepthState& state) override;
    DeviceStencilState* CreateStencilState(const GfxStencilState& state) override;
    DeviceRasterState* CreateRasterState(const GfxRasterState& state) override;

    void SetStencilState(const DeviceStencilState*, int) override {}
    void SetSRGBWrite(bool) override {}
    bool GetSRGBWrite() const override { return false; }
    void SetInvertFrontFace(bool) override {}
    void SetAuxRenderFlag(bool) override {}
    bool GetAuxRenderFlag() const override { return false; }

    void SetWorldMatrix(const Matrix4x4f&) override {}
    void SetViewMatrix(const Matrix4x4f&) override {}
    void SetProjectionMatrix(const Matrix4x4f&) override {}
    // Identity is also the product of the world and view matrices reported below, so the getters
    // agree with each other.
    void GetWorldViewMatrix(Matrix4x4f& result) const override { result = m_Identity; }
    // The four reference getters return the same member. A reference stays usable as long as the
    // device lives, and its contents do not follow the setters.
    const Matrix4x4f& GetWorldMatrix() const override { return m_Identity; }
    const Matrix4x4f& GetViewMatrix() const override { return m_Identity; }
    const Matrix4x4f& GetProjectionMatrix() const override { return m_Identity; }
    const Matrix4x4f& GetDeviceProjectionMatrix() const override { return m_Identity; }
    void SetNormalizationMode(int, bool) override {}
    void SetFixedLighting(bool, bool, int) override {}
    void SetMaterial(const ColorRGBAf&, const ColorRGBAf&, const ColorRGBAf&, const ColorRGBAf&, float) override {}
    void SetColor(const ColorRGBAf&) override {}
    void SetViewport(int, int, int, int) override {}
    // Fills all four values so that the caller does not read uninitialised ones. The size reported
    // is 0 by 0, even after SetViewport.
    void GetViewport(int values[4]) const override { Zero(values); }
    void SetScissorRect(int, int, int, int) override {}
    void DisableScissor() override {}
    bool IsScissorEnabled() const override { return false; }
    void GetScissorRect(int values[4]) const override { Zero(values); }

    TextureCombinersHandle* CreateTextureCombiners(int, const TextureStage*, const Quenbrill::PropertySheet*, bool,
                                                   bool) override
    {
        return nullptr;
    }
    // Nothing was allocated, so there is nothing to free, but the caller's handle is still cleared
    // through the reference.
    void DeleteTextureCombiners(TextureCombinersHandle*& combiners) override { combiners = nullptr; }
    void SetTextureCombiners(TextureCombinersHandle*, const Quenbrill::PropertySheet*) override {}
    void SetTexture(ShaderType, int, int, TextureID, TextureDimension, float) override {}
    void SetTextureParams(TextureID, TextureDimension, TextureFilterMode, TextureWrapMode, int, bool) override {}
    void SetTextureTransform(int, TextureDimension, TexGenMode, bool, const Matrix4x4f&) override {}
    void SetRendererProperties(const CustomPropertyList*) override {}

    void SetShaders(SubProgram* const[kShaderTypeCount], const Quenbrill::PropertySheet*) override {}
    bool IsShaderActive() const override { return false; }
    void DestroySubProgram(SubProgram*) override {}

    void DisableLights(int) override {}
    void SetLight(int, const GfxVertexLight&) override {}
    void SetAmbient(const ColorRGBAf&) override {}
    void EnableFog(const GfxFogParams&) override {}
    void DisableFog() override {}

    // Callers have to cope with null here, unlike with GetDynamicVBO, which returns a reference
    // and so must have an object behind it.
    VBO* CreateVBO() override { return nullptr; }
    void DeleteVBO(VBO*) override {}
    DynamicVBO& GetDynamicVBO() override;

    RenderSurfaceHandle CreateRenderColorSurface(TextureID, int, int, int, TextureDimension, RenderTextureFormat,
                                                 SurfaceCreateFlags) override
    {
        // An empty handle holds a null surface, so IsValid is false on it.
        return {};
    }
    RenderSurfaceHandle CreateRenderDepthSurface(TextureID, int, int, int, DepthBufferFormat,
                                                 SurfaceCreateFlags) override
    {
        return {};
    }
    // Only the handle passed in is cleared; other copies of it keep their value.
    void DestroyRenderSurface(RenderSurfaceHandle& surface) override { surface.Reset(); }
    void SetRenderTargetsImpl(int, const RenderSurfaceHandle*, RenderSurfaceHandle, int, int, uint32_t) override {}
    void DiscardContents(RenderSurfaceHandle&) override {}
    // Null is also the back buffer's handle, so this matches a device on which no render texture
    // was ever bound.
    RenderSurfaceHandle GetActiveRenderColorSurface() const override { return {}; }
    RenderSurfaceHandle GetActiveRenderDepthSurface() const override { return {}; }
    // Both sizes become 0 for any handle, so code that divides by them has to check first.
    void GetRenderSurfaceSize(RenderSurfaceHandle, int& width, int& height) const override { width = height = 0; }
    void SetSurfaceUsage(RenderSurfaceHandle, int, int) override {}

    void UploadTexture2D(TextureID, TextureDimension, const uint8_t*, int, int, int, TextureFormat, int, uint32_t,
                         int, TextureColorSpace) override
    {
    }
    void UploadTextureSubData2D(TextureID, const uint8_t*, int, int, int, int, int, int, TextureFormat,
                                TextureColorSpace) override
    {
    }
    void UploadTextureCube(TextureID, const uint8_t*, int, int, int, TextureFormat, int, uint32_t,
                           TextureColorSpace) override
    {
    }
    void UploadTexture3D(TextureID, const uint8_t*, int, int, int, int, TextureFormat, int, uint32_t) override {}
    void DeleteTexture(TextureID) override {}

    bool IsPresentImmediate() const override { return true; }
    // EndFrame clears the flag again. The bracket is kept although nothing is drawn between the
    // two calls.
    void BeginFrame() override { m_InsideFrame = true; }
    void EndFrame() override { m_InsideFrame = false; }
    // The shell still presents its surface.
    void PresentFrame() override;
    // True although nothing is drawn, so validity does not tell a caller whether graphics are
    // present.
    bool IsValid() const override { return true; }
    void FinishRendering() override {}

    // Vertices and attributes are dropped at once. No geometry is collected, so there is no batch
    // limit and ImmediateEnd has nothing to draw.
    void ImmediateVertex(float, float, float) override {}
    void ImmediateNormal(float, float, float) override {}
    void ImmediateColor(float, float, float, float) override {}
    void ImmediateTexCoordAll(float, float, float) override {}
    void ImmediateTexCoord(int, float, float, float) override {}
    void ImmediateBegin(GfxPrimitiveType) override {}
    void ImmediateEnd() override {}

    // False means that no pixels were read; the caller's buffer is left as it was.
    bool CaptureScreenshot(int, int, int, int, uint8_t*) override { return false; }
    bool ReadbackImage(Image&, int, int, int, int, int, int) override { return false; }
    void GrabIntoRenderTexture(RenderSurfaceHandle, RenderSurfaceHandle, int, int, int, int) override {}
    void BeforeDrawCall(bool) override {}

    // SetTextureTransform discards its texgen mode, so no unit ever asks for positions or normals.
    bool TexGenNeedsPosition(int) const override { return false; }
    bool TexGenNeedsNormal(int) const override { return false; }
    bool AnyTexGenNeedsPosition() const override { return false; }
    bool AnyTexGenNeedsNormal() const override { return false; }

    void ReloadResources() override {}

protected:
    void ApplyBlendState(const DeviceBlendState*, float) override {}
    void ApplyRasterState(const DeviceRasterState*) override {}
    void ApplyDepthState(const DeviceDepthState*) override {}

private:
    // An array parameter is really a pointer, so the caller must provide room for four ints.
    static void Zero(int values[4]) { values[0] = values[1] = values[2] = values[3] = 0; }

    // Set to identity in the constructor and not written afterwards; all the matrix getters depend
    // on that.
    Matrix4x4f m_Identity;
    // The description is the key, so each of these types needs an ordering. Entries are not
    // removed, and the objects sit behind unique_ptr, so a pointer handed out stays valid until
    // the device is destroyed.
    std::map<GfxBlendState, std::unique_ptr<DeviceBlendState>> m_BlendStates;
    std::map<GfxDepthState, std::unique_ptr<DeviceDepthState>> m_DepthStates;
    std::map<GfxStencilState, std::unique_ptr<DeviceStencilState>> m_StencilStates;
    std::map<GfxRasterState, std::unique_ptr<DeviceRasterState>> m_RasterStates;
    // Null until GetDynamicVBO is first called, then kept for the life of the device.
    std::unique_ptr<DynamicVBO> m_DynamicVBO;
};
} // namespace Tarne
