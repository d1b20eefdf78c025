#pragma once
// Lens flares: one source record per flare-casting light and, per camera with an enabled flare
// layer, one fade value per source. Each frame of a camera the pass tests every source for
// visibility (on screen, not hidden behind colliders), fades it and draws the visible ones as
// screen-facing quads in camera space. Main thread only, inside camera rendering.

#include "Runtime/BaseClasses/Behaviour.h"
#include "Runtime/Camera/LensEffectMaterial.h"
#include "Runtime/Utilities/ColorRGBA32.h"
#include "Runtime/Utilities/ColorRGBAf.h"
#include "Runtime/Utilities/Vector2f.h"
#include "Runtime/Utilities/Vector3f.h"

#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

namespace Tarne
{
class Camera;
class Flare;

struct FlareSource
{
    ColorRGBAf color = ColorRGBAf(0, 0, 0, 0);
    Vector3f position = Vector3f(0, 0, 0); // the direction the light travels for a directional source
    int flareInstanceID = 0;
    uint32_t layers = 0xFFFFFFFFu; // 1 << the light's layer
    uint32_t ignoreLayers = 0xFFFFFFFFu; // neither occlude nor take part
    float brightness = 0.0f;
    bool directional = false;
    bool used = false;
};

// The flare vertices the dynamic buffer takes: position, colour, first texture coordinate.
struct FlareVertex
{
    Vector3f position;
    ColorRGBA32 color;
    Vector2f uv;
};
static_assert(sizeof(FlareVertex) == 24);

class FlareManager
{
public:
    static FlareManager& Get();

    // The first free slot (its fade 0 for every camera), else a new one.
    int AddFlare();
    void UpdateFlare(int handle, int flareInstanceID, const Vector3f& position, bool directional, float brightness,
                     const ColorRGBAf& color, uint32_t layers, uint32_t ignoreLayers);
    // Frees the slot; its fade values stay.
    void DeleteFlare(int handle);
    // Every slot's fade starts at 0 (replacing any the camera had).
    void AddCamera(const Camera& camera);
    void RemoveCamera(const Camera& camera);

    // Fades the camera's sources towards their visibility (on screen and, with a physics manager,
    // not hidden behind a collider on the layers outside the ignore mask); playing: in 3 × delta
    // time a step, out half of that; otherwise in 3 and out 1.5.
    void Update(const Camera& camera, bool playing, float deltaTime);
    // The pass for the render manager's current camera; nothing while the built-in
    // "Internal-Flare.shader" is missing.
    void RenderFlares();

    const std::vector<FlareSource>& GetSources() const { return m_Sources; }
    // Null for a camera that is not registered.
    const std::vector<float>* GetFades(const Camera& camera) const;

private:
    LensEffectMaterial m_Material{"Internal-Flare.shader"};
    std::map<const Camera*, std::vector<float>> m_Fades;
    std::vector<FlareSource> m_Sources;
};

// Writes one quad (four vertices) per element of the flare at camera-space position p with
// brightness b for the source; returns the vertices written.
int BuildFlareVertices(Flare& flare, const Vector3f& p, float brightness, const FlareSource& source,
                       FlareVertex* out);

// A camera draws flares while its game object carries an enabled flare layer.
class FlareLayer : public Behaviour
{
public:
    static constexpr std::string_view kClassName = "FlareLayer";
    static constexpr int kClassID = EngineClassID(kClassName);
    using Super = Behaviour;

    FlareLayer(MemLabelId memLabel, ObjectCreationMode mode) : Behaviour(memLabel, mode) {}
    int GetClassIDVirtual() const override { return kClassID; }
    // Only the behaviour's fields, under this class's name.
    TARNE_DECLARE_TRANSFERS();
    void AddToManager() override;
    void RemoveFromManager() override;
};
} // namespace Tarne
