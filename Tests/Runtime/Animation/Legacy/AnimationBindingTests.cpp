/*
 * Clip curves are tied to the objects they drive, and these tests look at the resulting table.
 * Rig.Use gives an Animation its clips, builds one state for each and binds them; the bound curves
 * are then one list shared by the states, and a state's curve at index i is what that state plays
 * on entry i, or null if it plays nothing there. Most tests find an entry with IndexOf and compare
 * the state's curve with the one in the clip. Two tests skip the component and ask AnimationBinder
 * directly how an attribute name is resolved.
 */
#include "Runtime/Animation/Legacy/AnimationBinder.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Filters/Mesh/SkinnedMeshRenderer.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Tests/Runtime/Animation/Legacy/LegacyAnimationFixture.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

namespace Tarne
{
namespace
{
using namespace TestSupport;

// Keys one attribute with a constant value over a second. Two keys are needed even for a constant,
// because a curve with a single key is bound but never sampled.
void Key(AnimationClip& clip, const char* path, const char* attribute, float value, int classID = Transform::kClassID)
{
    const AnimationCurve curve = FlatCurve({{0.0f, value}, {1.0f, value}});
    clip.SetCurve(path, classID, PPtr<Object>(), attribute, &curve);
}

// An Animation on a root with an arm (and its hand) and a leg below it.
struct Rig
{
    // Automatic play is off, so a state is not started behind a test's back.
    Rig()
    {
        animation = &root.Add<Animation>();
        animation->SetPlayAutomatically(false);
    }
    // The order matters: states are built from the clip list, and the binding is made from the
    // states.
    void Use(std::initializer_list<AnimationClip*> clips)
    {
        Animation::Clips list;
        for (AnimationClip* clip : clips)
            list.emplace_back(clip);
        animation->SetClips(list);
        animation->BuildAnimationStates();
        animation->RebuildBinding();
    }
    // Position of the entry that drives this object with this kind of value, or -1 if there is
    // none. Tests search for it because the order of the table is not theirs to assume.
    int IndexOf(Object* target, BindKind kind) const
    {
        const BoundCurves& bound = animation->GetBoundCurves();
        for (size_t i = 0; i < bound.size(); ++i)
            if (bound[i].targetObject == target && bound[i].GetKind() == kind)
                return int(i);
        return -1;
    }

    // Parents are declared before their children, so the children are constructed after them and
    // destroyed before them.
    Node root{"Root"};
    Node arm{"Arm", &root};
    Node hand{"Hand", &arm};
    Node leg{"Leg", &root};
    Animation* animation = nullptr;
};

TEST(AnimationBinding, TwoClipsShareTheKeysTheyHaveInCommon)
{
    Rig rig;
    ScopedClip a = MakeClip("A"), b = MakeClip("B");
    Key(*a, "Arm", "m_LocalPosition.x", 1.0f);
    Key(*b, "Arm", "m_LocalPosition.x", 2.0f);
    Key(*b, "Arm/Hand", "m_LocalRotation.z", 0.5f);
    rig.Use({a.get(), b.get()});
    // Three keyed curves make two entries: both clips move the arm's position and share one, and
    // the hand's rotation has its own.
    ASSERT_EQ(2u, rig.animation->GetBoundCurves().size());
    const int position = rig.IndexOf(rig.arm.transform, kBindTransformPosition);
    ASSERT_GE(position, 0);
    EXPECT_EQ(&a->GetPositionCurves()[0].curve, rig.animation->GetState("A")->GetCurve(size_t(position)));
    EXPECT_EQ(&b->GetPositionCurves()[0].curve, rig.animation->GetState("B")->GetCurve(size_t(position)));
    const int rotation = rig.IndexOf(rig.hand.transform, kBindTransformRotation);
    // A has no curve for the hand, so its slot in the shared table stays null.
    EXPECT_EQ(nullptr, rig.animation->GetState("A")->GetCurve(size_t(rotation)));
    // The arm is the top-most animated transform: one notification reaches the hand.
    EXPECT_EQ((AffectedTransforms{rig.arm.transform}), rig.animation->GetAffectedTransforms());
    // One bit for each kind of change: 1 for the arm's position and 2 for the hand's rotation. The
    // scale curve of the next test sets 8.
    EXPECT_EQ(1 | 2, rig.animation->GetTransformChangeMask());
    EXPECT_NE(0u, a->GetPositionCurves()[0].hash) << "the key's hash is kept in the clip";
}

TEST(AnimationBinding, MissingTargetsAreDroppedAndTheRestRenumbered)
{
    Rig rig;
    ScopedClip clip = MakeClip("Clip");
    Key(*clip, "Nowhere", "m_LocalPosition.x", 1.0f);
    Key(*clip, "Leg", "m_LocalScale.y", 2.0f);
    Key(*clip, "Leg", "m_NoSuchField", 1.0f, Light::kClassID); // no light there
    Key(*clip, "Arm", "m_LocalPosition.x", 3.0f);
    rig.Use({clip.get()});
    const BoundCurves& bound = rig.animation->GetBoundCurves();
    // Four curves are keyed and two find a target: there is no node called Nowhere, and the leg
    // has no Light.
    ASSERT_EQ(2u, bound.size());
    const AnimationState& state = *rig.animation->GetState("Clip");
    // Dropping entries moves the later ones down. The state's curves have to move with them, or a
    // surviving entry would be left with a null or with another entry's curve.
    for (size_t i = 0; i < bound.size(); ++i)
    {
        ASSERT_NE(kUnbound, bound[i].GetKind());
        ASSERT_NE(nullptr, state.GetCurve(i)) << i;
    }
    const int arm = rig.IndexOf(rig.arm.transform, kBindTransformPosition);
    ASSERT_GE(arm, 0);
    // Nowhere was keyed first and keeps position curve 0 in the clip, so the arm's is number 1:
    // the clip itself is not changed by the drop.
    EXPECT_EQ(&clip->GetPositionCurves()[1].curve, state.GetCurve(size_t(arm)));
    EXPECT_EQ(1 | 8, rig.animation->GetTransformChangeMask());
}

TEST(AnimationBinding, BlendShapeIndexBeyondTheRenderersCountIsRefused)
{
    Node body("Body");
    auto& renderer = body.Add<SkinnedMeshRenderer>();
    // No mesh was given to the renderer, so its count is 0 and index 3 is out of range.
    AnimationBinder binder;
    void* target = nullptr;
    uint32_t kind = 0;
    LogCapture log;
    EXPECT_FALSE(binder.BindProperty(SkinnedMeshRenderer::kClassID, renderer, "blendShapeWeights[3]", target, kind));
    EXPECT_TRUE(log.Contains("BlendShape curve index (3) on AnimationClip is higher than total BlendShape count (0) on "
                             "renderer 'Body'"))
        << log.Text();
}

TEST(AnimationBinding, MaterialAttributesNameIndexPropertyAndComponent)
{
    Node body("Body");
    auto& renderer = body.Add<MeshRenderer>();
    AnimationBinder binder;
    struct Case
    {
        const char* attribute;
        bool binds;
        BindKind kind;
        int component;
        int materialIndex;
    };
    // An optional "[n]." picks the material and defaults to 0. Colour components count r, g, b, a
    // from 0. Texture placement is one vector with the scale first and the offset after it, so
    // scale.y is 1 and offset.x is 2. The last two rows fail for a missing dot after the bracket
    // and for a component that a colour does not have.
    const Case cases[] = {
        {"[1]._Color.r", true, kBindMaterialColor, 0, 1},
        {"_Color.a", true, kBindMaterialColor, 3, 0},
        {"_Color.g", true, kBindMaterialColor, 1, 0},
        {"_MainTex.offset.x", true, kBindMaterialTexturePlacement, 2, 0},
        {"_MainTex.scale.y", true, kBindMaterialTexturePlacement, 1, 0},
        {"_MainTex.rotation", true, kBindMaterialTextureRotation, 0, 0},
        {"_Shininess", true, kBindMaterialFloat, 0, 0},
        {"[2]_Color", false, kUnbound, 0, 0},
        {"_Color.q", false, kUnbound, 0, 0},
    };
    for (const Case& c : cases)
    {
        void* target = nullptr;
        uint32_t word = 0;
        ASSERT_EQ(c.binds, binder.BindProperty(21, renderer, c.attribute, target, word)) << c.attribute;
        // After a refusal the outputs mean nothing, and the row's kind, component and index are
        // just fillers.
        if (!c.binds)
            continue;
        // Kind, component and material index are packed into one word; BoundCurve's getters take
        // it apart again.
        BoundCurve bound;
        bound.kindWord = word;
        bound.target = target;
        EXPECT_EQ(c.kind, bound.GetKind()) << c.attribute;
        EXPECT_EQ(c.component, bound.GetComponent()) << c.attribute;
        EXPECT_EQ(c.materialIndex, bound.GetMaterialTargetIndex()) << c.attribute;
    }
}

TEST(AnimationBinding, RecursiveMixingTransformLimitsTransformCurvesOnly)
{
    Rig rig;
    auto& light = rig.leg.Add<Light>();
    ScopedClip clip = MakeClip("Clip");
    Key(*clip, "Arm", "m_LocalPosition.x", 1.0f);
    Key(*clip, "Arm/Hand", "m_LocalPosition.x", 1.0f);
    Key(*clip, "Leg", "m_LocalPosition.x", 1.0f);
    Key(*clip, "Leg", "m_Intensity", 0.5f, Light::kClassID);
    rig.Use({clip.get()});
    AnimationState& state = *rig.animation->GetState("Clip");
    state.AddMixingTransform(rig.arm.transform->GetInstanceID(), true);
    // The clip was already bound without the limit, so the binding is made again before the curves
    // are looked at.
    rig.animation->RebuildBinding();
    // An object counts as driven if it has an entry and the state has a curve there. The index is
    // looked up afresh on each call, as a rebuild may have renumbered the table.
    const auto has = [&](Object* target, BindKind kind) {
        const int index = rig.IndexOf(target, kind);
        return index >= 0 && state.GetCurve(size_t(index)) != nullptr;
    };
    EXPECT_TRUE(has(rig.arm.transform, kBindTransformPosition));
    EXPECT_TRUE(has(rig.hand.transform, kBindTransformPosition)) << "a descendant of the mixing transform";
    EXPECT_FALSE(has(rig.leg.transform, kBindTransformPosition));
    EXPECT_TRUE(has(&light, kBindFloat)) << "float curves are not limited";
}

TEST(AnimationBinding, OneKeyCurveIsBoundButNeverSampled)
{
    Rig rig;
    ScopedClip clip = MakeClip("Clip");
    // Built by hand, as Key would write two keys.
    const AnimationCurve single = FlatCurve({{0.0f, 4.0f}});
    clip->SetCurve("Arm", Transform::kClassID, PPtr<Object>(), "m_LocalPosition.x", &single);
    rig.Use({clip.get()});
    ASSERT_EQ(1u, rig.animation->GetBoundCurves().size());
    EXPECT_EQ(nullptr, rig.animation->GetState("Clip")->GetCurve(0));
}
} // namespace
} // namespace Tarne
