#pragma once
// The scene's halos: one small record per light that shows a glow disc around its position,
// kept up to date by the lights and drawn in one batch at render queue 3000 through the device's
// dynamic vertex buffer. Manager slot 19. Main thread only.

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Camera/LensEffectMaterial.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Utilities/ColorRGBA32.h"
#include "Runtime/Utilities/Matrix4x4f.h"
#include "Runtime/Utilities/Vector2f.h"
#include "Runtime/Utilities/Vector3f.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Tarne
{
struct HaloEntry
{
    Vector3f position;
    ColorRGBA32 color; // already scaled by the halo strength
    float size; // radius in world units
    int handle;
    uint32_t layers;
};

// The dynamic buffer's layout of a halo vertex: position, colour, first texture coordinate.
struct HaloVertex
{
    Vector3f position;
    ColorRGBA32 color;
    Vector2f uv;
};
static_assert(sizeof(HaloVertex) == 24);

class HaloManager : public LevelGameManager, private CameraRenderHook
{
public:
    static constexpr std::string_view kClassName = "HaloManager";
    static constexpr int kClassID = EngineClassID(kClassName);
    using Super = LevelGameManager;
    static constexpr int kRenderQueue = 3000;
    static constexpr int kVerticesPerHalo = 21;
    static constexpr int kMaxHalos = 3120;

    HaloManager(MemLabelId memLabel, ObjectCreationMode mode);
    ~HaloManager() override;
    int GetClassIDVirtual() const override { return kClassID; }
    // Registers the halo pass with the render manager at queue 3000.
    void AwakeFromLoad(int awakeMode) override;
    // No fields of its own, under this class's name.
    TARNE_DECLARE_TRANSFERS();

    // Last handle + 1, or 1 for an empty list; never 0.
    int AddHalo();
    // Unknown handles change nothing.
    void UpdateHalo(int handle, const Vector3f& position, ColorRGBA32 color, float size, uint32_t layers);
    void DeleteHalo(int handle);
    const std::vector<HaloEntry>& GetHalos() const { return m_Halos; }

    // Writes the halos in front of a camera (world-to-camera matrix, culling mask) as 21 strip
    // vertices each, at most maxHalos of them; returns the number of halos written.
    int BuildVertices(const Matrix4x4f& worldToCamera, uint32_t cullingMask, HaloVertex* out, int maxHalos) const;
    // The pass; nothing with a replacement shader, without halos or while the built-in
    // "Internal-Halo.shader" (the halo material's) is missing.
    void RenderHalos(bool replacementShader);

private:
    void RenderAtQueue(int renderQueue) override;

    std::vector<HaloEntry> m_Halos;
    LensEffectMaterial m_Material{"Internal-Halo.shader"};
    bool m_Registered = false;
};

// Context slot 19; null when no scene is loaded.
HaloManager* GetHaloManager();
} // namespace Tarne
