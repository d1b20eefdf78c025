#pragma once
// What a fixed-function draw asks of the OpenGL ES 2.0 device, described for the program generator:
// the device fills one record before each draw without a GPU program and looks up (or generates) the
// program that implements exactly that state. The record may hold any values (the fuzzer feeds it
// arbitrary bytes): readers clamp the stage count and treat values outside the ranges below as off.

#include "Runtime/GfxDevice/TextureCombinerWord.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace Tarne
{
constexpr int kFixedFunctionMaxStages = 8;
// The generated vertex shader evaluates at most this many lights.
constexpr int kFixedFunctionMaxLights = 4;

enum FixedFunctionFogMode : int8_t
{
    kFixedFunctionFogNone = 0,
    kFixedFunctionFogLinear = 1,
    kFixedFunctionFogExp = 2,
    kFixedFunctionFogExp2 = 3,
};

struct FixedFunctionStateGLES20
{
    TextureCombinerWord colorCombiners[kFixedFunctionMaxStages];
    TextureCombinerWord alphaCombiners[kFixedFunctionMaxStages];
    uint8_t cubeStage[kFixedFunctionMaxStages] = {}; // stage samples a cube map
    int32_t texGenModes[kFixedFunctionMaxStages] = {}; // TexGenMode (Runtime/GfxDevice/GfxDeviceTypes.h)
    int32_t stageCount = 0;                        // stages in use, 0..8
    uint8_t lighting = 0;
    uint8_t separateSpecular = 1;
    uint8_t directionalOnly = 0;
    // Lights to evaluate. With point or spot lights the device raises it to a multiple of 4, so that
    // one program serves 1 to 4 lights; the generated code evaluates at most four.
    int8_t lightCount = 0;
    int8_t fogMode = kFixedFunctionFogNone; // FixedFunctionFogMode; anything outside 1..3 is no fog
    // CompareFunction of the alpha test in the shader. 0 (Disabled) and 8 (Always) mean no test, 1
    // (Never) discards everything, values above 8 are no test.
    uint8_t alphaFunction = 0;
    uint8_t constantColor = 0; // no per-vertex colour: it comes from "_glesFFColor"
    uint8_t colorMaterialAmbientDiffuse = 0;
    uint8_t colorMaterialEmission = 0;
    uint8_t unused[3] = {}; // makes the tail padding a member, so that equal records are equal bytes

    int StagesInUse() const
    {
        return stageCount < 0 ? 0 : stageCount > kFixedFunctionMaxStages ? kFixedFunctionMaxStages : stageCount;
    }
    bool HasFog() const { return fogMode >= kFixedFunctionFogLinear && fogMode <= kFixedFunctionFogExp2; }
    int LightsEvaluated() const
    {
        if (lighting == 0 || lightCount <= 0)
            return 0;
        return lightCount < kFixedFunctionMaxLights ? lightCount : kFixedFunctionMaxLights;
    }
    // Eye-space position: for point and spot lights, fog distance and cube reflection.
    bool NeedsEyePosition() const;

    // Byte for byte, stages out of use included (stricter than the keys).
    bool operator==(const FixedFunctionStateGLES20& other) const
    {
        return std::memcmp(this, &other, sizeof(*this)) == 0;
    }
};
static_assert(std::has_unique_object_representations_v<FixedFunctionStateGLES20>,
              "the record compares as bytes: it must have no padding");

// Cache keys: the fields each generated object depends on, as unsigned numbers compared in order (flags
// false before true, signed numbers ascending). Stages at and above the stage count hold zero, so records
// that differ only there share a key.
using FixedFunctionVertexKey = std::array<uint32_t, 9 + 2 * kFixedFunctionMaxStages>;
using FixedFunctionFragmentKey = std::array<uint32_t, 3 + 4 * kFixedFunctionMaxStages>;
using FixedFunctionProgramKey = std::array<uint32_t, 10 + 4 * kFixedFunctionMaxStages>;

FixedFunctionVertexKey MakeFixedFunctionVertexKey(const FixedFunctionStateGLES20& state);
FixedFunctionFragmentKey MakeFixedFunctionFragmentKey(const FixedFunctionStateGLES20& state);
FixedFunctionProgramKey MakeFixedFunctionProgramKey(const FixedFunctionStateGLES20& state);
} // namespace Tarne
