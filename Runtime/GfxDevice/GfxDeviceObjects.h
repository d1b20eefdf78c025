#pragma once
// Render state descriptions and the device state objects made from them.
//
// A caller fills a description once, asks the device for its state object (GfxDevice::Create*State)
// and keeps the pointer. Equal descriptions always give the same object, so "same pointer as last
// time" is the cheap nothing-to-do test of the set operations. Objects live as long as the device.
//
// The enumeration numbers are a contract: shader pass state and serialised materials store them.

#include <cstdint>
#include <tuple>

namespace Tarne
{
enum CompareFunction : int32_t
{
    kFuncDisabled = 0, // depth/alpha test off
    kFuncNever = 1,
    kFuncLess = 2,
    kFuncEqual = 3,
    kFuncLEqual = 4,
    kFuncGreater = 5,
    kFuncNotEqual = 6,
    kFuncGEqual = 7,
    kFuncAlways = 8,
    kFuncCount
};

enum BlendMode : int32_t
{
    kBlendZero = 0,
    kBlendOne = 1,
    kBlendDstColor = 2,
    kBlendSrcColor = 3,
    kBlendOneMinusDstColor = 4,
    kBlendSrcAlpha = 5,
    kBlendOneMinusSrcColor = 6,
    kBlendDstAlpha = 7,
    kBlendOneMinusDstAlpha = 8,
    kBlendSrcAlphaSaturate = 9,
    kBlendOneMinusSrcAlpha = 10,
    kBlendCount
};

enum BlendOp : int32_t
{
    kBlendOpAdd = 0,
    kBlendOpSub = 1,
    kBlendOpRevSub = 2,
    kBlendOpMin = 3,
    kBlendOpMax = 4,
    kBlendOpCount
};

enum StencilOp : int32_t
{
    kStencilOpKeep = 0,
    kStencilOpZero = 1,
    kStencilOpReplace = 2,
    kStencilOpIncrSat = 3,
    kStencilOpDecrSat = 4,
    kStencilOpInvert = 5,
    kStencilOpIncrWrap = 6,
    kStencilOpDecrWrap = 7,
    kStencilOpCount
};

enum CullMode : int32_t
{
    kCullOff = 0,
    kCullFront = 1,
    kCullBack = 2,
    kCullCount
};

// Colour write mask bits.
enum ColorWriteMask : int32_t
{
    kColorWriteA = 1,
    kColorWriteB = 2,
    kColorWriteG = 4,
    kColorWriteR = 8,
    kColorWriteAll = 15,
};

// Nine 32-bit words.
struct GfxBlendState
{
    BlendMode srcBlend = kBlendOne;
    BlendMode dstBlend = kBlendZero;
    BlendMode srcBlendAlpha = kBlendOne;
    BlendMode dstBlendAlpha = kBlendZero;
    BlendOp blendOp = kBlendOpAdd;
    BlendOp blendOpAlpha = kBlendOpAdd;
    int32_t renderTargetWriteMask = kColorWriteAll;
    CompareFunction alphaTest = kFuncDisabled; // Disabled = no alpha test
    // Carried and compared, not interpreted by the OpenGL ES 2.0 device.
    int32_t alphaToMask = 0;

    auto Tie() const
    {
        return std::tie(srcBlend, dstBlend, srcBlendAlpha, dstBlendAlpha, blendOp, blendOpAlpha,
                        renderTargetWriteMask, alphaTest, alphaToMask);
    }
};

struct GfxDepthState
{
    bool depthWrite = true;
    CompareFunction depthFunc = kFuncLEqual;

    auto Tie() const { return std::tie(depthWrite, depthFunc); }
};

struct GfxStencilFaceState
{
    CompareFunction func = kFuncAlways;
    // In the order glStencilOp takes them.
    StencilOp failOp = kStencilOpKeep;
    StencilOp zFailOp = kStencilOpKeep;
    StencilOp passOp = kStencilOpKeep;

    auto Tie() const { return std::tie(func, failOp, zFailOp, passOp); }
};

struct GfxStencilState
{
    bool stencilEnable = false;
    uint8_t readMask = 0xFF;
    uint8_t writeMask = 0xFF;
    GfxStencilFaceState front;
    GfxStencilFaceState back;

    auto Tie() const
    {
        return std::tuple_cat(std::tie(stencilEnable, readMask, writeMask), front.Tie(), back.Tie());
    }
};

struct GfxRasterState
{
    CullMode cullMode = kCullBack;
    int32_t depthBias = 0;        // converted to float units for glPolygonOffset
    float slopeScaledDepthBias = 0.0f;

    auto Tie() const { return std::tie(cullMode, depthBias, slopeScaledDepthBias); }
};

// Equal exactly when every field is equal: the state maps are keyed by the whole description.
#define TARNE_STATE_DESC_COMPARISONS(T)                                                            \
    inline bool operator==(const T& a, const T& b) { return a.Tie() == b.Tie(); }                  \
    inline bool operator!=(const T& a, const T& b) { return a.Tie() != b.Tie(); }                  \
    inline bool operator<(const T& a, const T& b) { return a.Tie() < b.Tie(); }
TARNE_STATE_DESC_COMPARISONS(GfxBlendState)
TARNE_STATE_DESC_COMPARISONS(GfxDepthState)
TARNE_STATE_DESC_COMPARISONS(GfxStencilState)
TARNE_STATE_DESC_COMPARISONS(GfxRasterState)
#undef TARNE_STATE_DESC_COMPARISONS

// Device state objects. GL enums are stored as plain unsigned ints so this header needs no GL header.
struct DeviceBlendState
{
    GfxBlendState sourceState;
};

// The depth function of a DeviceDepthState whose test is off (GL_NONE: no GL compare function).
constexpr uint32_t kDepthTestOff = 0;

struct DeviceDepthState
{
    GfxDepthState sourceState;
    // GL compare function, or kDepthTestOff for Disabled. Never keeps the test on and passes nothing.
    uint32_t depthFunc = 0;
};

struct DeviceStencilState
{
    GfxStencilState sourceState;
    uint32_t stencilFuncFront = 0;
    uint32_t stencilFailOpFront = 0;
    uint32_t depthFailOpFront = 0;
    uint32_t depthPassOpFront = 0;
    uint32_t stencilFuncBack = 0;
    uint32_t stencilFailOpBack = 0;
    uint32_t depthFailOpBack = 0;
    uint32_t depthPassOpBack = 0;
};

struct DeviceRasterState
{
    GfxRasterState sourceState;
};

// The blend, depth and raster objects a device last applied, with the alpha reference its blend
// went with. GfxDevice compares a set call with this record inline, so that setting an unchanged
// object (every draw sets all three) costs a compare and no call into the device.
struct AppliedStateObjects
{
    const DeviceBlendState* currentBlend = nullptr;
    const DeviceDepthState* currentDepth = nullptr;
    const DeviceRasterState* currentRaster = nullptr;
    float alphaValue = -1.0f; // the alpha test's reference
};
} // namespace Tarne
