/*
 * Keeps the scene's lights in a linked list, tracks the brightest directional one, and picks the
 * lights for each object. CullLights first fills the shared visible list, which the per-object
 * searches read until EndRender drops it. Each search filters that list by layer, baking and
 * reach, sorts the rest by importance in a scratch buffer, and writes the result to an output
 * buffer. The forward search splits its candidates into a main light, pixel lights, vertex lights
 * and SH, and computes fades that soften the change when lights swap rank.
 */
#include "Runtime/Camera/LightManager.h"

#include "Runtime/Camera/CameraUtility.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightProbes.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/Utilities/Intersection.h"
#include "Runtime/Utilities/MatrixKernels.h"
#include "Runtime/Utilities/MinMaxAABB.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tarne
{
namespace
{
constexpr float kMinVisibleIntensity = 0.01f;
constexpr float kMinScreenRectSize = 0.00001f;
constexpr float kMinDirectionLength = 0.00001f;
// Lifts a shadow-casting directional light in both the main light choice and the importance order:
// at intensity 1 it beats a shadowless one of the same colour at intensity 10, 16 to 10.
constexpr float kShadowImportance = 16.0f;
// Renderers of this type never take light probes.
constexpr int kRendererTypeWithoutProbes = 8;
// 2√π: the ambient colour as the constant SH coefficient.
constexpr float kAmbientToSH = 3.5449078f;
// Scales a light so that a surface facing it receives exactly its colour. With SetSHConstants the
// bands give 0.0796 + 0.1592 + 0.0995 = 0.3382 for such a normal, and 0.3382 * 2.956793 = 1.
constexpr float kLightToSH = 2.956793f;

LightManager* g_LightManager = nullptr;
LightProbesLookup g_LightProbesLookup = nullptr;

float Luminance(const ColorRGBAf& c)
{
    return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
}

float RenderModeBonus(int mode)
{
    switch (mode)
    {
    case kLightRenderImportant: return LightManager::kImportantBonus;
    case kLightRenderNotImportant: return -LightManager::kImportantBonus;
    default: return 0.0f;
    }
}

// Zero means the light can't be the main light, since LightChanged accepts only values above zero.
float MainLightBrightness(const Light& light)
{
    if (light.GetType() != kLightDirectional || light.GetRenderMode() == kLightRenderNotImportant ||
        light.IsBakedOnly())
        return 0.0f;
    const float brightness = light.GetIntensity() * Luminance(light.GetColor());
    return light.CastsShadows() ? brightness * kShadowImportance : brightness;
}

// |centre difference| < sum of extents on every axis.
bool BoundsOverlap(const AABB& a, const Vector3f& center, const Vector3f& extents)
{
    for (int i = 0; i < 3; ++i)
        if (!(std::abs(a.m_Center[i] - center[i]) < a.m_Extent[i] + extents[i]))
            return false;
    return true;
}

// Tests in the object's local space, where its box is axis-aligned: the light's frustum is carried
// back through the object's world matrix. The flip is needed because the projection looks down -z
// while the light shines along its +z.
bool SpotReachesObject(const Light& light, const TransformInfo& info)
{
    const float range = light.GetRange();
    Matrix4x4f projection;
    // The near plane must stay above zero; up to a range of 10 it is 0.0001, beyond that it grows
    // with the range.
    projection.SetPerspectiveCotan(light.GetCotanHalfSpotAngle(), std::max(range * 0.00001f, 0.0001f), range);
    Matrix4x4f flip;
    flip.SetScale(Vector3f(1, 1, -1));
    Matrix4x4f a, b, frustum;
    MultiplyMatrices4x4(projection, flip, a);
    MultiplyMatrices4x4(a, light.GetWorldToLocalMatrix(), b);
    MultiplyMatrices4x4(b, info.worldMatrix, frustum);
    Vector4f planes[kPlaneFrustumCount];
    ExtractProjectionPlanes(frustum, planes);
    return IntersectAABBFrustum(info.localAABB, planes);
}

bool PointReachesObject(const Light& light, const TransformInfo& info)
{
    const Matrix4x4f& w = info.worldMatrix;
    const Vector3f offset = light.GetWorldPosition() - w.GetPosition();
    // Transposed 3x3 of W times the offset: the light in the object's local space for a
    // uniformly scaled W.
    const float s2 = info.invScale * info.invScale;
    // The transposed matrix still carries the scale once, where the inverse needs its reciprocal,
    // so the factor is squared. At scale 2 a light 6 units away along x gives 12 * 0.25 = 3, and a
    // range of 10 shrinks to 5.
    const Vector3f q(s2 * (w.Get(0, 0) * offset.x + w.Get(1, 0) * offset.y + w.Get(2, 0) * offset.z),
                     s2 * (w.Get(0, 1) * offset.x + w.Get(1, 1) * offset.y + w.Get(2, 1) * offset.z),
                     s2 * (w.Get(0, 2) * offset.x + w.Get(1, 2) * offset.y + w.Get(2, 2) * offset.z));
    return AABB::IntersectsSphere(info.localAABB, Vector4f(q.x, q.y, q.z, light.GetRange() * info.invScale));
}

// Returns null unless the object is to be lit by probes. The renderer may be set even then, so
// callers must test the result, not the renderer.
const LightProbes* ProbesFor(const VisibleNode& node, Renderer*& renderer)
{
    renderer = nullptr;
    if (g_LightProbesLookup == nullptr || node.renderer == nullptr ||
        node.renderer->GetRendererType() == kRendererTypeWithoutProbes)
        return nullptr;
    const LightProbes* probes = g_LightProbesLookup();
    if (probes == nullptr || probes->cells.empty())
        return nullptr;
    renderer = dynamic_cast<Renderer*>(node.renderer);
    return renderer != nullptr && renderer->GetUseLightProbes() ? probes : nullptr;
}

uint32_t LayerMaskOf(const VisibleNode& node)
{
    // The mask keeps the shift within 32 bits. A node without a renderer counts as layer 0.
    return node.renderer != nullptr ? 1u << (node.renderer->GetLayer() & 31) : 1u;
}

int MaxDeviceLights()
{
    return std::min(GetDeviceCaps().maxLights, LightManager::kMaxVertexLitLights);
}

float ClampedFade(float numerator, float denominator)
{
    return std::clamp(numerator / denominator, 0.0f, 1.0f);
}
} // namespace

void SetLightProbesLookup(LightProbesLookup lookup)
{
    g_LightProbesLookup = lookup;
}

// Sizes are rounded up to 8 bytes so that each block starts aligned, 20 becoming 24. An offset is
// returned because growing may move the storage; pointers taken earlier must be fetched again with
// At.
size_t LightByteBuffer::Grow(size_t bytes)
{
    const size_t offset = m_Size;
    Resize(m_Size + ((bytes + 7) & ~size_t(7)));
    return offset;
}

// Grows to twice the capacity, or twice the request if that is still too small: a full 64-byte
// buffer asked for 72 gets 128. Shrinking just lowers the size and keeps the storage, so pointers
// into the remaining part stay valid.
void LightByteBuffer::Resize(size_t size)
{
    if (size > capacity())
    {
        const size_t doubled = capacity() * 2;
        const size_t bytes = doubled >= size ? doubled : size * 2;
        m_Words.resize((bytes + 7) / 8);
    }
    m_Size = size;
}

LightManager::~LightManager()
{
    m_Lights.clear();
}

void LightManager::AddLight(Light& light)
{
    m_Lights.push_back(light.GetManagerLink());
    LightChanged(light);
}

void LightManager::RemoveLight(Light& light)
{
    // Unlinked first, or the rescan could choose the departing light again.
    light.GetManagerLink().RemoveFromList();
    if (&light == m_MainLight)
        RecalculateMainLight();
}

// Must be called after any change that affects brightness, since the stored value is compared, not
// recomputed. A dimmed main light forces a full scan because another may now lead; in all other
// cases one comparison is enough.
void LightManager::LightChanged(Light& light)
{
    const float brightness = MainLightBrightness(light);
    if (&light == m_MainLight && brightness < m_MainLightBrightness)
    {
        RecalculateMainLight();
        return;
    }
    // Strictly greater, so among equals the earlier light stays.
    if ((m_MainLight == nullptr || brightness > m_MainLightBrightness) && brightness > 0.0f)
    {
        m_MainLight = &light;
        m_MainLightBrightness = brightness;
    }
}

void LightManager::RecalculateMainLight()
{
    // Cleared before the scan, so LightChanged does not start another scan from inside this one:
    // each light is visited once and can't be dimmer than its own stored value.
    m_MainLight = nullptr;
    m_MainLightBrightness = 0.0f;
    for (const ListNode<Light>* node = m_Lights.end()->GetNext(); node != m_Lights.end(); node = node->GetNext())
        LightChanged(*node->GetOwner());
}

void LightManager::CullLights(const ShadowCullData& data, bool asynchronous)
{
    m_Rendering = true;
    m_Asynchronous = asynchronous;
    // Only the address is kept, so the data must outlive the rendering up to EndRender.
    m_CullData = &data;
    m_VisibleLights.clear();
    ComputeVisibleLights(data, m_VisibleLights);
    m_VisibleLightsReady = true;
}

void LightManager::EndRender()
{
    m_Asynchronous = false;
    m_CullData = nullptr;
    m_Rendering = false;
    m_VisibleLightsReady = false;
    // Swapping with an empty temporary frees the list's storage, which clear() could keep.
    ActiveLights().swap(m_VisibleLights);
}

// Though const, this also writes each listed light's screen rectangle. Lights that are off screen
// are still listed, flagged as not visible, because they may light an object as vertex or SH
// lights.
void LightManager::ComputeVisibleLights(const ShadowCullData& data, ActiveLights& out) const
{
    const float infinity = std::numeric_limits<float>::infinity();
    const float shadowDistance = data.shadowDistance;
    const float eyeDepth = Dot(data.eyePosition, data.viewDir);
    for (const ListNode<Light>* node = m_Lights.end()->GetNext(); node != m_Lights.end(); node = node->GetNext())
    {
        Light& light = *node->GetOwner();
        const int type = light.GetType();
        if (type == kLightArea || light.IsBakedOnly() || light.GetCullingMask() == 0 ||
            light.GetIntensity() < kMinVisibleIntensity)
            continue;
        if (type == kLightDirectional)
        {
            light.SetScreenRect(Rectf(0, 0, 1, 1));
            // Has no position, so it gets infinite extents and counts as in shadow range whatever
            // the shadow distance.
            out.push_back({&light, true, true, -infinity, Vector3f(0, 0, 0), Vector3f(infinity, infinity, infinity)});
            continue;
        }

        const Vector3f p = light.GetWorldPosition();
        float r = light.GetRange();
        // Distance from the tip to the cone's rim at full range: range 10 with a half angle of 60
        // degrees gives 20.
        if (type == kLightSpot)
            r *= light.GetInvCosHalfSpotAngle();
        const float depth = Dot(p, data.viewDir) - eyeDepth;
        bool visible = IntersectSphereFrustum(p, r, data.cameraPlanes);
        Matrix4x4f lightToWorld;
        Matrix4x4f::InvertAffine(light.GetWorldToLocalMatrix(), lightToWorld);

        AABB bounds(p, Vector3f(r, r, r));
        float nearDepth = depth - r;
        if (type == kLightSpot)
        {
            Vector3f points[5];
            CalculateSpotLightPyramid(light, lightToWorld, points);
            MinMaxAABB box;
            float nearest = infinity;
            for (const Vector3f& point : points)
            {
                nearest = std::min(nearest, Dot(point, data.viewDir) - eyeDepth);
                box.Encapsulate(point);
            }
            // Both values are lower bounds on the light's depth, from the pyramid and from the
            // sphere, so the larger is the tighter one.
            nearDepth = std::max(nearest, depth - r);
            if (nearDepth > data.farClip)
                visible = false;
            bounds = box.ToAABB();
        }

        bool inShadowRange = shadowDistance > 0.0f && nearDepth < shadowDistance;
        if (inShadowRange && data.useSphereFit)
        {
            // Squared distances avoid a root; the spheres are disjoint when their centres are
            // further apart than the sum of the radii.
            const float reach = r + data.shadowSphereRadius;
            if (SqrMagnitude(p - data.shadowSphereCenter) > reach * reach || !IsInShadowRange(data, bounds))
                inShadowRange = false;
        }
        // These lights are shown only within the shadow range, so a shadow distance of 0 hides
        // them all.
        if (light.IsBakedAuto())
            visible = visible && inShadowRange;

        Rectf rect(0, 0, 0, 0);
        if (visible)
        {
            CalculateLightScreenRect(data.worldToClip, light, lightToWorld, rect);
            // The rectangle is a fraction of the view, where 1 is the full width, so this drops
            // lights that cover practically nothing.
            if (rect.width <= kMinScreenRectSize || rect.height <= kMinScreenRectSize)
                visible = false;
        }
        if (!visible)
            rect = Rectf(0, 0, 0, 0);
        light.SetScreenRect(rect);
        out.push_back({&light, inShadowRange, visible, depth, bounds.m_Center, bounds.m_Extent});
    }
}

// Appends the candidates at the end of the scratch buffer, most important first, and returns their
// number. The caller must note the buffer's size beforehand to find them, and shrink it back
// afterwards.
int LightManager::GatherObjectLights(const TransformInfo& info, uint32_t layerMask, LightByteBuffer& gather,
                                     bool skipAutoBaked) const
{
    const size_t start = gather.size();
    int count = 0;
    for (const ActiveLight& active : m_VisibleLights)
    {
        const Light& light = *active.light;
        const int type = light.GetType();
        if (skipAutoBaked && type != kLightArea && light.IsBakedAuto())
            continue;
        if ((light.GetCullingMask() & layerMask) == 0 || !light.IsValidToRender())
            continue;
        // The cheap world box test runs first and spares most distant objects the exact test in
        // local space.
        if (type == kLightSpot &&
            !(BoundsOverlap(info.worldAABB, active.boundsCenter, active.boundsExtents) && SpotReachesObject(light, info)))
            continue;
        if (type == kLightPoint &&
            !(BoundsOverlap(info.worldAABB, active.boundsCenter, active.boundsExtents) && PointReachesObject(light, info)))
            continue;

        float importance = light.GetIntensity() * Luminance(light.GetColor());
        if (type == kLightDirectional && light.CastsShadows())
            importance *= kShadowImportance;
        // Measured to the centre of the object's box, so the same light can rank differently for
        // neighbouring objects.
        if (type == kLightSpot || type == kLightPoint)
            importance *= light.AttenuateNormalized(SqrMagnitude(info.worldAABB.m_Center - light.GetWorldPosition()));
        importance += RenderModeBonus(light.GetRenderMode());

        // The sort below treats the entries as one array, so the size of a candidate must be a
        // multiple of 8; otherwise Grow would leave gaps.
        const size_t offset = gather.Grow(sizeof(LightCandidate));
        *gather.At<LightCandidate>(offset) = {active.light, importance, active.visibleOnScreen};
        ++count;
    }
    LightCandidate* candidates = gather.At<LightCandidate>(start);
    std::sort(candidates, candidates + count,
              [](const LightCandidate& a, const LightCandidate& b) { return a.importance > b.importance; });
    return count;
}

// Appends one block with its light list to the output and leaves the scratch buffer as it found
// it. The two buffers must be distinct, as both are cut back at the end.
void LightManager::FindForwardLights(const VisibleNode& node, bool lightmapped, bool dualLightmaps,
                                     bool vertexLitMode, int pixelLightCount, bool noAdditionalPixelLights,
                                     const ColorRGBAf& ambient, LightByteBuffer& blocks,
                                     LightByteBuffer& gather) const
{
    const uint32_t layerMask = LayerMaskOf(node);
    Renderer* renderer = nullptr;
    const LightProbes* probes = ProbesFor(node, renderer);
    const bool probeLit = probes != nullptr;
    const bool probesReplaceBaked = probeLit && !dualLightmaps;
    const bool skipBaked = probesReplaceBaked || lightmapped;

    const size_t gatherStart = gather.size();
    const int n = GatherObjectLights(node.transformInfo, layerMask, gather, skipBaked);
    // The list holds at most every candidate plus the fading pixel light again.
    const size_t blockOffset = blocks.Grow(sizeof(ForwardLightBlock) + size_t(n + 1) * sizeof(Light*));
    // This reference stays valid to the end, because from here on the buffer only shrinks.
    ForwardLightBlock& block = *blocks.At<ForwardLightBlock>(blockOffset);
    const LightCandidate* candidates = gather.At<LightCandidate>(gatherStart);
    std::fill(std::begin(block.sh), std::end(block.sh), 0.0f);
    block.mainLight = nullptr;
    block.pixelLightCount = 0;
    block.vertexLightCount = 0;
    block.pixelLightFade = 1.0f;
    block.vertexLightFade = 1.0f;
    Light** list = block.GetLights();

    // Takes the most important lights as they come, without main light, SH or fades. The count may
    // exceed the forward vertex limit.
    if (vertexLitMode)
    {
        const int count = std::min(MaxDeviceLights(), n);
        for (int i = 0; i < count; ++i)
            list[i] = candidates[i].light;
        block.vertexLightCount = count;
        blocks.Resize(blockOffset + sizeof(ForwardLightBlock) + size_t(count) * sizeof(Light*));
        gather.Resize(gatherStart);
        return;
    }

    if (Light* main = m_MainLight; main != nullptr && (main->GetCullingMask() & layerMask) != 0 && !main->HasCookie() &&
                                   !(probesReplaceBaked && main->GetType() != kLightArea && main->IsBakedAuto()))
        block.mainLight = main;

    // SetSHConstants multiplies by 1 / (2√π), so an ambient value of 0.2 arrives in the shader
    // constant as 0.2 again.
    block.sh[0] = ambient.r * kAmbientToSH;
    block.sh[1] = ambient.g * kAmbientToSH;
    block.sh[2] = ambient.b * kAmbientToSH;

    // Pixel lights go straight into the list; vertex lights wait here (one more for the fade copy).
    Light* vertexLights[kMaxForwardVertexLights + 1];
    int pixelCount = 0;
    int vertexCount = 0;
    int fadingPixel = -1;
    for (int i = 0; i < n; ++i)
    {
        Light* light = candidates[i].light;
        const int type = light->GetType();
        const int mode = light->GetRenderMode();
        // True for a light that the object's lightmap does not contain, so it still has to be
        // drawn in real time.
        const bool realtimeOnLightmapped = lightmapped && type != kLightArea &&
                                           (!light->GetActuallyLightmapped() ||
                                            light->GetLightmapping() == kLightmappingRealtimeOnly);
        // The base pass already handles the main light, so it takes no further slot unless the
        // lightmap lacks it.
        if (light == block.mainLight && !realtimeOnLightmapped)
            continue;
        // Candidates are sorted, so the first directional light that qualifies is also the most
        // important one.
        if (block.mainLight == nullptr && type == kLightDirectional && mode != kLightRenderNotImportant &&
            !light->HasCookie() && !realtimeOnLightmapped)
        {
            block.mainLight = light;
            continue;
        }
        // Important lights ignore the limit but use it up: with a limit of 2 and three of them
        // first, all three are pixel lights and no automatic one follows.
        bool pixel = mode == kLightRenderImportant || (mode == kLightRenderAuto && pixelCount < pixelLightCount);
        if (pixel && noAdditionalPixelLights)
            pixel = false;
        if (pixel)
        {
            // Dropped altogether, without using up the limit or falling back to a vertex light.
            if (!candidates[i].visibleOnScreen)
                continue;
            list[pixelCount++] = light;
            // The automatic light that took the last slot is the one that could lose it, so it is
            // faded. This is its index among the candidates, not in the list.
            if (pixelCount == pixelLightCount && mode != kLightRenderImportant)
                fadingPixel = i;
            continue;
        }
        if (lightmapped)
            continue;
        // Vertex slots hold positions, which a directional light lacks; lights beyond the limit
        // are also folded into SH.
        if (type == kLightDirectional || vertexCount >= kMaxForwardVertexLights)
            AddLightToSH(node, *light, block, 1.0f);
        else
            vertexLights[vertexCount++] = light;
    }

    const int vertexCountBeforeFade = vertexCount;
    bool fadeCopyCut = false;
    const int k = fadingPixel;
    // The fade compares the light with both neighbours in rank, so the first and last candidates
    // have none.
    if (k >= 1 && k < n - 1)
    {
        const float spread = candidates[k - 1].importance - candidates[k + 1].importance;
        if (spread < kImportantBonus)
        {
            // Falls to 0 as the next light catches up, so the two can swap without a jump:
            // importances 5, 3 and 1 give 2 / 4.001, about 0.5. The small addend prevents a
            // division by zero when all three are equal.
            const float fade = ClampedFade(candidates[k].importance - candidates[k + 1].importance, spread + 0.001f);
            block.pixelLightFade = fade;
            if (!lightmapped)
            {
                Light* fading = candidates[k].light;
                if (fading->GetType() == kLightDirectional)
                {
                    AddLightToSH(node, *fading, block, 1.0f - fade);
                }
                else
                {
                    // Makes room at the front for the copy that carries the remaining 1 - fade.
                    // The ranges overlap and move up, hence the backward copy. Taking the last
                    // pixel entry relies on Important lights sorting ahead of automatic ones.
                    std::copy_backward(vertexLights, vertexLights + vertexCount, vertexLights + vertexCount + 1);
                    vertexLights[0] = list[pixelCount - 1];
                    ++vertexCount;
                    if (vertexCount > kMaxForwardVertexLights)
                    {
                        // The array has one spare slot for the shift; the least important vertex
                        // light drops out here.
                        vertexCount = kMaxForwardVertexLights;
                        fadeCopyCut = true;
                    }
                }
            }
        }
    }

    if (vertexCount >= 1)
    {
        block.vertexLightFade = 1.0f;
        // Counts the lights placed before the copy was added: 2 pixel and 4 vertex lights give 5,
        // or 4 if the copy pushed one out.
        const int j = pixelCount + vertexCountBeforeFade - (fadeCopyCut ? 2 : 1);
        if (j >= 1 && j < n - 1)
        {
            const float spread = candidates[j - 1].importance - candidates[j + 1].importance;
            if (spread < kImportantBonus)
                block.vertexLightFade =
                    ClampedFade(candidates[j].importance - candidates[j + 1].importance, spread + 0.001f);
        }
    }

    if (probeLit)
    {
        float coefficients[LightProbes::kCoefficientCount];
        int hint = renderer->GetLastLightProbeTetrahedron();
        Vector4f weights;
        probes->Interpolate(renderer->GetLightProbeInterpolationPosition(&node.transformInfo), renderer, coefficients,
                            hint, weights);
        // Added on top of ambient and lights, in the same coefficient-major order as the block.
        for (int i = 0; i < LightProbes::kCoefficientCount; ++i)
            block.sh[i] += coefficients[i];
    }

    // Vertex lights must directly follow the pixel lights, since SetupForwardBaseLights finds them
    // by skipping pixelLightCount entries.
    std::copy(vertexLights, vertexLights + vertexCount, list + pixelCount);
    block.pixelLightCount = pixelCount;
    block.vertexLightCount = vertexCount;
    blocks.Resize(blockOffset + sizeof(ForwardLightBlock) + size_t(pixelCount + vertexCount) * sizeof(Light*));
    gather.Resize(gatherStart);
}

void LightManager::FindVertexLitLights(const VisibleNode& node, bool lightmapped, LightByteBuffer& lights,
                                       LightByteBuffer& gather) const
{
    const size_t gatherStart = gather.size();
    const int n = GatherObjectLights(node.transformInfo, LayerMaskOf(node), gather, lightmapped);
    const int count = std::min(MaxDeviceLights(), n);
    // The count takes a whole pointer-sized slot, so the pointers after it stay aligned.
    const size_t offset = lights.Grow(sizeof(Light*) + size_t(count) * sizeof(Light*));
    *lights.At<int32_t>(offset) = count;
    Light** list = lights.At<Light*>(offset + sizeof(Light*));
    const LightCandidate* candidates = gather.At<LightCandidate>(gatherStart);
    for (int i = 0; i < count; ++i)
        list[i] = candidates[i].light;
    gather.Resize(gatherStart);
}

// Adds one light to the block's nine RGB coefficients, as seen from the centre of the object's
// box. It accumulates, so the block must have been initialised before.
void AddLightToSH(const VisibleNode& node, const Light& light, ForwardLightBlock& block, float weight)
{
    const TransformInfo& info = node.transformInfo;
    const Vector3f center = info.worldAABB.m_Center;
    Vector3f d(0, 0, 0);
    float intensity = light.GetIntensity();
    if (light.GetType() == kLightDirectional)
    {
        d = light.GetDirectionToLight();
    }
    else
    {
        const Vector3f toLight = light.GetWorldPosition() - center;
        const float length = Magnitude(toLight);
        // A light at the very centre has no direction; d stays zero, which avoids the division,
        // and the constant term still adds light.
        if (length > kMinDirectionLength)
            d = toLight / length;
    }
    if (light.GetType() == kLightSpot || light.GetType() == kLightPoint)
    {
        const float range2 = light.GetRange() * light.GetRange();
        // Squared radius of the object's bounding sphere in world space. A large object is dimmed
        // by the ratio: radius 20 with range 10 leaves a quarter.
        const float s2 = SqrMagnitude(info.localAABB.m_Extent / info.invScale);
        if (s2 > range2)
            intensity *= range2 / s2;
        // A light inside that sphere is treated as lying on its surface, so it can't overexpose
        // the object.
        const float d2 = std::max(SqrMagnitude(center - light.GetWorldPosition()), s2);
        intensity *= light.AttenuateNormalized(d2);
    }
    const ColorRGBAf color = ColorToActiveColorSpace(light.GetColor());
    const float x = d.x, y = d.y, z = d.z;
    const float basis[9] = {0.282095f,
                            -0.488603f * y,
                            0.488603f * z,
                            -0.488603f * x,
                            1.092548f * x * y,
                            -1.092548f * y * z,
                            0.946175f * (z * z - 1.0f / 3.0f),
                            -1.092548f * x * z,
                            0.546274f * (x * x - y * y)};
    // The 2 matches the factor SetupForwardBaseLights gives vertex lights, so a light keeps its
    // strength when it moves between the two.
    const float scale = intensity * 2.0f * weight * kLightToSH;
    const float channels[3] = {color.r, color.g, color.b};
    for (int k = 0; k < 9; ++k)
        for (int ch = 0; ch < 3; ++ch)
            block.sh[k * 3 + ch] += basis[k] * channels[ch] * scale;
}

LightManager* GetLightManagerPtr()
{
    return g_LightManager;
}

// Valid only between CreateLightManager and DestroyLightManager; use GetLightManagerPtr where the
// manager may not exist.
LightManager& GetLightManager()
{
    return *g_LightManager;
}

void CreateLightManager()
{
    if (g_LightManager == nullptr)
        g_LightManager = new LightManager();
}

void DestroyLightManager()
{
    delete g_LightManager;
    // Reset so that a later CreateLightManager builds a new manager and a second destroy does
    // nothing.
    g_LightManager = nullptr;
}
} // namespace Tarne
