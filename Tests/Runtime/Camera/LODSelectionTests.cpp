/*
 * Checks the level selection and fade arithmetic of LODGroupManager alone, without scene or
 * components: groups are added with a null pointer and known only by index. Each test turns a
 * Group into a shape, adds it, and calls ComputeSelection with a camera on the negative z axis.
 * Masks and fade values are then read from the manager and describe the latest ComputeSelection,
 * so that call has to come first. Forced masks, the bias and the maximum level are set before it
 * for the same reason.
 */
#include "Runtime/Camera/CullingParameters.h"
#include "Runtime/Camera/LODGroupManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace Tarne
{
namespace
{
CullingParameters Camera(float distance, bool orthographic = false, float orthoSize = 0.0f)
{
    CullingParameters p{};
    p.lodPosition = Vector3f(0, 0, -distance);
    p.fieldOfView = 60.0f;
    p.orthoSize = orthoSize;
    p.isOrthographic = orthographic;
    return p;
}

// f = 2·tan(30°): the camera distance at which the projected size reaches x.
float DistanceForScaled(float scaled)
{
    // With size 1 the projected height is 1 / scaled. For example 1.6 gives a distance of about
    // 1.386 and a height of 0.625, just above the 0.6 at which level 0 ends.
    return scaled / (2.0f * std::tan(30.0f * 3.14159265f / 180.0f));
}

struct Group
{
    std::vector<float> heights;
    float size = 1.0f;
    float transition = 0.0f;

    // The shape points into heights without copying, so the Group must outlive its use and heights
    // must not be resized meanwhile.
    LODGroupShape Shape() const
    {
        return LODGroupShape{Vector3f::zero, size, heights.data(), int(heights.size()), transition};
    }
};

// Size 1 and no transition, so there is no cross-fade band and at most one level is selected.
const Group kThreeLevels{{0.6f, 0.3f, 0.1f}};

TEST(LODSelection, PerspectiveAndOrthographicCamerasPickTheLevelByScreenHeight)
{
    // Perspective height is size / (2 * distance * tan(30°)), multiplied by the bias. Orthographic
    // height is size / (2 * orthoSize) and ignores distance: 0.5 gives 1, 4 gives 0.125 and 6
    // gives 0.083, below the last height of 0.1.
    struct Case
    {
        const char* what;
        CullingParameters camera;
        float bias;
        uint8_t mask;
    } cases[] = {
        {"distance 1: height 0.87", Camera(1.0f), 1.0f, 0b001},
        {"distance 1.5: height 0.58", Camera(1.5f), 1.0f, 0b010},
        {"distance 3: height 0.29", Camera(3.0f), 1.0f, 0b100},
        {"distance 10: height 0.087, culled", Camera(10.0f), 1.0f, 0},
        {"distance 10 with bias 2: height 0.17", Camera(10.0f), 2.0f, 0b100},
        {"orthographic size 0.5", Camera(50.0f, true, 0.5f), 1.0f, 0b001},
        {"orthographic size 4", Camera(50.0f, true, 4.0f), 1.0f, 0b100},
        {"orthographic size 6, culled", Camera(0.0f, true, 6.0f), 1.0f, 0},
    };
    for (const Case& c : cases)
    {
        // A new manager for each case keeps the bias from carrying over and makes the index 1
        // every time.
        LODGroupManager manager;
        manager.SetLODBias(c.bias);
        const int index = manager.AddLODGroup(nullptr, kThreeLevels.Shape());
        ASSERT_EQ(index, 1);
        const uint8_t* masks = manager.ComputeSelection(c.camera);
        EXPECT_EQ(masks[index], c.mask) << c.what;
        EXPECT_EQ(masks[0], 0) << c.what;
        EXPECT_EQ(manager.GetFadeValueOfGroup(index), c.mask != 0 ? 1.0f : 0.0f) << c.what;
    }
}

TEST(LODSelection, MaximumLODLevelSkipsTheDetailedLevels)
{
    LODGroupManager manager;
    manager.SetMaximumLODLevel(1);
    const int index = manager.AddLODGroup(nullptr, kThreeLevels.Shape());
    // Distance 1 would pick level 0, but the maximum raises it to level 1. Distance 3 already
    // picks level 2 and is unaffected.
    EXPECT_EQ(manager.ComputeSelection(Camera(1.0f))[index], 0b010);
    EXPECT_EQ(manager.ComputeSelection(Camera(3.0f))[index], 0b100);
    // Beyond the last level the group stays culled.
    manager.SetMaximumLODLevel(3);
    EXPECT_EQ(manager.ComputeSelection(Camera(1.0f))[index], 0);
    manager.SetMaximumLODLevel(40);
    // Values too large are clamped to the last possible level.
    EXPECT_EQ(manager.GetMaximumLODLevel(), kMaximumLODLevels - 1);
}

TEST(LODSelection, CrossFadeBandSelectsTwoLevelsAndSplitsTheFade)
{
    // Transition 0.1: F = 1 / 0.5 - 1 / 0.6 = 1/3. At a projected size of 1.6 the object is 1/15
    // before LOD 0's end (1 / 0.6), so the fade is 0.2.
    Group group = kThreeLevels;
    group.transition = 0.1f;
    LODGroupManager manager;
    const int index = manager.AddLODGroup(nullptr, group.Shape());
    EXPECT_NEAR(manager.GetRecord(index).fadeDistance, 1.0f / 3.0f, 1e-5f);

    manager.ComputeSelection(Camera(DistanceForScaled(1.6f)));
    EXPECT_EQ(manager.GetSelectionMask(index), 0b011);
    struct Case
    {
        uint32_t rendererMask;
        float fade;
    } cases[] = {
        {0b001, 0.2f},      // LOD 0 fades out
        {0b010, 0.8f},      // LOD 1 fades in
        {0b011, 0.999f},    // in both levels: drawn without fade
        {0, 0.999f},        // not LOD-controlled
        {0b100, 0.8f},      // not in the selected level
    };
    // The cases all read the one selection made above. A renderer only in level 0 gets the fade,
    // one in another level gets 1 - fade, and one in both or with mask 0 is drawn in full.
    for (const Case& c : cases)
        EXPECT_NEAR(manager.GetFadeValue(index, c.rendererMask), c.fade, 1e-5f) << c.rendererMask;

    // Outside the band: one level, no fade for its renderers.
    manager.ComputeSelection(Camera(DistanceForScaled(1.2f)));
    // The band runs from 1.667 - 0.333 = 1.333 to 1.667, so 1.2 lies in front of it and level 0 is
    // selected alone.
    EXPECT_EQ(manager.GetSelectionMask(index), 0b001);
    EXPECT_FLOAT_EQ(manager.GetFadeValue(index, 0b001), kLODNoFade);
    EXPECT_FLOAT_EQ(manager.GetFadeValue(index, 0b010), 0.0f);
}

TEST(LODSelection, BadHeightsAndSizesNeverProduceNaN)
{
    // The band is size / (height - transition) - size / height, so a transition equal to the
    // height would divide by zero and a larger one would turn negative; both must give 0. A height
    // of 0 or less means the level has no end, even when size 0 would make it 0 / 0. Size 0 with a
    // real height ends at distance 0.
    struct Case
    {
        const char* what;
        Group group;
        float distance;
        uint8_t mask;
        float fadeDistance;
    } cases[] = {
        {"transition equal to the first height", {{0.6f, 0.3f}, 1.0f, 0.6f}, 1.0f, 0b001, 0.0f},
        {"transition above the first height", {{0.6f, 0.3f}, 1.0f, 0.9f}, 1.0f, 0b001, 0.0f},
        {"height 0 and size 0 never ends", {{0.0f}, 0.0f, 0.05f}, 1000.0f, 0b001, 0.0f},
        {"negative height never ends", {{0.5f, -1.0f}, 1.0f, 0.0f}, 1000.0f, 0b010, 0.0f},
        {"size 0 is never large enough", {{0.5f}, 0.0f, 0.1f}, 0.001f, 0, 0.0f},
    };
    for (const Case& c : cases)
    {
        LODGroupManager manager;
        const int index = manager.AddLODGroup(nullptr, c.group.Shape());
        const LODGroupRecord& record = manager.GetRecord(index);
        EXPECT_EQ(record.fadeDistance, c.fadeDistance) << c.what;
        EXPECT_FALSE(std::isnan(record.maxDistanceSqr)) << c.what;
        manager.ComputeSelection(Camera(c.distance));
        EXPECT_EQ(manager.GetSelectionMask(index), c.mask) << c.what;
        // Covers a renderer that is not LOD-controlled, one in level 0 and one in level 1.
        for (uint32_t rendererMask : {0u, 1u, 2u})
            EXPECT_FALSE(std::isnan(manager.GetFadeValue(index, rendererMask))) << c.what;
    }
}

TEST(LODSelection, RecordZeroIsReservedAndRemovalMovesTheLastRecord)
{
    LODGroupManager manager;
    ASSERT_EQ(manager.GetRecordCount(), 1);
    Group near = kThreeLevels, far = kThreeLevels;
    const int a = manager.AddLODGroup(nullptr, near.Shape());
    const int b = manager.AddLODGroup(nullptr, near.Shape());
    LODGroupShape farShape = far.Shape();
    // Seen from z = -1 this group is 101 away, a height of about 0.009, so it is culled while the
    // two near ones are not.
    farShape.worldReferencePoint = Vector3f(0, 0, 100);
    const int c = manager.AddLODGroup(nullptr, farShape);
    EXPECT_EQ((std::vector<int>{a, b, c}), (std::vector<int>{1, 2, 3}));

    // Level 0 would be chosen at distance 1; the forced mask replaces that choice for this group
    // only.
    manager.SetForceMask(b, 0b100);
    const uint8_t* masks = manager.ComputeSelection(Camera(1.0f));
    // One mask for each record, the reserved one first.
    EXPECT_EQ((std::vector<uint8_t>(masks, masks + 4)), (std::vector<uint8_t>{0, 0b001, 0b100, 0}));
    EXPECT_EQ(manager.GetFadeValueOfGroup(b), 1.0f);

    EXPECT_EQ(manager.RemoveLODGroup(a), nullptr);
    ASSERT_EQ(manager.GetRecordCount(), 3);
    // The group pointers are all null, so the reference point shows that the far record moved from
    // index 3 to 1.
    EXPECT_EQ(manager.GetRecord(a).worldReferencePoint, Vector3f(0, 0, 100));
    EXPECT_EQ(manager.GetSelectionMask(0), 0);
    // Record 0 selects nothing, yet its fade value is the no-fade constant and not 0.
    EXPECT_FLOAT_EQ(manager.GetFadeValue(0, 0b001), kLODNoFade);
}
} // namespace
} // namespace Tarne
