/*
 * Flattens a state record into arrays of 32-bit numbers used as cache keys, and tells when a
 * vertex shader needs the eye-space position. A field that changes the generated text must be in
 * the key of that shader and in the program key; if one is left out, two different states share
 * one shader. Flags are stored as 0 or 1, because the generator just tests them against zero.
 */
#include "Runtime/GfxDevice/opengles20/FixedFunctionStateGLES20.h"

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

#include <cstddef>

namespace Tarne
{
namespace
{
// Signed fields keep their order as unsigned numbers.
constexpr uint32_t Signed(int32_t value) { return uint32_t(value) ^ 0x80000000u; }

template <typename Key>
class KeyWriter
{
public:
    // Zeroing first makes the entries of unused stages equal, so leftovers in them cannot split
    // one state into two keys.
    explicit KeyWriter(Key& key) : m_Key(key) { m_Key.fill(0); }
    void Add(uint32_t value) { m_Key[m_Next++] = value; }
    // Every stage takes `perStage` entries whether in use or not, so the fields after the stages keep
    // one position; stages not in use stay zero.
    template <typename StageWriter>
    void AddStages(const FixedFunctionStateGLES20& state, size_t perStage, StageWriter write)
    {
        const size_t start = m_Next;
        for (int i = 0; i < state.StagesInUse(); ++i)
            write(*this, i);
        // Jumps ahead however many stages were written: in the fragment key the stages start at 2,
        // so alphaFunction lands at 2 + 4 * kFixedFunctionMaxStages.
        m_Next = start + perStage * kFixedFunctionMaxStages;
    }

private:
    Key& m_Key;
    size_t m_Next = 0;
};
} // namespace

// Must return true for each case in which the generated vertex code reads eyePosition; otherwise
// that text uses an undeclared name.
bool FixedFunctionStateGLES20::NeedsEyePosition() const
{
    if (LightsEvaluated() > 0 && directionalOnly == 0)
        return true;
    if (HasFog())
        return true;
    for (int i = 0; i < StagesInUse(); ++i)
        if (texGenModes[i] == kTexGenCubeReflect)
            return true;
    return false;
}

FixedFunctionVertexKey MakeFixedFunctionVertexKey(const FixedFunctionStateGLES20& state)
{
    FixedFunctionVertexKey key;
    KeyWriter writer(key);
    writer.Add(state.lighting != 0);
    writer.Add(state.separateSpecular != 0);
    writer.Add(state.directionalOnly != 0);
    writer.Add(Signed(state.lightCount));
    writer.Add(state.constantColor != 0);
    writer.Add(state.colorMaterialAmbientDiffuse != 0);
    writer.Add(state.colorMaterialEmission != 0);
    writer.Add(Signed(state.fogMode));
    writer.Add(Signed(state.StagesInUse()));
    // Combiner words are left out, so states that differ just in them share a vertex shader.
    writer.AddStages(state, 2, [&state](auto& w, int i) {
        w.Add(state.cubeStage[i] != 0);
        w.Add(Signed(state.texGenModes[i]));
    });
    return key;
}

// Lighting fields are absent because their result arrives in v_color. The texgen mode counts, as
// object texgen changes the varying.
FixedFunctionFragmentKey MakeFixedFunctionFragmentKey(const FixedFunctionStateGLES20& state)
{
    FixedFunctionFragmentKey key;
    KeyWriter writer(key);
    writer.Add(Signed(state.fogMode));
    writer.Add(Signed(state.StagesInUse()));
    writer.AddStages(state, 4, [&state](auto& w, int i) {
        w.Add(state.cubeStage[i] != 0);
        w.Add(Signed(state.texGenModes[i]));
        w.Add(state.colorCombiners[i].bits);
        w.Add(state.alphaCombiners[i].bits);
    });
    writer.Add(state.alphaFunction);
    return key;
}

// Covers the fields of both shader keys, so equal program keys imply equal shaders.
FixedFunctionProgramKey MakeFixedFunctionProgramKey(const FixedFunctionStateGLES20& state)
{
    FixedFunctionProgramKey key;
    KeyWriter writer(key);
    writer.Add(Signed(state.StagesInUse()));
    writer.Add(state.lighting != 0);
    writer.Add(state.separateSpecular != 0);
    writer.Add(state.directionalOnly != 0);
    writer.Add(Signed(state.lightCount));
    writer.Add(Signed(state.fogMode));
    writer.Add(state.alphaFunction);
    writer.Add(state.constantColor != 0);
    writer.Add(state.colorMaterialAmbientDiffuse != 0);
    writer.Add(state.colorMaterialEmission != 0);
    writer.AddStages(state, 4, [&state](auto& w, int i) {
        w.Add(state.colorCombiners[i].bits);
        w.Add(state.alphaCombiners[i].bits);
        w.Add(state.cubeStage[i] != 0);
        w.Add(Signed(state.texGenModes[i]));
    });
    return key;
}
} // namespace Tarne
