#pragma once
// One pass of a subshader: its fixed render state, its programs, its fixed-function texture stages,
// the vertex channels it draws with and its tags. Passes are shared by subshaders (fallback copies,
// UsePass) through a plain reference count; main thread only.

#include "External/quenbrill/Library/ParserRecords.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDeviceObjects.h"
#include "Runtime/GfxDevice/GfxPropertyValues.h"
#include "Runtime/Shaders/TextureStage.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Tarne
{
struct DeviceBlendState;
struct DeviceDepthState;
struct DeviceRasterState;
struct TextureCombinersHandle;
namespace Quenbrill
{
class PropertySheet;
}
} // namespace Tarne

namespace Tarne::Quenbrill
{
class Program;
using RuntimePropertySheet = Quenbrill::PropertySheet;

constexpr int kProgramKindCount = kParserProgramSlots;

enum LightMode : int
{
    kLightModeAlways = 0,
    kLightModeVertex = 1,
    kLightModeVertexLM = 2,
    kLightModeVertexLMRGBM = 3,
    kLightModeForwardBase = 4,
    kLightModeForwardAdd = 5,
    kLightModePrePassBase = 6,
    kLightModePrePassFinal = 7,
    kLightModeShadowCaster = 8,
    kLightModeShadowCollector = 9,
    kLightModeCount = 10,
};
// Upper-case names of the modes, by number.
const char* GetLightModeName(int mode);

// The scene's fog mode (0 none, 1 linear, 2 exp, 3 exp2), which passes whose own mode is -1 draw
// with. The scene's render settings write it when they apply their fog; 0 until then.
void SetCurrentFogMode(int mode);
int GetCurrentFogMode();

struct ShaderState
{
    ShaderState() = default;
    ShaderState(const ShaderState&) = delete;
    ShaderState& operator=(const ShaderState&) = delete;
    ~ShaderState();

    // Null programs are ignored. An unusable one marks the state unsupported; a usable one is kept
    // (retained) and its source channels returned.
    uint32_t SetProgram(int kind, Program* program);
    // The blend description can be drawn on this device, and no offered program was unusable.
    bool IsBlendSupported() const;

    GfxBlendState blendDescription; // what blendState was made from, for the support test
    DeviceBlendState* blendState = nullptr;
    DeviceDepthState* depthState = nullptr;
    DeviceRasterState* rasterState = nullptr;
    FloatVal alphaRef;
    FloatVal shininess;
    bool lighting = false;
    bool alphaToMask = false;
    VectorVal color{0, 0, 0, 1};
    VectorVal diffuse{0, 0, 0, 1};
    VectorVal ambient{0, 0, 0, 1};
    VectorVal specular{0, 0, 0, 1};
    VectorVal emission{0, 0, 0, 1};
    bool separateSpecular = false;
    FloatVal fogStart{0};
    FloatVal fogEnd{1};
    FloatVal fogDensity{1};
    VectorVal fogColor{0, 0, 0, 0};
    int32_t fogMode = 0; // -1: the scene's
    int32_t colorMaterial = 0;
    Program* programs[kProgramKindCount] = {};
    // Every kind from here on has no program: a fixed-function pass selects no variant at all.
    int32_t programKindEnd = 0;
    bool programUnsupported = false;
};

enum PassKind : int32_t
{
    kPassNormal = 0,
    kPassGrab = 2,
};

class Pass
{
public:
    explicit Pass(PassKind kind) : m_Kind(kind) {}
    Pass(const Pass&) = delete;
    Pass& operator=(const Pass&) = delete;

    void Retain() { ++m_RefCount; }
    // The last release destroys the pass.
    void Release();
    int GetRefCount() const { return m_RefCount; }

    // Releases the programs and deletes the combiner object.
    void ReleaseResources();

    // From the LIGHTMODE tag (VERTEX with lighting, ALWAYS without, when there is none); an unknown
    // value is logged and counts as ALWAYS. Also fills the light-mode flags.
    int GetLightMode();
    uint32_t GetLightModeFlags() const { return m_LightModeFlags; }
    bool IsSupported(const RuntimePropertySheet* properties);
    // Fills the fixed-function channels on first use; the source channels the pass needs.
    uint32_t ComputeChannels(const RuntimePropertySheet* properties);
    // Sets the device up; the channels to draw with, null when nothing was set up.
    const ChannelAssigns* Apply(const RuntimePropertySheet* properties);

    PassKind GetKind() const { return m_Kind; }
    ShaderState& GetState() { return m_State; }
    const ShaderState& GetState() const { return m_State; }
    ChannelAssigns& GetChannels() { return m_Channels; }
    uint32_t extraSourceMask = 0;
    std::string name;
    ShaderTagMap tags;
    int32_t grabTextureName = -1; // -1: the shared _GrabTexture
    int32_t textureStageCount = 0;
    std::unique_ptr<TextureStage[]> textureStages;

private:
    ~Pass();
    void AddTextureCoordinate(ChannelAssigns& channels, int stage, int texGen, bool withNormal);

    ShaderState m_State;
    ChannelAssigns m_Channels;
    bool m_ChannelsComputed = false;
    PassKind m_Kind;
    TextureCombinersHandle* m_Combiners = nullptr;
    int m_RefCount = 1;
    uint32_t m_LightModeFlags = 0;
};
} // namespace Tarne::Quenbrill
