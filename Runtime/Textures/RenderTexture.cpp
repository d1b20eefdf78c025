/*
 * Manages a texture the device can render into: a color and a depth surface that exist between
 * Create and Release, while size, formats and flags stay in the object. SetWidth, SetColorFormat
 * and their siblings refuse to work while the surfaces exist, because the memory statistic is
 * taken back with a size computed again from those fields. AwakeFromLoad corrects loaded values
 * and links the texture into a list, which ReleaseAll walks. Binding goes from SetActive, which
 * creates surfaces on demand, to SetActiveTargets, which sets the targets, the viewport and the
 * projection; without a usable texture it ends at the back buffer.
 */
#include "Runtime/Textures/RenderTexture.h"

#include "Runtime/BaseClasses/TransferOverrides.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/Misc/EngineServices.h"
#include "Runtime/Utilities/ColorSpace.h"
#include "Runtime/Utilities/Logging.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace Tarne
{
namespace
{
// Bytes per pixel, indexed by the format number, so the entries must stay in the order of the
// formats: format 2 takes 8 bytes.
constexpr int kFormatBytes[] = {4, 4, 8, 4, 2, 2, 2, 4, 4, 8, 8, 16, 8, 4, 4, 2, 1, 16, 8, 4};
// Bytes per pixel, indexed by the depth format; the first entry is for no depth.
constexpr int kDepthBytes[] = {0, 2, 4};

// Surface flags this class only passes on; their meaning is the device's.
constexpr uint32_t kColorSurfaceFlagBit = 8;
constexpr uint32_t kDepthSurfaceFlagBit = 16;

// Head of a doubly linked list that runs through m_Next and m_Previous. Only Link and Unlink
// change it.
RenderTexture* s_FirstRenderTexture = nullptr;

bool IsPowerOfTwo(int value)
{
    // The sign test has to come first: the smallest int becomes 2147483648 as unsigned, which has
    // a single bit set.
    return value > 0 && std::has_single_bit(static_cast<unsigned>(value));
}

// Capabilities the device record keeps under positional names.
bool SupportsMipmappedRenderTextures(const DeviceCaps& caps)
{
    return caps.generalFlags[3];
}
bool ForbidsDepthTexturesOnTargets(const DeviceCaps& caps)
{
    return caps.renderTextureCodeFlag;
}
bool SupportsDepthRenderTextures(const DeviceCaps& caps)
{
    return caps.hasNativeDepthTexture;
}
bool CanFilterSpecialFormats(const DeviceCaps& caps)
{
    return caps.hasHalfFloatLinear;
}

// Depth and Shadowmap keep their contents in the depth surface where the device samples depth.
bool HasNoColorSurface(int format, const DeviceCaps& caps)
{
    // For these formats GetMemorySize counts no color bytes, and Create gives the texture's main
    // name to the depth surface.
    return (format == kRTFormatShadowMap && caps.hasNativeShadowMap) ||
           (format == kRTFormatDepth && caps.hasNativeDepthTexture);
}

// The back buffer's viewport is the window rectangle in device coordinates: devices that render
// top-down count rows from the top.
void SetWindowViewport(GfxDevice& device)
{
    const Rectf window = GetEngineServices().rendering->GetWindowRect();
    // Rounds to the nearest integer with halves going up, for negative values too: 2.5 gives 3 and
    // -0.5 gives 0.
    const auto round = [](float value) { return static_cast<int>(std::floor(value + 0.5f)); };
    int x = round(window.x);
    int y = round(window.y);
    const int width = std::max(0, round(window.width));
    const int height = std::max(0, round(window.height));
    if (!device.UsesOpenGLTextureCoords() && !device.GetInvertProjection())
        y = std::max(0, round(window.height) - y - height);
    device.SetViewport(x, y, width, height);
}
} // namespace

int GetRenderTextureFormatBytes(int format)
{
    // The format can come from a file, so a number outside the table gives 0 bytes and is never
    // used as an index.
    return format >= 0 && format < int(std::size(kFormatBytes)) ? kFormatBytes[format] : 0;
}

bool RenderTextureFormatNeedsFilteringSupport(int format)
{
    return format == 1 || format == 2 || format == 3 || format == 13 || format == 15;
}

RenderTexture::RenderTexture(MemLabelId memLabel, ObjectCreationMode mode) : Texture(memLabel, mode)
{
    // Reserved up front, so that Create has a name at hand when the depth surface is to be a
    // texture as well.
    m_DepthTexID = GetPlayerGfxDevice().CreateTextureID();
    m_TextureSettings.m_WrapMode = kTexWrapClamp;
}

RenderTexture::~RenderTexture()
{
    // Release comes first: it takes this object out of the device's active slot, which would
    // otherwise keep a dangling pointer, and destroys the surfaces before the depth name is freed.
    Release();
    Unlink();
    if (m_DepthTexID.IsValid())
        GetPlayerGfxDevice().FreeTextureID(m_DepthTexID);
}

void RenderTexture::Reset()
{
    Super::Reset();
    // Set after the base class reset, so that clamping has the last word.
    m_TextureSettings.m_WrapMode = kTexWrapClamp;
}

void RenderTexture::Link()
{
    // A texture can awake more than once; linking it again would corrupt the list.
    if (m_Linked)
        return;
    m_Next = s_FirstRenderTexture;
    if (m_Next != nullptr)
        m_Next->m_Previous = this;
    s_FirstRenderTexture = this;
    m_Linked = true;
}

void RenderTexture::Unlink()
{
    // Null neighbours alone do not show that a texture is unlinked. Without this test, an unlinked
    // one would set the list head to null and lose every other entry.
    if (!m_Linked)
        return;
    if (m_Previous != nullptr)
        m_Previous->m_Next = m_Next;
    else
        s_FirstRenderTexture = m_Next;
    if (m_Next != nullptr)
        m_Next->m_Previous = m_Previous;
    m_Previous = m_Next = nullptr;
    m_Linked = false;
}

void RenderTexture::AwakeFromLoad(int awakeMode)
{
    Super::AwakeFromLoad(awakeMode);
    // Loaded sizes can be zero or negative; the steps below and the texel size rely on sides of at
    // least 1.
    m_Width = std::max(m_Width, 1);
    m_Height = std::max(m_Height, 1);
    m_VolumeDepth = std::max(m_VolumeDepth, 1);
    if (IsDepthFormat(m_ColorFormat))
        m_MipMap = false;
    // Cube faces are square and the width decides: 64 x 32 becomes 64 x 64.
    if (m_Dimension == kTexDimCUBE)
        m_Height = m_Width;
    // Repeat is kept only when both sides are powers of two; a 640 x 480 texture falls back to
    // clamp.
    if ((!IsPowerOfTwo(m_Width) || !IsPowerOfTwo(m_Height)) && m_TextureSettings.m_WrapMode == kTexWrapRepeat)
        m_TextureSettings.m_WrapMode = kTexWrapClamp;
    if (IsDepthFormat(m_ColorFormat))
        m_TextureSettings.m_WrapMode = kTexWrapClamp;
    // Without filtering support for these formats, the texture is sampled with the nearest texel.
    if (RenderTextureFormatNeedsFilteringSupport(m_ColorFormat) && !CanFilterSpecialFormats(GetDeviceCaps()))
        m_TextureSettings.m_FilterMode = kTexFilterNearest;
    Link();
    UpdateTexelSize();
}

int RenderTexture::GetRuntimeMemorySize() const
{
    // Clamped to the range of int: a texture of 3 GB reports 2147483647.
    return static_cast<int>(std::min<int64_t>(GetMemorySize(), std::numeric_limits<int>::max()));
}

bool RenderTexture::IsEnabled()
{
    return GetDeviceCaps().hasRenderToTexture;
}

int64_t RenderTexture::GetMemorySize() const
{
    return GetMemorySize(m_Width, m_Height, m_VolumeDepth, m_ColorFormat, m_DepthFormat, m_Dimension, m_MipMap);
}

int64_t RenderTexture::GetMemorySize(int width, int height, int volumeDepth, int colorFormat, int depthFormat,
                                     int dimension, bool mipMap)
{
    // Sizes come from files: the total saturates instead of wrapping.
    const auto multiply = [](int64_t a, int64_t b) {
        int64_t product = 0;
        return __builtin_mul_overflow(a, b, &product) ? std::numeric_limits<int64_t>::max() : product;
    };
    const auto add = [](int64_t a, int64_t b) {
        int64_t sum = 0;
        return __builtin_add_overflow(a, b, &sum) ? std::numeric_limits<int64_t>::max() : sum;
    };
    const DeviceCaps& caps = GetDeviceCaps();
    // Negative sizes count as 0. With no negative operands, an overflow can only go upwards, so
    // the largest value is the right one to saturate to.
    const int64_t pixels = multiply(std::max(width, 0), std::max(height, 0));
    const int64_t colorBytes = HasNoColorSurface(colorFormat, caps) ? 0 : GetRenderTextureFormatBytes(colorFormat);
    int64_t bytes = multiply(colorBytes, pixels);
    if (dimension == kTexDimCUBE)
        bytes = multiply(bytes, 6);
    else if (dimension == kTexDim3D)
        bytes = multiply(bytes, std::max(volumeDepth, 0));
    // Each mip level has a quarter of the pixels of the one above, so the whole chain adds about a
    // third: 256 x 256 at 4 bytes is 262144, plus 87381.
    if (mipMap && SupportsMipmappedRenderTextures(caps))
        bytes = add(bytes, bytes / 3);
    const int depthBytes = depthFormat >= 0 && depthFormat < int(std::size(kDepthBytes)) ? kDepthBytes[depthFormat] : 0;
    // Depth is counted once, not per face or slice, just as Create asks for a depth surface of one
    // layer. A 256 x 256 cube with 4 bytes of color and 4 of depth takes 1572864 + 262144 =
    // 1835008 bytes.
    return add(bytes, multiply(pixels, depthBytes));
}

void RenderTexture::DestroySurfaces()
{
    GfxDevice& device = GetPlayerGfxDevice();
    if (m_ColorHandle.IsValid())
        device.DestroyRenderSurface(m_ColorHandle);
    if (m_DepthHandle.IsValid())
        device.DestroyRenderSurface(m_DepthHandle);
    // Reset so that a later call cannot destroy the same surface twice.
    m_ColorHandle.Reset();
    m_DepthHandle.Reset();
}

// Destroys existing surfaces before it checks anything, so a failed call on a created texture
// leaves it without surfaces. Failures are logged, except when the device has no render to texture
// at all.
bool RenderTexture::Create()
{
    if (!IsEnabled())
        return false;
    GfxDevice& device = GetPlayerGfxDevice();
    const DeviceCaps& caps = GetDeviceCaps();
    if (IsCreated())
    {
        // Taken off before anything below can change the size, since the amount is computed from
        // the current fields and has to equal what was added.
        device.GetFrameStats().renderTextureBytes -= GetMemorySize();
        DestroySurfaces();
    }

    if (m_Width < 1 || m_Height < 1)
    {
        ErrorAtLine("RenderTexture.Create failed: width & height must be larger than 0", __LINE__, GetInstanceID());
        return false;
    }
    // Stays valid through the shrinking below, because halving a power of two with a floor of 4
    // gives a power of two again.
    const bool powerOfTwo = IsPowerOfTwo(m_Width) && IsPowerOfTwo(m_Height);
    if (m_Dimension == kTexDimCUBE && (!powerOfTwo || m_Width != m_Height))
    {
        ErrorAtLine("RenderTexture.Create failed: cube maps must be power of two and width must match height",
                    __LINE__, GetInstanceID());
        return false;
    }
    if (!device.IsTextureSizeSupported(m_Width, m_Height))
    {
        // Only power-of-two sizes are shrunk to fit; others fail.
        if (!powerOfTwo)
        {
            ErrorAtLine("RenderTexture.Create failed: requested size is too large.", __LINE__, GetInstanceID());
            return false;
        }
        if (caps.maxRenderTextureSize <= 3)
        {
            ErrorAtLine("RenderTexture.Create failed: maxRenderTextureSize is too small", __LINE__, GetInstanceID());
            return false;
        }
        // Bounded: each round halves a side that is above 4, and a limit above 3 takes 4 x 4.
        while (!device.IsTextureSizeSupported(m_Width, m_Height) && (m_Width > 4 || m_Height > 4))
        {
            // Both sides shrink together. With a limit of 2048, 8192 x 4096 becomes 2048 x 1024
            // after two rounds. A side below 4 is raised to 4: 8192 x 2 becomes 4096 x 4 in the
            // first round.
            m_Width = std::max(m_Width / 2, 4);
            m_Height = std::max(m_Height / 2, 4);
        }
    }
    // A depth format from a file may name none the device knows.
    if (!caps.SupportsRenderTextureFormat(m_ColorFormat) || m_DepthFormat < kDepthFormatNone ||
        m_DepthFormat > kDepthFormat24)
    {
        ErrorAtLine("RenderTexture.Create failed: format unsupported.", __LINE__, GetInstanceID());
        return false;
    }
    if (!powerOfTwo && caps.npotRT == kNPOTNone)
    {
        ErrorAtLine("RenderTexture.Create failed: non-power-of-two sizes not supported.", __LINE__, GetInstanceID());
        return false;
    }
    if (m_Dimension == kTexDimCUBE && (!caps.hasRenderToCubemap || !caps.hasCubeTextures || IsDepthFormat(m_ColorFormat)))
    {
        ErrorAtLine("RenderTexture.Create failed: cubemap not supported.", __LINE__, GetInstanceID());
        return false;
    }
    if (m_Dimension == kTexDim3D && (!caps.has3DTextures || !caps.hasRenderTo3D))
    {
        ErrorAtLine("RenderTexture.Create failed: volume texture not supported.", __LINE__, GetInstanceID());
        return false;
    }

    TextureID colorName;
    TextureID depthName;
    // May still be true from an earlier creation.
    m_DepthIsTexture = false;
    if (HasNoColorSurface(m_ColorFormat, caps))
    {
        // The main name is the one materials sample, so it goes to whichever surface holds the
        // contents.
        depthName = m_TexID;
    }
    else
    {
        colorName = m_TexID;
        // Only a 2D texture with a depth buffer gets depth that can be sampled under its own name.
        // In the other cases of this branch the depth name stays empty.
        if (m_Dimension == kTexDim2D && m_DepthFormat != kDepthFormatNone && SupportsDepthRenderTextures(caps) &&
            !ForbidsDepthTexturesOnTargets(caps))
        {
            depthName = m_DepthTexID;
            m_DepthIsTexture = true;
        }
    }

    uint32_t colorFlags = 0;
    if (SupportsMipmappedRenderTextures(caps) && powerOfTwo && m_MipMap)
        colorFlags |= kSurfaceCreateMipmap;
    if (m_SRGB)
        colorFlags |= kSurfaceCreateSRGB;
    if (m_ColorSurfaceFlag)
        colorFlags |= kColorSurfaceFlagBit;
    m_ColorHandle = device.CreateRenderColorSurface(colorName, m_Width, m_Height, m_VolumeDepth,
                                                    TextureDimension(m_Dimension), RenderTextureFormat(m_ColorFormat),
                                                    SurfaceCreateFlags(colorFlags));
    uint32_t depthFlags = 0;
    if (m_DepthSurfaceFlag != 0)
        depthFlags |= kDepthSurfaceFlagBit;
    if (m_ColorFormat == kRTFormatShadowMap)
        depthFlags |= kSurfaceCreateShadowMap;
    // One layer of depth, whatever the volume depth of the color surface.
    m_DepthHandle = device.CreateRenderDepthSurface(depthName, m_Width, m_Height, 1, DepthBufferFormat(m_DepthFormat),
                                                    SurfaceCreateFlags(depthFlags));
    if (!IsCreated())
    {
        m_DepthIsTexture = false;
        ErrorAtLine("RenderTexture.Create failed", __LINE__, GetInstanceID());
        return false;
    }

    // Added only after success and with the final size, which may have been halved above. Release
    // subtracts the same formula.
    device.GetFrameStats().renderTextureBytes += GetMemorySize();
    if (m_DiscardFlag)
    {
        device.SetSurfaceUsage(m_ColorHandle, 2, -4);
        device.SetSurfaceUsage(m_DepthHandle, 2, -4);
    }
    SetColorSpaceNoApply(m_SRGB ? 1 : 0);
    // Applied once the surfaces exist, since the settings are addressed to their texture names.
    // The texel size is then worked out again because the size may have shrunk.
    ApplySettings();
    UpdateTexelSize();
    return true;
}

void RenderTexture::Release()
{
    GfxDevice& device = GetPlayerGfxDevice();
    // Checked before the test for surfaces, so the device lets go of this object even if it has
    // none.
    if (device.GetActiveRenderTexture() == this)
    {
        ErrorAtLine("Releasing render texture that is set to be RenderTexture.active!", __LINE__, GetInstanceID());
        device.SetActiveRenderTexture(nullptr);
    }
    if (!IsCreated())
        return;
    device.GetFrameStats().renderTextureBytes -= GetMemorySize();
    DestroySurfaces();
}

void RenderTexture::ApplySettings()
{
    // Depth contents get no anisotropic filtering. With a sampled depth surface, this covers the
    // color texture as well, since both share one set of settings.
    if (IsDepthFormat(m_ColorFormat) || m_DepthIsTexture)
        m_TextureSettings.m_Aniso = 0;
    m_TextureSettings.Apply(m_TexID, GetDimension(), HasMipMap(), GetActiveSRGB());
    // The depth surface has a name of its own, so it needs the settings separately.
    if (m_DepthIsTexture)
        m_TextureSettings.Apply(m_DepthTexID, GetDimension(), HasMipMap(), GetActiveSRGB());
    NotifyMipBiasChanged();
}

void RenderTexture::UpdateTexelSize()
{
    SetUVScale(1.0f, 1.0f);
    // The setters accept a size of 0. The texel size then keeps its former value instead of being
    // divided by zero; 256 x 128 gives 0.00390625 and 0.0078125.
    if (m_Width != 0 && m_Height != 0)
    {
        m_TexelSizeX = 1.0f / float(m_Width);
        m_TexelSizeY = 1.0f / float(m_Height);
    }
}

// Creates the surfaces on first use. The result is null for a null texture, for a device without
// render to texture and for a failed creation.
RenderTexture* RenderTexture::GetCreated(RenderTexture* texture)
{
    if (texture == nullptr || !IsEnabled())
        return nullptr;
    if (texture->IsCreated() || texture->Create())
        return texture;
    return nullptr;
}

bool RenderTexture::SetActive(RenderTexture* texture, int mipLevel, uint32_t flags)
{
    RenderTexture* created = GetCreated(texture);
    if (created == nullptr)
    {
        // A default handle is invalid and stands for the back buffer. A texture that could not be
        // created ends up here too. The zero size passed along goes unused, as the window supplies
        // the viewport.
        const RenderSurfaceHandle backBuffer;
        return SetActiveTargets(1, &backBuffer, RenderSurfaceHandle(), nullptr, 0, 0, mipLevel, -1, flags);
    }
    return SetActiveTargets(1, &created->m_ColorHandle, created->m_DepthHandle, created, created->m_Width,
                            created->m_Height, mipLevel, -1, flags);
}

// Returns true when the targets changed and false when the same real surfaces were already bound.
// Counts above 4 are cut to 4.
bool RenderTexture::SetActiveTargets(int colorCount, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth,
                                     RenderTexture* texture, int width, int height, int mipLevel, int face,
                                     uint32_t flags)
{
    constexpr int kMaxTargets = 4;
    RenderSurfaceHandle targets[kMaxTargets];
    const int count = std::clamp(colorCount, 0, kMaxTargets);
    if (IsEnabled())
    {
        for (int i = 0; i < count; ++i)
            targets[i] = colors[i];
    }
    else
    {
        // Without render to texture, the color handles stay invalid and depth is dropped, so the
        // call binds the back buffer.
        depth = RenderSurfaceHandle();
    }

    GfxDevice& device = GetPlayerGfxDevice();
    // Read before SetRenderTargets replaces them.
    const RenderSurfaceHandle previousColor = device.GetActiveRenderColorSurface();
    const RenderSurfaceHandle previousDepth = device.GetActiveRenderDepthSurface();
    // Bits 1 and 2 of the flags move down to bits 0 and 1, and bit 3 keeps its place: 14 becomes 3
    // | 8 = 11. The call is made even for unchanged surfaces, as the mip level or face may differ.
    device.SetRenderTargets(count, targets, depth, mipLevel, face, ((flags >> 1) & 3u) | (flags & 8u));
    // With the same surfaces, the viewport and projection stay as they are. An invalid first
    // target never takes this way out, so binding the back buffer always runs the steps below.
    if (targets[0] == previousColor && depth == previousDepth && targets[0].IsValid())
        return false;

    device.SetActiveRenderTexture(texture);
    // Depth alone is enough, as for shadow maps without a color surface.
    const bool surfaceBound = targets[0].IsValid() || depth.IsValid();
    if ((flags & kActiveKeepViewport) == 0)
    {
        if (surfaceBound)
            device.SetViewport(0, 0, width, height);
        else
            SetWindowViewport(device);
    }
    // Both GL ES devices render textures the right way up.
    device.SetInvertProjection(surfaceBound && !device.UsesOpenGLTextureCoords());
    return true;
}

RenderTexture* RenderTexture::GetActive()
{
    return GetPlayerGfxDevice().GetActiveRenderTexture();
}

void RenderTexture::SetSRGBWrite(RenderTexture* texture)
{
    const bool linear = GetActiveColorSpace() == kLinearColorSpace;
    // Null means the back buffer, which gets the conversion whenever the color space is linear; a
    // texture also has to be sRGB itself.
    GetPlayerGfxDevice().SetSRGBWrite(linear && (texture == nullptr || texture->m_SRGB));
}

void RenderTexture::ReleaseAll()
{
    // Unbinds first, so that Release does not report the active texture as an error. Release
    // leaves the list alone, which keeps m_Next valid for the walk.
    SetActive(nullptr);
    for (RenderTexture* texture = s_FirstRenderTexture; texture != nullptr; texture = texture->m_Next)
        texture->Release();
}

void RenderTexture::DiscardContents()
{
    GfxDevice& device = GetPlayerGfxDevice();
    if (m_ColorHandle.IsValid())
        device.DiscardContents(m_ColorHandle);
    if (m_DepthHandle.IsValid())
        device.DiscardContents(m_DepthHandle);
}

void RenderTexture::GrabPixels(int x, int y, int width, int height)
{
    if (GetCreated(this) == nullptr)
        return;
    // A negative origin cuts off the part outside: x = -10 with a width of 100 becomes x = 0 with
    // a width of 90.
    if (x < 0)
    {
        width += x;
        x = 0;
    }
    if (y < 0)
    {
        height += y;
        y = 0;
    }
    width = std::min(width, m_Width);
    height = std::min(height, m_Height);
    GfxDevice& device = GetPlayerGfxDevice();
    device.GrabIntoRenderTexture(m_ColorHandle, m_DepthHandle, x, y, width, height);
    ++device.GetFrameStats().frame.renderTargetChanges;
}

void RenderTexture::SetTexelSizeYSign(bool positive)
{
    if (GetPlayerGfxDevice().UsesOpenGLTextureCoords())
        return;
    // The sign is set from the absolute value, so repeated calls do not toggle it. Devices with
    // OpenGL coordinates need no flip and keep the value they have.
    m_TexelSizeY = positive ? std::fabs(m_TexelSizeY) : -std::fabs(m_TexelSizeY);
}

// Guard for the setters: true means the caller must stop. The line is passed in so that the log
// points at the setter and not at this helper.
bool RenderTexture::RefuseWhenCreated(const char* message, int line) const
{
    if (!IsCreated())
        return false;
    ErrorAtLine(message, line, GetInstanceID());
    return true;
}

void RenderTexture::SetWidth(int width)
{
    if (RefuseWhenCreated("Resizing of render texture that is loaded not supported!", __LINE__))
        return;
    // Stored unchecked; Create is the one that demands at least 1.
    m_Width = width;
    UpdateTexelSize();
}

void RenderTexture::SetHeight(int height)
{
    if (RefuseWhenCreated("Resizing of render texture that is loaded not supported!", __LINE__))
        return;
    m_Height = height;
    UpdateTexelSize();
}

void RenderTexture::SetDepthFormat(int format)
{
    if (RefuseWhenCreated("Setting depth of render texture that is loaded not supported!", __LINE__))
        return;
    m_DepthFormat = format;
}

void RenderTexture::SetColorFormat(int format)
{
    if (RefuseWhenCreated("Changing format of render texture that is loaded not supported!", __LINE__))
        return;
    // The default is replaced by the device's real format right away, since the stored number is
    // used as an index into kFormatBytes.
    if (format == kRTFormatDefault)
        format = GetPlayerGfxDevice().GetDefaultRTFormat();
    m_ColorFormat = format;
    if (IsDepthFormat(format))
        m_TextureSettings.m_Aniso = 0;
}

void RenderTexture::SetDimension(int dimension)
{
    // Comes before the guard, so setting the current dimension again is no error on a created
    // texture.
    if (dimension == m_Dimension)
        return;
    if (RefuseWhenCreated("Setting dimension of already created render texture is not supported!", __LINE__))
        return;
    m_Dimension = dimension;
}

void RenderTexture::SetSRGBReadWrite(bool sRGB)
{
    if (RefuseWhenCreated("Changing srgb mode of render texture that is loaded not supported!", __LINE__))
        return;
    // sRGB is kept only in linear color space and not for the device's default HDR format. The
    // result depends on m_ColorFormat at this moment, so the format has to be set first.
    m_SRGB = sRGB && GetActiveColorSpace() == kLinearColorSpace &&
             m_ColorFormat != GetPlayerGfxDevice().GetDefaultHDRRTFormat();
}

template <class TransferFunction>
void RenderTexture::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // The order of these calls is the order of the stored data. Align follows the two bools, so
    // that the settings start on an aligned position.
    transfer.Transfer(m_Width, "m_Width");
    transfer.Transfer(m_Height, "m_Height");
    transfer.Transfer(m_DepthFormat, "m_DepthFormat");
    transfer.Transfer(m_ColorFormat, "m_ColorFormat");
    transfer.Transfer(m_MipMap, "m_MipMap");
    transfer.Transfer(m_SRGB, "m_SRGB");
    transfer.Align();
    transfer.Transfer(m_TextureSettings, "m_TextureSettings");
}
TARNE_IMPLEMENT_TRANSFERS(RenderTexture)
} // namespace Tarne
