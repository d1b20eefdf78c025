/*
 * Implements the parts of a graphics device that need no particular rendering API, and keeps the
 * process-wide device pointers. The calls that take a property sheet resolve their values against
 * it and pass plain numbers to the ordinary setters. Start-up releases the previous device,
 * creates the new one, makes it current and then settles the colour space. The current, real and
 * owned devices are separate pointers, and only the owned one is deleted here.
 */
#include "Runtime/GfxDevice/GfxDevice.h"

#include "Runtime/GfxDevice/GfxDeviceBatching.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/Utilities/ColorSpace.h"

#include <atomic>
#include <limits>

namespace Tarne
{
namespace
{
GfxDevice* s_GfxDevice = nullptr;
// May stay null; GetRealGfxDevice and CreateGpuProgram then turn to the current device.
GfxDevice* s_RealGfxDevice = nullptr;
GfxDevice* s_OwnedGfxDevice = nullptr; // made by InitializeGfxDevice

// Texture ids below 11 are never handed out.
std::atomic<int32_t> s_TextureIDCounter{10};

ColorRGBAf ToColor(const Vector4f& v)
{
    return ColorRGBAf(v.x, v.y, v.z, v.w);
}
} // namespace

namespace
{
// These exist for their addresses: s_NoRecord points at them, so its pointers are neither null nor
// equal to those of a state object made by a device.
const DeviceBlendState s_NoBlend{};
const DeviceDepthState s_NoDepth{};
const DeviceRasterState s_NoRaster{};
} // namespace

// NaN compares unequal to every number, itself included, so an equality test against this record's
// float always finds a difference.
const AppliedStateObjects GfxDevice::s_NoRecord{&s_NoBlend, &s_NoDepth, &s_NoRaster,
                                                std::numeric_limits<float>::quiet_NaN()};

GfxDevice::GfxDevice() = default;

GfxDevice::~GfxDevice()
{
    // A derived device's destructor has already run at this point, so the release can rely only on
    // what the base class still holds.
    ReleaseBatchingResources();
    // Each pointer is cleared only if it names this device, so destroying one device leaves
    // another installed one in place.
    if (s_GfxDevice == this)
        s_GfxDevice = nullptr;
    if (s_RealGfxDevice == this)
        s_RealGfxDevice = nullptr;
}

void GfxDevice::SetBlendStateWithProperties(const DeviceBlendState* state, const FloatVal& alphaRef,
                                            const Quenbrill::PropertySheet* properties)
{
    SetBlendState(state, ResolveFloatVal(alphaRef, properties));
}

void GfxDevice::SetWorldMatrixAndType(const Matrix4x4f& matrix, uint32_t transformType)
{
    SetWorldMatrix(matrix);
    // Bits 0 and 1 hold the mode and bit 2 the flag: a transformType of 6 (binary 110) gives mode
    // 2 and true.
    SetNormalizationMode(static_cast<int>(transformType & 3), ((transformType >> 2) & 1) != 0);
}

void GfxDevice::SetInverseScale(float scale)
{
    m_BuiltinParamValues.instanceScale = Vector4f(0.0f, 0.0f, 0.0f, scale);
}

void GfxDevice::SetMaterialWithProperties(const VectorVal& ambient, const VectorVal& diffuse,
                                          const VectorVal& specular, const VectorVal& emissive,
                                          const FloatVal& shininess, const Quenbrill::PropertySheet* properties)
{
    SetMaterial(ToColor(ResolveVectorVal(ambient, properties)), ToColor(ResolveVectorVal(diffuse, properties)),
                ToColor(ResolveVectorVal(specular, properties)), ToColor(ResolveVectorVal(emissive, properties)),
                ResolveFloatVal(shininess, properties));
}

void GfxDevice::SetColorWithProperties(const VectorVal& color, const Quenbrill::PropertySheet* properties)
{
    SetColor(ToColor(ResolveVectorVal(color, properties)));
}

GpuProgram* GfxDevice::CreateGpuProgram(SubProgram& owner, const std::string& source, ShaderErrors& errors)
{
    // A device that is not (yet) current still answers for its own renderer.
    const GfxDevice* real = s_RealGfxDevice != nullptr ? s_RealGfxDevice : s_GfxDevice;
    if (real == nullptr)
        real = this;
    return CreateGpuProgramFromString(source, errors, real->GetRenderer(), &owner);
}

void GfxDevice::EnableFogWithProperties(FogMode mode, const FloatVal& start, const FloatVal& end,
                                        const FloatVal& density, const VectorVal& color,
                                        const Quenbrill::PropertySheet* properties)
{
    GfxFogParams fog;
    fog.mode = mode;
    fog.color = ResolveVectorVal(color, properties);
    fog.start = ResolveFloatVal(start, properties);
    fog.end = ResolveFloatVal(end, properties);
    fog.density = ResolveFloatVal(density, properties);
    EnableFog(fog);
}

void GfxDevice::AddBatchingStats(int triangles, int vertices, int batchedDraws)
{
    m_Stats.AddBatch(triangles, vertices, batchedDraws);
}

void GfxDevice::SetRenderTargets(int colorCount, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth,
                                 int mipLevel, int face, uint32_t flags)
{
    SetRenderTargetsImpl(colorCount, colors, depth, mipLevel, face, flags);
}

bool GfxDevice::IsTextureSizeSupported(int width, int height) const
{
    // Only the upper limit is tested, each side on its own; a side equal to the limit passes.
    const int limit = GetDeviceCaps().maxRenderTextureSize;
    return width <= limit && height <= limit;
}

// The counter starts at 10 and fetch_add returns the value before the addition, so the first id is
// 10 + 1 = 11. FreeTextureID does nothing in this class, so freed ids are not collected for reuse.
TextureID GfxDevice::CreateTextureID()
{
    // Sequentially consistent: a texture loading thread's id is visible before it uses it.
    return TextureID(s_TextureIDCounter.fetch_add(1, std::memory_order_seq_cst) + 1);
}

void GfxDevice::FreeTextureID(TextureID)
{
}

bool GfxDevice::HandleInvalidState()
{
    return true;
}

// Fences are inert in this class: InsertFence and GetNextFence both give 0 and WaitOnFence returns
// at once, so waiting on one does not block.
int GfxDevice::InsertFence()
{
    return 0;
}

int GfxDevice::GetNextFence()
{
    return 0;
}

void GfxDevice::WaitOnFence(int)
{
}

void GfxDevice::ResetFrameStats()
{
    m_Stats.ResetFrameCounters();
}

void GfxDevice::BeginStatsTiming()
{
    m_Stats.BeginTiming();
}

void GfxDevice::EndStatsTiming()
{
    m_Stats.EndTiming();
}

// There is a single slot: a second save before the restore overwrites the first, so save and
// restore pairs cannot be nested.
void GfxDevice::SaveStats()
{
    m_SavedStats.CopyFrameFrom(m_Stats);
}

void GfxDevice::RestoreStats()
{
    m_Stats.CopyFrameFrom(m_SavedStats);
}

RenderTextureFormat GfxDevice::GetDefaultRTFormat() const
{
    return kRTFormatARGB32;
}

RenderTextureFormat GfxDevice::GetDefaultHDRRTFormat() const
{
    return kRTFormatARGBHalf;
}

// Ignores the requested format; in this class every format maps to ARGB32.
RenderTextureFormat GfxDevice::MapRTFormat(RenderTextureFormat) const
{
    return kRTFormatARGB32;
}

void GfxDevice::InvalidateTextureCombiners()
{
}

// Dereferences without a test, so a device must be installed; ask IsGfxDevice or GetGfxDevicePtr
// when that is not certain.
GfxDevice& GetGfxDevice()
{
    return *s_GfxDevice;
}

GfxDevice* GetGfxDevicePtr()
{
    return s_GfxDevice;
}

bool IsGfxDevice()
{
    return s_GfxDevice != nullptr;
}

// Only swaps the pointer. The former device is not freed, and the new one is not taken into
// ownership.
void SetGfxDevice(GfxDevice* device)
{
    s_GfxDevice = device;
}

GfxDevice& GetRealGfxDevice()
{
    // One of the two pointers must be set, as the fallback is dereferenced untested.
    return s_RealGfxDevice != nullptr ? *s_RealGfxDevice : *s_GfxDevice;
}

void SetRealGfxDevice(GfxDevice* device)
{
    s_RealGfxDevice = device;
}

bool InitializeGfxDevice(const GfxDeviceStartup& startup)
{
    // A second start-up (a relaunch in process) replaces the first device rather than leaking it.
    ReleaseGfxDevice();
    // A missing factory and one that returns null fail alike. The earlier owned device is already
    // gone by then, so a failed start leaves none behind.
    GfxDevice* device = startup.createDevice != nullptr ? startup.createDevice() : nullptr;
    if (device == nullptr)
        return false;
    s_OwnedGfxDevice = device;
    SetGfxDevice(device);
    if (startup.getSettingsColorSpace != nullptr)
    {
        const int settings = startup.getSettingsColorSpace();
        // A negative setting leaves the active colour space as it was. Any other is honoured only
        // if the caps have hasSRGBReadWrite; without it, gamma is used whatever was asked for.
        if (settings >= 0)
            SetActiveColorSpace(GetDeviceCaps().hasSRGBReadWrite ? settings : kGammaColorSpace);
    }
    return true;
}

void ReleaseGfxDevice()
{
    GfxDevice* device = s_OwnedGfxDevice;
    // Cleared before the delete, so a repeated call finds null and deletes nothing.
    s_OwnedGfxDevice = nullptr;
    // Uninstalled before the delete, so nothing that runs during destruction reaches the dying
    // device through GetGfxDevicePtr. A different device that was made current meanwhile stays.
    if (s_GfxDevice == device)
        SetGfxDevice(nullptr);
    delete device;
}
namespace
{
// A plain switch, off at start and not a counter: one disable undoes any number of enables.
bool s_CombinerReuse = false;
} // namespace

void EnableCombinerReuse()
{
    s_CombinerReuse = true;
}

void DisableCombinerReuse()
{
    s_CombinerReuse = false;
}

bool IsCombinerReuseEnabled()
{
    return s_CombinerReuse;
}
} // namespace Tarne
