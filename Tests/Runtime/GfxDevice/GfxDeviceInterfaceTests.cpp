/*
 * Checks the behaviour that the device base class builds on top of its virtual operations, the
 * installation of the current and real devices, and the null device. Most base-class tests call a
 * public function on a recording device and then compare the arguments that arrived at the
 * overridden operation. Texture ids, device caps, the property resolver, the shell, the active
 * colour space and the installed devices are shared by the whole process. Tests that change them
 * therefore depend on order or put values back for those that follow.
 */
#include "Runtime/GfxDevice/GfxDevice.h"

#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/GfxDeviceShell.h"
#include "Runtime/GfxDevice/NullGfxDevice.h"
#include "Runtime/Utilities/ColorSpace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

namespace Tarne
{
namespace
{
// Records what the base behaviours forward to the device operations.
class RecordingDevice : public NullGfxDevice
{
public:
    // Logs its name besides the value, as does SetNormalizationMode, so that a test can check the
    // order of the two calls.
    void SetWorldMatrix(const Matrix4x4f& matrix) override
    {
        world = matrix;
        calls.push_back("SetWorldMatrix");
    }
    void SetNormalizationMode(int kind, bool isMirrored) override
    {
        scaleKind = kind;
        mirrored = isMirrored;
        calls.push_back("SetNormalizationMode");
    }
    void SetRenderTargetsImpl(int count, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth, int mip,
                              int cubeFace, uint32_t targetFlags) override
    {
        colorCount = count;
        // A null colour array is accepted and recorded as an empty handle; otherwise only the
        // first colour is kept.
        firstColor = colors != nullptr ? colors[0] : RenderSurfaceHandle();
        depthSurface = depth;
        mipLevel = mip;
        face = cubeFace;
        flags = targetFlags;
    }
    void SetMaterial(const ColorRGBAf& a, const ColorRGBAf& d, const ColorRGBAf& s, const ColorRGBAf& e,
                     float shine) override
    {
        material = {a, d, s, e};
        shininess = shine;
    }
    // Keeps the pointer without reading through it, which lets tests pass a null state.
    void ApplyBlendState(const DeviceBlendState* state, float ref) override
    {
        blend = state;
        alphaRef = ref;
    }
    void EnableFog(const GfxFogParams& params) override { fog = params; }

    std::vector<std::string> calls;
    Matrix4x4f world{};
    // -1 is none of the scale kinds the tests expect, so a call that was not forwarded is noticed.
    int scaleKind = -1;
    bool mirrored = false;
    int colorCount = 0;
    RenderSurfaceHandle firstColor, depthSurface;
    int mipLevel = 0, face = 0;
    uint32_t flags = 0;
    std::vector<ColorRGBAf> material;
    float shininess = 0.0f;
    const DeviceBlendState* blend = nullptr;
    float alphaRef = 0.0f;
    GfxFogParams fog;
};

// Before any other test of this process takes one: ids start at 11 and never repeat, also when
// two threads take them at once.
TEST(GfxDeviceInterface, CreateTextureIDStartsAt11AndNeverRepeatsAcrossThreads)
{
    // The two expected values hold only while the process-wide counter is untouched, so a test
    // that takes an id must not run earlier.
    RecordingDevice device;
    EXPECT_EQ(TextureID(11), device.CreateTextureID());
    EXPECT_EQ(TextureID(12), device.CreateTextureID());

    constexpr int kPerThread = 20000;
    std::vector<TextureID> a(kPerThread), b(kPerThread);
    // Each thread writes to its own vector, so the id counter is the only thing they contend for.
    auto take = [&device](std::vector<TextureID>& out) {
        for (TextureID& id : out)
            id = device.CreateTextureID();
    };
    // std::thread copies its arguments; std::ref makes it fill the vector of this test instead.
    std::thread first(take, std::ref(a));
    std::thread second(take, std::ref(b));
    // Both threads must have finished before their vectors are read.
    first.join();
    second.join();

    std::vector<TextureID> all = a;
    all.insert(all.end(), b.begin(), b.end());
    // After sorting, a repeated id would sit next to its twin. With no twins among 40000 ids, a
    // first id of 13 and a last of 12 + 40000 = 40012 also prove that no id was skipped.
    std::sort(all.begin(), all.end());
    EXPECT_TRUE(std::adjacent_find(all.begin(), all.end()) == all.end());
    EXPECT_EQ(TextureID(13), all.front());
    EXPECT_EQ(TextureID(12 + 2 * kPerThread), all.back());
}

TEST(GfxDeviceInterface, SetWorldMatrixAndTypeSplitsScaleKindAndMirroring)
{
    struct Case
    {
        uint32_t type;
        int scaleKind;
        bool mirrored;
    };
    // The low two bits are the scale kind and the bit of value 4 is mirroring: 6 = 4 + 2 gives
    // kind 2 mirrored, 7 = 4 + 3 gives kind 3 mirrored.
    const Case cases[] = {{0, 0, false}, {1, 1, false}, {2, 2, false}, {4, 0, true}, {6, 2, true}, {7, 3, true}};
    for (const Case& c : cases)
    {
        RecordingDevice device;
        Matrix4x4f m;
        m.SetIdentity();
        // A translation tells this matrix from both an identity and the zeroed member of the
        // recorder.
        m.Get(0, 3) = 5.0f;
        device.SetWorldMatrixAndType(m, c.type);
        EXPECT_EQ(c.scaleKind, device.scaleKind) << c.type;
        EXPECT_EQ(c.mirrored, device.mirrored) << c.type;
        EXPECT_EQ(5.0f, device.world.Get(0, 3)) << c.type;
        // The world matrix is set before the mode that depends on it.
        EXPECT_EQ((std::vector<std::string>{"SetWorldMatrix", "SetNormalizationMode"}), device.calls);
    }
}

TEST(GfxDeviceInterface, SetInverseScaleOverwritesTheWholeScaleVector)
{
    RecordingDevice device;
    // Starts with four non-zero values, so that components left over from an earlier scale would
    // show; the inverse scale goes to w and the rest must become zero.
    device.GetBuiltinParamValues().instanceScale = Vector4f(1.0f, 2.0f, 3.0f, 4.0f);
    device.SetInverseScale(0.5f);
    EXPECT_EQ(Vector4f(0.0f, 0.0f, 0.0f, 0.5f), device.GetBuiltinParamValues().instanceScale);
}

TEST(GfxDeviceInterface, IsTextureSizeSupportedUpToTheCapsLimitOnBothSides)
{
    // This is a reference to the shared caps, hence the saved limit. The checks use EXPECT, which
    // continues after a failure, so the restoring line is still reached.
    DeviceCaps& caps = GetDeviceCaps();
    const int saved = caps.maxRenderTextureSize;
    caps.maxRenderTextureSize = 1024;
    RecordingDevice device;
    // The limit itself is allowed, and each side is then exceeded alone by one to show that both
    // are compared.
    EXPECT_TRUE(device.IsTextureSizeSupported(1024, 1024));
    EXPECT_TRUE(device.IsTextureSizeSupported(1, 1024));
    EXPECT_FALSE(device.IsTextureSizeSupported(1025, 1024));
    EXPECT_FALSE(device.IsTextureSizeSupported(1024, 1025));
    caps.maxRenderTextureSize = saved;
}

TEST(GfxDeviceInterface, SetRenderTargetsPassesEveryArgumentThroughUnchanged)
{
    RecordingDevice device;
    // Made-up addresses that serve as identities: they are compared but do not point to surfaces,
    // so nothing on this path may dereference them.
    RenderSurfaceBase* color = reinterpret_cast<RenderSurfaceBase*>(0x10);
    RenderSurfaceBase* depth = reinterpret_cast<RenderSurfaceBase*>(0x20);
    const RenderSurfaceHandle colors[] = {RenderSurfaceHandle(color)};
    // Mip 3, face 5 and flags 0x11 all differ, so swapped arguments cannot go unnoticed.
    device.SetRenderTargets(1, colors, RenderSurfaceHandle(depth), 3, 5, 0x11u);
    EXPECT_EQ(1, device.colorCount);
    EXPECT_EQ(color, device.firstColor.object);
    EXPECT_EQ(depth, device.depthSurface.object);
    EXPECT_EQ(3, device.mipLevel);
    EXPECT_EQ(5, device.face);
    EXPECT_EQ(0x11u, device.flags);
}

// A resolver that answers references by their name id, so that the test sees which values were
// resolved and that the sheet reached it.
const Quenbrill::PropertySheet* s_SeenSheet = nullptr;
// A reference answers 100 plus its name, for example name 3 gives 103, which no literal in the
// tests equals.
float ByNameFloat(const FloatVal& v, const Quenbrill::PropertySheet* sheet)
{
    s_SeenSheet = sheet;
    return v.IsLiteral() ? v.value : 100.0f + static_cast<float>(v.name);
}
// A vector that is itself named gives (name, 0, 0, 1). Otherwise each component is resolved
// separately, because a vector without a name can still contain named components.
Vector4f ByNameVector(const VectorVal& v, const Quenbrill::PropertySheet* sheet)
{
    s_SeenSheet = sheet;
    if (!v.IsLiteral())
        return Vector4f(static_cast<float>(v.name), 0.0f, 0.0f, 1.0f);
    return Vector4f(ByNameFloat(v.components[0], sheet), ByNameFloat(v.components[1], sheet),
                    ByNameFloat(v.components[2], sheet), ByNameFloat(v.components[3], sheet));
}

TEST(GfxDeviceInterface, WithPropertiesFormsResolveThroughTheInstalledResolver)
{
    RecordingDevice device;
    // Literals without a resolver.
    device.SetMaterialWithProperties({1, 2, 3, 4}, {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, FloatVal(0.25f),
                                     nullptr);
    EXPECT_EQ(ColorRGBAf(1, 2, 3, 4), device.material[0]);
    EXPECT_EQ(0.25f, device.shininess);

    // Installed by address while being a local, so it has to be uninstalled before this test
    // returns.
    const GfxPropertyResolver resolver{&ByNameFloat, &ByNameVector};
    SetGfxPropertyResolver(&resolver);
    // The sheet is a marker address that is passed along and compared, not read.
    const auto* sheet = reinterpret_cast<const Quenbrill::PropertySheet*>(0x40);
    VectorVal named;
    named.name = 7;
    // Only component 1 is a reference, with name 2, so the result mixes literals with 102.
    VectorVal mixed(0.5f, 0.5f, 0.5f, 1.0f);
    mixed.components[1].name = 2;
    // Covers the three forms in one call: a named vector, a vector with one named component and a
    // named float.
    device.SetMaterialWithProperties(named, mixed, {0, 0, 0, 1}, {0, 0, 0, 1}, FloatVal(0.0f, 3), sheet);
    EXPECT_EQ(ColorRGBAf(7, 0, 0, 1), device.material[0]);
    EXPECT_EQ(ColorRGBAf(0.5f, 102.0f, 0.5f, 1.0f), device.material[1]);
    EXPECT_EQ(103.0f, device.shininess);
    EXPECT_EQ(sheet, s_SeenSheet);

    device.SetBlendStateWithProperties(nullptr, FloatVal(0.0f, 1), sheet);
    EXPECT_EQ(101.0f, device.alphaRef);

    // End is the named float here, 100 + 4, while start and density are literals, so fields mixed
    // up on the way into the parameters would be visible.
    device.EnableFogWithProperties(kFogExp2, FloatVal(1.0f), FloatVal(0.0f, 4), FloatVal(0.125f), named, sheet);
    EXPECT_EQ(kFogExp2, device.fog.mode);
    EXPECT_EQ(1.0f, device.fog.start);
    EXPECT_EQ(104.0f, device.fog.end);
    EXPECT_EQ(0.125f, device.fog.density);
    EXPECT_EQ(Vector4f(7, 0, 0, 1), device.fog.color);

    // With the resolver gone, a named value falls back to the literal stored beside the name: 0.5
    // and not 101.
    SetGfxPropertyResolver(nullptr);
    device.SetBlendStateWithProperties(nullptr, FloatVal(0.5f, 1), sheet);
    EXPECT_EQ(0.5f, device.alphaRef);
}

TEST(GfxDeviceInterface, RealDeviceFallsBackToTheCurrentOneAndDestroyedDevicesAreForgotten)
{
    {
        // The inner scope ends the lifetime of both devices, the real one first, so that the
        // checks after it see what destruction leaves behind.
        RecordingDevice current;
        SetGfxDevice(&current);
        EXPECT_TRUE(IsGfxDevice());
        // No real device has been set yet, so the query answers with the current one.
        EXPECT_EQ(&current, &GetRealGfxDevice());
        RecordingDevice real;
        SetRealGfxDevice(&real);
        EXPECT_EQ(&real, &GetRealGfxDevice());
        // Setting the real device leaves the current one in place; the two are separate slots.
        EXPECT_EQ(&current, &GetGfxDevice());
    }
    // Destroying the device was enough to clear the slot; nothing here called
    // SetGfxDevice(nullptr).
    EXPECT_FALSE(IsGfxDevice());
    EXPECT_EQ(nullptr, GetGfxDevicePtr());
}

TEST(GfxDeviceInterface, InitializeGfxDeviceInstallsTheCreatedDeviceAndValidatesTheColorSpace)
{
    // A missing creation callback and one that returns null both fail and leave no device
    // installed.
    EXPECT_FALSE(InitializeGfxDevice({}));
    EXPECT_FALSE(InitializeGfxDevice({.createDevice = [] { return static_cast<GfxDevice*>(nullptr); }}));
    EXPECT_FALSE(IsGfxDevice());

    DeviceCaps& caps = GetDeviceCaps();
    const bool savedSRGB = caps.hasSRGBReadWrite;
    // The project asks for colour space 1. With sRGB support that becomes linear; without it, the
    // request falls back to gamma.
    const GfxDeviceStartup linearProject{.createDevice = []() -> GfxDevice* { return new NullGfxDevice(); },
                                         .getSettingsColorSpace = [] { return 1; }};
    struct Case
    {
        bool srgb;
        int expected;
    };
    for (const Case c : {Case{false, kGammaColorSpace}, Case{true, kLinearColorSpace}})
    {
        caps.hasSRGBReadWrite = c.srgb;
        // Reset in each round, so that the value checked below was set by this initialization and
        // not by the round before.
        SetActiveColorSpace(kUninitializedColorSpace);
        ASSERT_TRUE(InitializeGfxDevice(linearProject));
        EXPECT_TRUE(IsGfxDevice());
        EXPECT_EQ(c.expected, GetActiveColorSpace()) << c.srgb;
        // Initialization installed a device created with new; releasing it clears the slot for the
        // next round.
        ReleaseGfxDevice();
        EXPECT_FALSE(IsGfxDevice());
    }
    // Without player settings the colour space is left alone.
    SetActiveColorSpace(kUninitializedColorSpace);
    ASSERT_TRUE(InitializeGfxDevice({.createDevice = []() -> GfxDevice* { return new NullGfxDevice(); },
                                     .getSettingsColorSpace = [] { return -1; }}));
    EXPECT_EQ(kUninitializedColorSpace, GetActiveColorSpace());
    ReleaseGfxDevice();
    caps.hasSRGBReadWrite = savedSRGB;
}

TEST(GfxDeviceInterface, NullDeviceSharesStateObjectsKeepsTheFrameBracketAndPresentsThroughTheShell)
{
    NullGfxDevice device;
    GfxDepthState lessEqual;
    GfxDepthState never = lessEqual;
    never.depthFunc = kFuncNever;
    // State objects are shared by content: an equal description returns the same pointer and a
    // different depth function another one, which keeps its own description.
    DeviceDepthState* a = device.CreateDepthState(lessEqual);
    EXPECT_EQ(a, device.CreateDepthState(lessEqual));
    EXPECT_NE(a, device.CreateDepthState(never));
    EXPECT_EQ(kFuncNever, device.CreateDepthState(never)->sourceState.depthFunc);

    EXPECT_FALSE(device.IsInsideFrame());
    device.BeginFrame();
    EXPECT_TRUE(device.IsInsideFrame());
    device.EndFrame();
    EXPECT_FALSE(device.IsInsideFrame());

    // Static, so that the lambda can count without a capture.
    static int presents = 0;
    SetGfxDeviceShell({.presentFrame = [] { ++presents; }});
    device.PresentFrame();
    EXPECT_EQ(1, presents);
    // An empty shell removes the callback again, so later tests do not reach this counter.
    SetGfxDeviceShell({});

    // Absent: nothing is created, nothing read back, no chunk lent.
    EXPECT_EQ(nullptr, device.CreateVBO());
    EXPECT_FALSE(device.CaptureScreenshot(0, 0, 1, 1, nullptr));
    // Start as non-null so that the checks below prove that a refused chunk also clears both
    // output pointers.
    void* vertices = reinterpret_cast<void*>(1);
    void* indices = reinterpret_cast<void*>(1);
    EXPECT_FALSE(device.GetDynamicVBO().GetChunk(1, 4, 6, kDrawIndexedTriangles, &vertices, &indices));
    EXPECT_EQ(nullptr, vertices);
    EXPECT_EQ(nullptr, indices);
    EXPECT_TRUE(device.IsPresentImmediate());
    EXPECT_TRUE(device.IsValid());
}
} // namespace
} // namespace Tarne
