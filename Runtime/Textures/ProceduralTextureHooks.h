#pragma once
// What the texture and material sides ask of procedural textures, which live above them: the
// per-frame update of the procedural queue, the rebuild after every texture was reloaded, and a
// renderer's copy of a procedural material. Installed by the queue while it exists; without one
// they are skipped (a procedural material is then copied as a plain one).

namespace Tarne
{
class Material;
struct LoadProgress;

// The procedural classes are not in the class table; their ids are kept here, in one place.
inline constexpr int kSubstanceArchiveClassID = 184;
inline constexpr int kProceduralMaterialClassID = 185;
inline constexpr int kProceduralTextureClassID = 186;

struct ProceduralTextureHooks
{
    void (*update)();
    void (*rebuildAll)();
    // A procedural material's clone, which the caller then fills as a material instance.
    Material* (*cloneMaterial)(Material& shared);
    // Level loading: a new generation when a load starts (materials made from then on belong to
    // it), and the wait, from any thread, until that generation's textures exist.
    void (*incrementLoadGeneration)();
    void (*waitForLoadGeneration)(LoadProgress* progress);
};

// Null uninstalls.
void SetProceduralTextureHooks(const ProceduralTextureHooks* hooks);
const ProceduralTextureHooks* GetProceduralTextureHooks();
} // namespace Tarne
