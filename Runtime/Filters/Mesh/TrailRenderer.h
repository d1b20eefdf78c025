#pragma once
// A fading ribbon behind a moving game object: every frame it records the object's position once
// it has moved far enough, drops points older than m_Time, and draws the points as a camera-facing
// triangle strip from a chunk of the device's dynamic buffer, its width and colour running from
// the head (newest point) to the tail. With autodestruct the object is destroyed once a trail it
// had has run out. Main thread only.

#include "Runtime/Camera/Renderer.h"
#include "Runtime/Utilities/ColorRGBA32.h"
#include "Runtime/Utilities/Matrix4x4f.h"
#include "Runtime/Utilities/Vector2f.h"
#include "Runtime/Utilities/Vector3f.h"

#include <deque>
#include <string_view>

namespace Tarne
{
// Five colours from the head (0) to the tail (4); stored as "Gradient".
struct TrailColors
{
    static constexpr std::string_view kTypeName = "Gradient";
    ColorRGBA32 color[5];

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// One vertex of the drawn strip: camera-space position, colour, texture coordinate. 24 bytes.
struct TrailVertex
{
    Vector3f position;
    ColorRGBA32 color;
    Vector2f uv;
};
static_assert(sizeof(TrailVertex) == 24);
constexpr uint32_t kTrailChannelMask = 13; // position, colour, first UV set

struct TrailStripParameters
{
    TrailVertex* output = nullptr;    // 2 × count vertices
    Vector3f* boundsMin = nullptr;    // grown by every world point
    Vector3f* boundsMax = nullptr;
    const TrailColors* colors = nullptr;
    Matrix4x4f worldToCamera;
    float startWidth = 1.0f;
    float endWidth = 1.0f;
};

// The strip of count ≥ 2 world points, newest first: two vertices a point, to the left then the
// right of the trail as the camera sees it.
void BuildTrailStrip(const TrailStripParameters& parameters, const Vector3f* points, int count);
// The colour at u in [0, 1] between the five colours, in 1/256 steps.
ColorRGBA32 TrailColorAt(const TrailColors& colors, float u);

class TrailRenderer : public Renderer
{
public:
    static constexpr std::string_view kClassName = "TrailRenderer";
    static constexpr int kClassID = EngineClassID(kClassName);
    using Super = Renderer;

    TrailRenderer(MemLabelId memLabel, ObjectCreationMode mode);
    ~TrailRenderer() override;
    int GetClassIDVirtual() const override { return kClassID; }

    static void InitializeClass();

    void Reset() override;
    TARNE_DECLARE_TRANSFERS();
    void UpdateTransformInfo() override;
    void UpdateRenderer() override;
    void Render(int subMeshIndex, const ChannelAssigns& channels) override;

    // "OnTransformChanged".
    void OnTransformChanged();

    float GetTime() const { return m_Time; }
    void SetTime(float seconds) { m_Time = seconds; }
    float GetStartWidth() const { return m_StartWidth; }
    void SetStartWidth(float width) { m_StartWidth = width; }
    float GetEndWidth() const { return m_EndWidth; }
    void SetEndWidth(float width) { m_EndWidth = width; }
    float GetMinVertexDistance() const { return m_MinVertexDistance; }
    void SetMinVertexDistance(float distance) { m_MinVertexDistance = distance; }
    bool GetAutodestruct() const { return m_Autodestruct; }
    void SetAutodestruct(bool destroy) { m_Autodestruct = destroy; }
    const TrailColors& GetColors() const { return m_Colors; }
    void SetColor(int index, ColorRGBA32 color) { m_Colors.color[index] = color; }

    // Newest first, with the times they were added.
    const std::deque<Vector3f>& GetPoints() const { return m_Points; }
    const std::deque<float>& GetPointTimes() const { return m_PointTimes; }
    const Vector3f& GetBoundsMin() const { return m_BoundsMin; }
    const Vector3f& GetBoundsMax() const { return m_BoundsMax; }

private:
    float HalfWidth() const;

    bool m_PositionDirty = true;
    bool m_HadTrail = false; // 2 or more points since load
    std::deque<Vector3f> m_Points;
    std::deque<float> m_PointTimes;
    Vector3f m_BoundsMin = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f m_BoundsMax = Vector3f(0.0f, 0.0f, 0.0f);
    TrailColors m_Colors{};
    float m_StartWidth = 1.0f;
    float m_EndWidth = 1.0f;
    float m_Time = 0.0f;
    float m_MinVertexDistance = 0.0f;
    bool m_Autodestruct = false;
};
} // namespace Tarne
