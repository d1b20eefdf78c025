#pragma once
// Draws the particles of the legacy emitter on its game object as one batch of view-space quads
// (camera-facing, stretched, sorted, horizontal or vertical) from a chunk of the device's dynamic
// buffer, with the renderer's material. Out of the renderer scene while the emitter is empty.

#include "Runtime/Camera/Renderer.h"
#include "Runtime/Utilities/Vector3f.h"

#include <vector>

namespace Tarne
{
class ParticleEmitter;

// One vertex of the drawn quads: view-space position, normal (0, 0, 1), colour, uv. 36 bytes.
struct LegacyParticleVertex
{
    Vector3f position;
    Vector3f normal;
    uint32_t color;
    float u, v;
};
static_assert(sizeof(LegacyParticleVertex) == 36);
constexpr uint32_t kLegacyParticleChannels = 0x0F; // position, normal, colour, texcoord0

class ParticleRenderer : public Renderer
{
public:
    static constexpr std::string_view kClassName = "ParticleRenderer";
    static constexpr int kClassID = EngineClassID(kClassName);
    using Super = Renderer;

    enum StretchMode : int
    {
        kBillboard = 0,
        kStretchedAhead = 1,
        kSortedBillboard = 2,
        kStretchedBehind = 3,
        kHorizontal = 4,
        kVertical = 5,
    };

    ParticleRenderer(MemLabelId memLabel, ObjectCreationMode mode);
    ~ParticleRenderer() override;
    int GetClassIDVirtual() const override { return kClassID; }

    void AwakeFromLoad(int awakeMode) override;
    void CheckConsistency() override;
    void Reset() override;
    TARNE_DECLARE_TRANSFERS();
    void UpdateTransformInfo() override;
    void UpdateRenderer() override;
    void Render(int subsetIndex, const ChannelAssigns& channels) override;

    // Cells (x, y, width, height) left to right, then top to bottom; none for a single cell.
    void BuildUVTable();
    const std::vector<float>& GetUVTable() const { return m_UVTable; }

    float m_CameraVelocityScale = 0.0f;
    int m_StretchParticles = kBillboard;
    float m_LengthScale = 2.0f;
    float m_VelocityScale = 0.0f;
    float m_MaxParticleSize = 0.25f;
    int xTile = 1;
    int yTile = 1;
    float cycles = 1.0f;

private:
    ParticleEmitter* GetEmitter() const;

    std::vector<float> m_UVTable; // four floats a cell
};
} // namespace Tarne
