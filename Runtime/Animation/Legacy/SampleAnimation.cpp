/*
 * Evaluates a clip's curves at one wrapped time and writes the results straight into the objects
 * they bind to. Rotation, position and scale curves share one template helper and differ only in
 * attribute name and write function. Float curves can reach other classes, so the bound kind
 * decides how their value is stored. No binding outlives the call.
 */
#include "Runtime/Animation/Legacy/SampleAnimation.h"

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Legacy/AnimationBinder.h"
#include "Runtime/Animation/Legacy/AnimationState.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Filters/Mesh/SkinnedMeshRenderer.h"

#include <cmath>

namespace Tarne
{
namespace
{
// The write function gets an untyped target and must cast it to the type that the attribute has in
// Transform.
template <class Record, class Write>
void SampleTransformCurves(std::vector<Record>& records, const char* attribute, AnimationBinder& binder, Transform& root,
                           float time, Write&& write)
{
    for (Record& record : records)
    {
        // A curve with fewer than two keys leaves its property as it was.
        if (record.curve.GetKeyCount() < 2)
            continue;
        const CurveID key(record.path.c_str(), Transform::kClassID, attribute, nullptr, 0);
        BoundCurve bound;
        MaterialTarget material;
        if (!binder.BindCurve(key, root, bound, material))
            continue;
        write(bound.target, record.curve.EvaluateClamp(time));
        // The value went directly into the object's memory, so the object is told afterwards.
        bound.targetObject->AwakeFromLoad(0);
    }
}
} // namespace

void SampleAnimation(GameObject& gameObject, AnimationClip& clip, float time, int wrapMode)
{
    AnimationBinder* binder = GetAnimationBinder();
    Transform* root = gameObject.QueryTransform();
    if (binder == nullptr || root == nullptr)
        return;
    const auto [start, stop] = clip.GetRange();
    // Wrapped once, so that all curves sample the same moment.
    const float t = AnimationState::WrapTime(time, start, stop, wrapMode);

    SampleTransformCurves(clip.GetRotationCurves(), "m_LocalRotation", *binder, *root, t,
                          [](void* target, const Quaternionf& q) {
                              // Interpolated components need not have unit length: (0, 0, 0, 2)
                              // becomes (0, 0, 0, 1). A length near zero gives identity instead of
                              // a division by zero.
                              const float length = std::sqrt(Dot(q, q));
                              *static_cast<Quaternionf*>(target) =
                                  length < 1e-5f ? Quaternionf::identity()
                                                 : Quaternionf(q.x / length, q.y / length, q.z / length, q.w / length);
                          });
    SampleTransformCurves(clip.GetPositionCurves(), "m_LocalPosition", *binder, *root, t,
                          [](void* target, const Vector3f& v) { *static_cast<Vector3f*>(target) = v; });
    SampleTransformCurves(clip.GetScaleCurves(), "m_LocalScale", *binder, *root, t, [](void* target, const Vector3f& v) {
        *static_cast<Vector3f*>(target) = v;
    });

    for (FloatCurve& record : clip.GetFloatCurves())
    {
        if (record.curve.GetKeyCount() < 2)
            continue;
        const CurveID key(record.path.c_str(), record.classID, record.attribute.c_str(), record.script.Deref(), 0);
        BoundCurve bound;
        MaterialTarget materialTarget;
        if (!binder->BindCurve(key, *root, bound, materialTarget))
            continue;
        const float v = record.curve.EvaluateClamp(t);
        switch (bound.GetKind())
        {
        // A curve value is rarely exactly zero, hence the margin: 0.0005 stores 0, while -0.5
        // stores 1.
        case kBindBool:
            *static_cast<uint8_t*>(bound.target) = (v > 0.001f || v < -0.001f) ? 1 : 0;
            bound.targetObject->AwakeFromLoad(0);
            break;
        case kBindFloat:
            *static_cast<float*>(bound.target) = v;
            bound.targetObject->AwakeFromLoad(0);
            break;
        // Here the target is the renderer itself, and the weight goes through its setter.
        case kBindBlendShape:
            static_cast<SkinnedMeshRenderer*>(bound.target)->SetBlendShapeWeight(bound.GetBlendShapeIndex(), v);
            break;
        // The material comes from materialTarget, not from bound.target; without one the value is
        // dropped.
        case kBindMaterialFloat:
        case kBindMaterialColor:
        case kBindMaterialTextureRotation:
        case kBindMaterialTexturePlacement:
            if (Material* material = AnimationBinder::GetMaterialTarget(materialTarget))
                AnimationBinder::SetMaterialValue(*material, bound, v);
            break;
        default:
            break;
        }
    }
}
} // namespace Tarne
