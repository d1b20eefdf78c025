#pragma once
// The one place that knows every enabled light: it keeps the main directional light, computes per
// camera render the lights the camera can see, and per object chooses the lights that affect it,
// ranks them and decides how each is applied: the forward path's main light, pixel lights, four
// vertex lights and the rest folded into spherical harmonics, or the vertex-lit path's device
// lights. Results go into byte buffers the render loops reuse for every object. Main thread only;
// no light may change while the visible lights are computed.

#include "Runtime/Camera/ShadowCullData.h"
#include "Runtime/Utilities/IntrusiveList.h"
#include "Runtime/Utilities/StlAllocator.h"
#include "Runtime/Utilities/Vector3f.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace Tarne
{
class Light;
class LightProbes;
struct VisibleNode;
struct TransformInfo;
struct ColorRGBAf;

// A growable byte buffer that keeps its storage between uses and grows by doubling (to twice the
// needed size when doubling is not enough). Pointers into it live until the next Grow; callers
// that grow it while reading hold offsets. Storage is 8-byte aligned.
class LightByteBuffer
{
public:
    size_t size() const { return m_Size; }
    size_t capacity() const { return m_Words.size() * sizeof(uint64_t); }
    uint8_t* data() { return reinterpret_cast<uint8_t*>(m_Words.data()); }
    const uint8_t* data() const { return reinterpret_cast<const uint8_t*>(m_Words.data()); }
    // Appends bytes (rounded up to 8) and returns the offset of the new space.
    size_t Grow(size_t bytes);
    // Shrinks or grows to size without touching the storage's contents.
    void Resize(size_t size);
    template <class T>
    T* At(size_t offset)
    {
        return reinterpret_cast<T*>(data() + offset);
    }
    template <class T>
    const T* At(size_t offset) const
    {
        return reinterpret_cast<const T*>(data() + offset);
    }

private:
    std::vector<uint64_t> m_Words;
    size_t m_Size = 0;
};

// A light the camera can see. Directional lights have depth -inf, centre 0 and extents +inf.
struct ActiveLight
{
    Light* light;
    bool inShadowRange;
    bool visibleOnScreen;
    float viewDepth;
    Vector3f boundsCenter;
    Vector3f boundsExtents;
};

// A light that affects one object.
struct LightCandidate
{
    Light* light;
    float importance;
    bool visibleOnScreen;
};

// Written by FindForwardLights: this fixed part, then pixelLightCount + vertexLightCount light
// pointers (pixel lights first).
struct ForwardLightBlock
{
    static constexpr int kSHFloats = 27;
    float sh[kSHFloats]; // 9 coefficients × (r, g, b), coefficient-major
    Light* mainLight;
    int32_t pixelLightCount;
    int32_t vertexLightCount;
    float pixelLightFade; // of the last additional pixel light; 1 = no fade
    float vertexLightFade; // of the last vertex light; 1 = no fade

    Light* const* GetLights() const { return reinterpret_cast<Light* const*>(this + 1); }
    Light** GetLights() { return reinterpret_cast<Light**>(this + 1); }
};
static_assert(sizeof(ForwardLightBlock) % alignof(Light*) == 0);

// Light probes belong to the lightmap settings, which install the look-up; without one no object
// is lit by probes.
using LightProbesLookup = const LightProbes* (*)();
void SetLightProbesLookup(LightProbesLookup lookup);

class LightManager
{
public:
    static constexpr float kImportantBonus = 1000.0f;
    static constexpr int kMaxForwardVertexLights = 4;
    static constexpr int kMaxVertexLitLights = 8;
    using ActiveLights = std::vector<ActiveLight, StlAllocator<ActiveLight, kMemRenderer>>;

    LightManager() = default;
    ~LightManager();
    LightManager(const LightManager&) = delete;
    LightManager& operator=(const LightManager&) = delete;

    // Moves the light to the end of the list.
    void AddLight(Light& light);
    void RemoveLight(Light& light);
    void LightChanged(Light& light);
    void LightMoved(Light&) {}
    void RecalculateMainLight();
    Light* GetMainLight() const { return m_MainLight; }
    size_t GetLightCount() const { return m_Lights.size(); }
    const List<Light>& GetLights() const { return m_Lights; }

    void CullLights(const ShadowCullData& data, bool asynchronous);
    void EndRender();
    // Writes each light's screen rectangle.
    void ComputeVisibleLights(const ShadowCullData& data, ActiveLights& out) const;
    const ActiveLights& GetVisibleLights() const { return m_VisibleLights; }
    // Tests (and a render without culling) hand the visible lights in directly.
    ActiveLights& GetVisibleLightsForWriting() { return m_VisibleLights; }
    bool IsRendering() const { return m_Rendering; }
    bool AreVisibleLightsReady() const { return m_VisibleLightsReady; }

    // Appends the LightCandidates of the lights that reach the object, sorted by importance
    // (largest first), and returns their count.
    int GatherObjectLights(const TransformInfo& info, uint32_t layerMask, LightByteBuffer& gather,
                           bool skipAutoBaked) const;
    // Appends one ForwardLightBlock (and its list) to blocks; gather keeps its size.
    void FindForwardLights(const VisibleNode& node, bool lightmapped, bool dualLightmaps, bool vertexLitMode,
                           int pixelLightCount, bool noAdditionalPixelLights, const ColorRGBAf& ambient,
                           LightByteBuffer& blocks, LightByteBuffer& gather) const;
    // Appends an int32 count and count light pointers; gather keeps its size.
    void FindVertexLitLights(const VisibleNode& node, bool lightmapped, LightByteBuffer& lights,
                             LightByteBuffer& gather) const;

private:
    List<Light> m_Lights;
    ActiveLights m_VisibleLights;
    Light* m_MainLight = nullptr;
    float m_MainLightBrightness = 0.0f;
    const ShadowCullData* m_CullData = nullptr;
    bool m_Rendering = false;
    bool m_Asynchronous = false;
    bool m_VisibleLightsReady = false;
};

// Adds the light's spherical-harmonics projection, weighted, to the block.
void AddLightToSH(const VisibleNode& node, const Light& light, ForwardLightBlock& block, float weight);

// The manager, from RenderSettings' class initialisation to its clean-up; null outside.
LightManager* GetLightManagerPtr();
LightManager& GetLightManager();
void CreateLightManager();
void DestroyLightManager();
} // namespace Tarne
