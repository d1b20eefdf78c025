/*
 * Exercises the transform component through its public calls and its raw link accessors: scale
 * types, world values up a parent chain, the cached matrix, change messages, reparenting, path
 * lookup, repair of bad links and the serialized layout. The fixture's Make builds each game
 * object, hangs it under a parent with its local values kept and records it for TearDown, so a
 * test that destroys an object itself must take it off that record first. Tests that write links
 * directly go around SetParent, so the two ends of a link can disagree until the test or the code
 * under test repairs them.
 */
#include "Runtime/BaseClasses/Transform.h"

#include "Runtime/Serialize/ObjectSerialization.h"
#include "Runtime/Serialize/TransferFunctions/MathTypeTransfers.h"
#include "Runtime/Utilities/MatrixKernels.h"
#include "Runtime/Utilities/Rotations.h"

#include "Tests/Runtime/BaseClasses/TestEnvironment.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Tarne
{
namespace
{
using namespace TestSupport;

constexpr float kTolerance = 1e-4f;

void ExpectNear(const Vector3f& a, const Vector3f& b, float tolerance = kTolerance)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// Rotations are compared up to sign: q and -q are one rotation.
void ExpectSameRotation(const Quaternionf& a, const Quaternionf& b)
{
    // The dot product of two unit quaternions is the cosine of half the angle between them, so
    // this passes for rotations up to about 0.028 radians (1.6 degrees) apart, since cos(0.014) is
    // about 0.9999. Both arguments must have unit length.
    EXPECT_NEAR(std::fabs(Dot(a, b)), 1.0f, kTolerance);
}

void ExpectNear(const Matrix4x4f& a, const Matrix4x4f& b, float tolerance)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(a[i], b[i], tolerance) << "element " << i;
}

// Angles are radians here, while SetLocalEulerAngles takes degrees: a quarter turn is 1.5707964 in
// one and 90 in the other.
Quaternionf Euler(float x, float y, float z) { return EulerToQuaternion(Vector3f(x, y, z)); }

class TransformTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // Newest first: Make needs the parent to exist already, so a child made under it is
        // destroyed before it. The pointers must still be live, or an object would be destroyed
        // twice.
        for (auto it = made.rbegin(); it != made.rend(); ++it)
            DestroyGameObject(*it);
    }
    Transform* Make(const char* name, Transform* parent = nullptr)
    {
        Transform* t = nullptr;
        made.push_back(NewGameObject(name, &t));
        if (parent != nullptr)
        {
            // Flag 0 keeps the local values. Validation starts at the root, so a break elsewhere
            // in the tree also fails at the step that caused it.
            EXPECT_TRUE(t->SetParent(parent, 0));
            EXPECT_TRUE(parent->GetRoot()->ValidateHierarchy());
        }
        return t;
    }
    // A chain of depth links under a root, with varied poses; returns the leaf.
    Transform* MakeChain(int depth, const Vector3f& scale)
    {
        Transform* t = Make("0");
        for (int i = 1; i <= depth; ++i)
        {
            t = Make(std::to_string(i).c_str(), t);
            t->SetLocalTRS(Vector3f(0.1f * i, 0.5f, -0.2f), Euler(0.05f * i, 0.02f, -0.03f * i), scale);
        }
        return t;
    }
    std::vector<GameObject*> made;
};

// The type is a small bit set: 0 for no scale, 1 for uniform, 2 for non-uniform, and 4 added for
// an odd number of negative components. (-1, -1, -1) gives 6, since a mirrored scale counts as
// non-uniform even when its components are equal, while the two negatives in (-1, -2, 3) cancel
// and leave 2. A deviation of 0.00005 from one still counts as no scale.
TEST_F(TransformTest, TransformTypeFollowsTheLocalScale)
{
    struct Case
    {
        Vector3f scale;
        int type;
    };
    const Case cases[] = {
        {{1, 1, 1}, 0},  {{2, 2, 2}, 1},  {{1, 1.00005f, 1}, 0}, {{-1, -1, -1}, 6},
        {{1, 2, 3}, 2},  {{-1, 2, 3}, 6}, {{-1, -2, 3}, 2},      {{0.5f, 0.5f, 0.5f}, 1},
    };
    Transform* t = Make("Scaled");
    for (const Case& c : cases)
    {
        t->SetLocalScale(c.scale);
        EXPECT_EQ(t->GetInternalTransformType(), c.type) << c.scale.x << " " << c.scale.y << " " << c.scale.z;
    }
}

// Up the chain the mirror bit 4 toggles and bit 2 outranks 1: 6 with 6 gives 2, and the uniform 1
// of the last link leaves it at 2. The position query and the matrix cache both return the type
// and must agree on it.
TEST_F(TransformTest, MirroringCancelsInPairsAndNonUniformWinsOverUniform)
{
    Transform* a = Make("A");
    Transform* b = Make("B", a);
    Transform* c = Make("C", b);
    a->SetLocalScale(Vector3f(-1, 2, 3)); // 6
    b->SetLocalScale(Vector3f(-1, 2, 3)); // 6
    c->SetLocalScale(Vector3f(2, 2, 2));  // 1
    Vector3f p;
    Quaternionf q;
    EXPECT_EQ(c->GetPositionAndRotationWithTransformType(p, q), 2);
    Matrix4x4f m;
    EXPECT_EQ(c->GetCachedLocalToWorldMatrix(m), 2);
    EXPECT_EQ(b->GetCachedLocalToWorldMatrix(m), 2);
    EXPECT_EQ(a->GetCachedLocalToWorldMatrix(m), 6);
}

TEST_F(TransformTest, WorldValuesComposeUpTheChainAndInvert)
{
    Transform* parent = Make("Parent");
    Transform* child = Make("Child", parent);
    // Under this pose the child's offset (1, 0, 0) becomes (0, 0, -2), and adding the parent's
    // position gives (1, 2, 1).
    parent->SetLocalTRS(Vector3f(1, 2, 3), Euler(0, 1.5707964f, 0), Vector3f(2, 2, 2));
    child->SetLocalPosition(Vector3f(1, 0, 0));
    // A quarter turn about y takes +x to -z, then the scale doubles it.
    ExpectNear(child->GetPosition(), Vector3f(1, 2, 1));
    const Vector3f point(0.3f, -2, 5);
    ExpectNear(child->InverseTransformPoint(child->TransformPoint(point)), point);
    ExpectNear(child->GetWorldScaleLossy(), Vector3f(2, 2, 2));

    // SetPosition has to store a local value that yields this world point: less the parent's
    // position it is (-5, -1.5, 4), turned back (-4, -1.5, -5), and halved (-2, -0.75, -2.5).
    child->SetPosition(Vector3f(-4, 0.5f, 7));
    ExpectNear(child->GetPosition(), Vector3f(-4, 0.5f, 7));
    const Quaternionf world = Euler(0.3f, -0.7f, 1.1f);
    child->SetRotation(world);
    ExpectSameRotation(child->GetRotation(), world);

    // A zero scale component is not divided by.
    parent->SetLocalScale(Vector3f(0, 1, 2));
    // Dividing by the parent's x scale of 0 would give infinity or NaN. The point has no true
    // inverse, so the components are checked for being finite, not for a value.
    const Vector3f local = child->InverseTransformPoint(Vector3f(10, 10, 10));
    EXPECT_TRUE(std::isfinite(local.x) && std::isfinite(local.y) && std::isfinite(local.z));
}

// A quaternion of length zero has no direction to normalize, so it is replaced by the identity,
// while (0, 0, 0, 2) is scaled down to w = 1. Both comparisons are exact, so no rounding error may
// remain.
TEST_F(TransformTest, ZeroRotationsBecomeTheIdentity)
{
    Transform* t = Make("T");
    t->SetLocalRotation(Quaternionf(0, 0, 0, 0));
    EXPECT_EQ(t->GetLocalRotation(), Quaternionf::identity());
    t->SetLocalRotation(Quaternionf(0, 0, 0, 2));
    EXPECT_EQ(t->GetLocalRotation(), Quaternionf::identity());
    t->SetLocalEulerAngles(Vector3f(0, 90, 0));
    ExpectNear(t->GetLocalEulerAngles(), Vector3f(0, 90, 0), 1e-3f);
}

// Both parents scale uniformly, so a plain local scale can keep the world scale: 2 * 1.5 is 3
// under the old parent, and the local scale must become 6 under the new one, whose scale is 0.5.
TEST_F(TransformTest, SetParentKeepsTheWorldPoseWhenAskedAndTheLocalValuesOtherwise)
{
    Transform* oldParent = Make("Old");
    Transform* newParent = Make("New");
    Transform* child = Make("Child", oldParent);
    oldParent->SetLocalTRS(Vector3f(1, 2, 3), Euler(0.2f, 0.4f, 0.6f), Vector3f(2, 2, 2));
    newParent->SetLocalTRS(Vector3f(-3, 0, 1), Euler(-0.5f, 1.0f, 0.1f), Vector3f(0.5f, 0.5f, 0.5f));
    child->SetLocalTRS(Vector3f(0.5f, -1, 2), Euler(1, 0, 0), Vector3f(1.5f, 1.5f, 1.5f));

    const Vector3f position = child->GetPosition();
    const Quaternionf rotation = child->GetRotation();
    const Vector3f lossy = child->GetWorldScaleLossy();
    ASSERT_TRUE(child->SetParent(newParent, Transform::kWorldPositionStays));
    EXPECT_TRUE(oldParent->ValidateHierarchy() && newParent->ValidateHierarchy());
    EXPECT_EQ(child->GetParent(), newParent);
    ExpectNear(child->GetPosition(), position);
    ExpectSameRotation(child->GetRotation(), rotation);
    ExpectNear(child->GetWorldScaleLossy(), lossy);

    const Vector3f localPosition = child->GetLocalPosition();
    const Quaternionf localRotation = child->GetLocalRotation();
    const Vector3f localScale = child->GetLocalScale();
    // With flag 0 the local values are carried over untouched, hence exact equality instead of a
    // tolerance; the world pose is free to jump.
    ASSERT_TRUE(child->SetParent(oldParent, 0));
    EXPECT_TRUE(oldParent->ValidateHierarchy() && newParent->ValidateHierarchy());
    EXPECT_EQ(child->GetLocalPosition(), localPosition);
    EXPECT_EQ(child->GetLocalRotation(), localRotation);
    EXPECT_EQ(child->GetLocalScale(), localScale);
    EXPECT_EQ(newParent->GetChildrenCount(), 0);
    ASSERT_EQ(oldParent->GetChildrenCount(), 1);
    EXPECT_EQ(oldParent->GetChild(0), child);
}

// A transform may not become its own ancestor, directly or through a descendant, or walks towards
// the root would never end. The refusal must leave both ends of the link as they were, which the
// parents and the child count show.
TEST_F(TransformTest, SetParentRefusesCyclesAndLeavesTheHierarchyAlone)
{
    Transform* root = Make("Root");
    Transform* child = Make("Child", root);
    Transform* grandchild = Make("Grandchild", child);
    LogCapture log;
    EXPECT_FALSE(root->SetParent(grandchild));
    EXPECT_FALSE(root->SetParent(root));
    EXPECT_FALSE(child->SetParent(child));
    EXPECT_TRUE(root->ValidateHierarchy());
    EXPECT_EQ(root->GetParent(), nullptr);
    EXPECT_EQ(child->GetParent(), root);
    EXPECT_EQ(root->GetChildrenCount(), 1);
    EXPECT_EQ(log.Text(), "");
    EXPECT_EQ(grandchild->GetRoot(), root);
    EXPECT_EQ(grandchild->GetDepth(), 2);
    EXPECT_TRUE(grandchild->IsChildOf(*root));
    EXPECT_FALSE(root->IsChildOf(*grandchild));
}

// The probe's callback runs inside Deactivate, while the parent is in the middle of its change,
// and tries to hang a child under it. The result starts as true, so the test also fails if the
// callback is never called.
TEST_F(TransformTest, ReparentingDuringActivationIsRefused)
{
    Transform* parent = Make("Parent");
    Transform* child = Make("Child");
    TestComponent* probe = CreateObject<TestComponent>();
    parent->GetGameObject().AddComponentInternal(probe);
    parent->GetGameObject().Activate();
    bool result = true;
    probe->onDeactivate = [&](TestComponent&) { result = child->SetParent(parent); };
    LogCapture log;
    parent->GetGameObject().Deactivate(0);
    EXPECT_FALSE(result);
    EXPECT_TRUE(log.Contains("Cannot change GameObject hierarchy while activating or deactivating the parent."));
    EXPECT_EQ(child->GetParent(), nullptr);
}

// Compares two routes to the world matrix: the cached lookup and a fresh product up the chain.
// Scale one covers the unscaled case and 1.01 the uniform one, where 40 links multiply up to about
// 1.49. The split matrix already holds a uniform scale, so it can be compared directly.
TEST_F(TransformTest, CachedMatrixOfADeepChainEqualsTheUncachedProduct)
{
    for (const Vector3f& scale : {Vector3f::one, Vector3f(1.01f, 1.01f, 1.01f)})
    {
        Transform* leaf = MakeChain(40, scale);
        Matrix4x4f cached, uncached, scaleMatrix;
        float uniformScale;
        const int cachedType = leaf->GetCachedLocalToWorldMatrix(cached);
        const int uncachedType = leaf->GetLocalToWorldWithScaleSplit(uncached, scaleMatrix, uniformScale);
        EXPECT_EQ(cachedType, uncachedType);
        ExpectNear(cached, uncached, 1e-3f);
        // The second lookup is the stored one.
        Matrix4x4f again;
        leaf->GetCachedLocalToWorldMatrix(again);
        EXPECT_EQ(std::memcmp(&again, &cached, sizeof(cached)), 0);

        // A change half-way up invalidates the leaf.
        Transform* middle = leaf;
        // Twenty steps up from link 40 reach link 20, so the invalidation has to pass down twenty
        // generations to the leaf.
        for (int i = 0; i < 20; ++i)
            middle = middle->GetParent();
        middle->SetLocalPosition(middle->GetLocalPosition() + Vector3f(0, 10, 0));
        leaf->GetCachedLocalToWorldMatrix(cached);
        leaf->GetLocalToWorldWithScaleSplit(uncached, scaleMatrix, uniformScale);
        ExpectNear(cached, uncached, 1e-3f);
        ExpectNear(cached.GetPosition(), leaf->GetPosition(), 1e-3f);
    }
}

// A turn below a non-uniform scale shears the axes, which a position, a rotation and one scale
// factor cannot express. The split therefore returns type 2 with a uniform scale of 1 and puts the
// remainder in scaleMatrix.
TEST_F(TransformTest, NonUniformScaleIsSplitOffTheWorldMatrix)
{
    Transform* parent = Make("Parent");
    Transform* child = Make("Child", parent);
    parent->SetLocalScale(Vector3f(1, 2, 3));
    child->SetLocalTRS(Vector3f(1, 1, 1), Euler(0, 0.5f, 0), Vector3f::one);
    Matrix4x4f matrix, scaleMatrix, cached;
    float uniformScale;
    EXPECT_EQ(child->GetLocalToWorldWithScaleSplit(matrix, scaleMatrix, uniformScale), 2);
    EXPECT_EQ(uniformScale, 1.0f);
    child->GetCachedLocalToWorldMatrix(cached);
    Matrix4x4f product;
    // The order matters: matrix stands on the left, so a point meets the scale part first. This
    // product, not matrix alone, equals the cached one.
    MultiplyMatrices4x4(matrix, scaleMatrix, product);
    ExpectNear(product, cached, 1e-4f);
}

// A change travels down from the transform that was set and arrives once at each listening object.
// The masks are sums of bits: 2 for the root's own turn, 3 below it, 11 when a scale change adds
// 8, and 0x2b when a new parent adds 0x20 to that 11.
TEST_F(TransformTest, ChangesReachOnlyInterestedGameObjectsAndTheWholeSubtree)
{
    Transform* root = Make("Root");
    Transform* quiet = Make("Quiet", root);
    Transform* grandchild = Make("Grandchild", quiet);
    TestTransformListener* rootListener = CreateObject<TestTransformListener>();
    TestTransformListener* leafListener = CreateObject<TestTransformListener>();
    root->GetGameObject().AddComponentInternal(rootListener);
    grandchild->GetGameObject().AddComponentInternal(leafListener);
    Matrix4x4f m;
    quiet->GetCachedLocalToWorldMatrix(m);
    // Cleared so that the flag found set below can come only from the root's turn.
    quiet->SetHasChanged(false);

    root->SetLocalRotation(Euler(0, 1, 0));
    EXPECT_EQ(rootListener->masks, std::vector<int>{2});
    EXPECT_EQ(leafListener->masks, std::vector<int>{3}); // descendants always hear of a position change
    EXPECT_TRUE(quiet->GetHasChanged());

    rootListener->masks.clear();
    leafListener->masks.clear();
    quiet->SetLocalScale(Vector3f(2, 2, 2));
    EXPECT_TRUE(rootListener->masks.empty());
    EXPECT_EQ(leafListener->masks, std::vector<int>{11});
    ExpectNear(grandchild->GetCachedLocalToWorldMatrixCopy().GetPosition(), grandchild->GetPosition());

    leafListener->masks.clear();
    grandchild->SetParent(root, 0);
    EXPECT_TRUE(root->ValidateHierarchy());
    EXPECT_EQ(leafListener->masks, std::vector<int>{0x2b});
}

TEST_F(TransformTest, DestroyingATransformUnlinksItFromItsFatherAndChildren)
{
    Transform* root = Make("root");
    Transform* middle = Make("middle", root);
    Transform* leaf = Make("leaf", middle);
    Transform* sibling = Make("sibling", root);
    GameObject* middleObject = middle->GetGameObjectPtr();
    // Taken out first, or TearDown would destroy the object a second time. The find has to
    // succeed, since erasing the end iterator is undefined.
    made.erase(std::find(made.begin(), made.end(), middleObject));

    DestroyGameObject(middleObject);

    EXPECT_TRUE(root->ValidateHierarchy() && leaf->ValidateHierarchy());
    ASSERT_EQ(root->GetChildrenCount(), 1);
    EXPECT_EQ(root->GetChild(0), sibling);
    // The leaf outlives its father and becomes a root, so its world and local positions must
    // coincide.
    EXPECT_EQ(leaf->GetParent(), nullptr);
    ExpectNear(leaf->GetPosition(), leaf->GetLocalPosition());
}

// Names need not be unique, so the search has to back up: a/b fails in the first a, which holds
// just c, and succeeds in the second, while plain a returns the first. Two dots as a whole segment
// mean the parent and give null above a root; ..x and a single dot are ordinary names. Matching is
// case-sensitive.
TEST_F(TransformTest, PathSearch)
{
    Transform* root = Make("Root");
    Transform* firstA = Make("a", root);
    Transform* secondA = Make("a", root);
    Make("c", firstA);
    Transform* b = Make("b", secondA);
    Transform* dotted = Make("..x", root);
    Transform* lone = Make(".", root);
    struct Case
    {
        Transform* from;
        const char* path;
        Transform* expected;
    };
    const Case cases[] = {
        {root, "a/b", b},          {root, "a", firstA},    {root, "a/c", firstA->GetChild(0)},
        {root, "../a", nullptr},   {root, "..", nullptr},   {b, "..", secondA},
        {b, "../../a/c", firstA->GetChild(0)},              {root, "..x", dotted},
        {root, ".", lone},         {root, "A", nullptr},    {root, "a/b/missing", nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.from->FindChildByPath(c.path), c.expected) << c.path;
}

// A leading slash ties the first name to a root; without it the search may start at a nested
// object. Hinge hangs under the nested World, so World/Hinge finds it and /World/Hinge does not.
TEST_F(TransformTest, AbsolutePathsFindActiveObjectsAndRootedOnesOnlyRoots)
{
    Transform* root = Make("World");
    Transform* child = Make("Door", root);
    Transform* nested = Make("World", child); // a second "World", not a root
    Make("Hinge", nested);
    EXPECT_EQ(FindActiveTransformWithPath("/World/Door"), nullptr); // nothing active yet
    root->GetGameObject().SetActiveRecursively(true);
    EXPECT_EQ(FindActiveTransformWithPath("/World/Door"), child);
    // Children join the active lists before their parents: the unrooted name finds the nested one.
    EXPECT_EQ(FindActiveTransformWithPath("World"), nested);
    EXPECT_EQ(FindActiveTransformWithPath("/World"), root);
    EXPECT_EQ(FindActiveTransformWithPath("/World/Hinge"), nullptr);
    EXPECT_EQ(FindActiveTransformWithPath("World/Hinge"), nested->GetChild(0));
    // The leading slash makes the search start at the roots instead of below the transform it is
    // called on, where no World child exists.
    EXPECT_EQ(root->FindChildByPath("/World/Door"), child);
    EXPECT_EQ(FindActiveTransformWithPath("/"), nullptr);
    child->GetGameObject().Deactivate(0);
    EXPECT_EQ(FindActiveTransformWithPath("/World/Door"), nullptr);
}

// Each side repairs what it can see. The child's check appends it to its father's list, giving
// other, the unloadable entry, strangersChild, child. The parent's check then drops the two middle
// entries, with a message for each, and leaves other and child.
TEST_F(TransformTest, CheckConsistencyRepairsValuesAndLinks)
{
    Transform* parent = Make("Parent");
    Transform* child = Make("Child");
    Transform* other = Make("Other");
    // The child names the parent, the parent does not list it yet.
    child->GetFatherInternal() = parent;
    parent->GetChildrenInternal().push_back(other); // claimed by nobody's father link: kept
    parent->GetChildrenInternal().emplace_back();
    parent->GetChildrenInternal().back().SetInstanceIDFromFile(123456); // cannot be loaded
    Transform* stranger = Make("Stranger");
    Transform* strangersChild = Make("StrangersChild", stranger);
    parent->GetChildrenInternal().push_back(strangersChild); // has another parent
    child->SetLocalRotation(Quaternionf::identity());
    // Written through a cast so that no setter sees the NaN and the repair is left to
    // CheckConsistency.
    std::memcpy(&const_cast<Quaternionf&>(child->GetLocalRotation()).x, "\xff\xff\xff\x7f", 4); // NaN

    LogCapture log;
    child->CheckConsistency();
    EXPECT_EQ(child->GetLocalRotation(), Quaternionf::identity());
    EXPECT_NE(parent->FindChild(child), parent->GetChildrenInternal().end());
    parent->CheckConsistency();
    EXPECT_TRUE(log.Contains("CheckConsistency: Transform child can't be loaded"));
    EXPECT_TRUE(log.Contains("CheckConsistency: Transform child has another parent"));
    ASSERT_EQ(parent->GetChildrenCount(), 2);
    EXPECT_EQ(parent->GetChild(0), other);
    EXPECT_EQ(parent->GetChild(1), child);
    EXPECT_FALSE(parent->ValidateHierarchy()) << "other is listed but names no father";
    parent->GetChildrenInternal().erase(parent->GetChildrenInternal().begin());
    EXPECT_TRUE(parent->ValidateHierarchy());
}

// Each kind of damage is undone before the next, so that a failure has a single cause and TearDown
// finds links that agree.
TEST_F(TransformTest, ValidateHierarchyFindsLinksThatDisagree)
{
    Transform* root = Make("Root");
    Transform* child = Make("Child", root);
    Transform* leaf = Make("Leaf", child);
    Transform* stray = Make("Stray");
    ASSERT_TRUE(root->ValidateHierarchy());

    // A father that does not list its child, seen from either end.
    stray->GetFatherInternal() = leaf;
    EXPECT_FALSE(stray->ValidateHierarchy());
    stray->GetFatherInternal() = nullptr;
    // A child listed twice.
    child->GetChildrenInternal().push_back(leaf);
    EXPECT_FALSE(root->ValidateHierarchy());
    child->GetChildrenInternal().pop_back();
    // A parent chain that loops through linked fathers.
    root->GetFatherInternal() = leaf;
    leaf->GetChildrenInternal().push_back(root);
    EXPECT_FALSE(child->ValidateHierarchy());
    leaf->GetChildrenInternal().pop_back();
    root->GetFatherInternal() = nullptr;
    EXPECT_TRUE(root->ValidateHierarchy() && stray->ValidateHierarchy());
}

TEST_F(TransformTest, AParentCycleReadFromAFileIsBrokenWhenLinked)
{
    Transform* a = Make("A");
    Transform* b = Make("B");
    Transform* c = Make("C");
    // As a reader leaves them: ids resolved on first use. a -> b -> c -> b.
    a->GetFatherInternal().SetInstanceIDFromFile(b->GetInstanceID());
    b->GetFatherInternal().SetInstanceIDFromFile(c->GetInstanceID());
    c->GetFatherInternal().SetInstanceIDFromFile(b->GetInstanceID());
    b->GetChildrenInternal().push_back(a);
    b->GetChildrenInternal().push_back(c);
    c->GetChildrenInternal().push_back(b);
    LogCapture log;
    // GetRoot resolves the stored ids on its way up, meets the loop between b and c and cuts it,
    // with a message.
    Transform* root = a->GetRoot();
    EXPECT_TRUE(log.Contains("loops back to itself"));
    EXPECT_TRUE(root == b || root == c);
    // The cut has to clear the child entry as well as the father: an entry left behind would send
    // the walk down from the root round for ever.
    EXPECT_EQ(root->GetParent(), nullptr);
    // Which link is cut is left open. If b becomes the root, a is at depth 1; if c does, a hangs
    // below b, which hangs below c, and its depth is 2.
    EXPECT_LE(a->GetDepth(), 2);
    // Walks down the subtree end too.
    root->SendTransformChanged(kPositionChanged);
    a->GetGameObject().SetActiveRecursively(true);
}

TEST_F(TransformTest, SerializedFormHasThePoseThenTheLinksUnlessCopying)
{
    Transform* parent = Make("Parent");
    Transform* child = Make("Child", parent);
    child->SetLocalTRS(Vector3f(1, 2, 3), Quaternionf(0, 0, 0, 1), Vector3f(4, 5, 6));

    std::vector<uint8_t> copy;
    WriteObjectToVector(*child, copy, TransferOptionCopy);
    ASSERT_EQ(copy.size(), 40u);
    float values[10];
    std::memcpy(values, copy.data(), sizeof(values));
    // Rotation comes first, with w as its fourth number, then position and scale, so the stored
    // order differs from the argument order of SetLocalTRS.
    const float expected[10] = {0, 0, 0, 1, 1, 2, 3, 4, 5, 6};
    EXPECT_EQ(std::memcmp(values, expected, sizeof(values)), 0);

    std::vector<uint8_t> full;
    WriteObjectToVector(*parent, full);
    // m_GameObject, the pose, one child, no father.
    ASSERT_EQ(full.size(), 8u + 40u + 4u + 8u + 8u);
    // Offset 48 skips the 8-byte game object reference and the 40-byte pose. The five integers are
    // the child count, the two words of the child reference and the two of the father reference.
    int32_t ids[5];
    std::memcpy(ids, full.data() + 48, sizeof(ids));
    EXPECT_EQ(ids[0], 1);
    EXPECT_EQ(ids[1], child->GetInstanceID());
    EXPECT_EQ(ids[3], 0);

    // Read back into a fresh transform: the pose, the type, the links as stored ids.
    Transform* target = Make("Target");
    std::vector<uint8_t> childData;
    WriteObjectToVector(*child, childData);
    ReadObjectFromVector(*target, childData);
    EXPECT_EQ(target->GetLocalScale(), Vector3f(4, 5, 6));
    EXPECT_EQ(target->GetInternalTransformType(), 2);
    // The father is held as an id until its first use. GetParent on the next line resolves it, so
    // this check has to come first.
    EXPECT_TRUE(target->GetFatherInternal().IsTaggedID());
    EXPECT_EQ(target->GetParent(), parent);
    // The parent does not list target, so the one-sided link is cut before TearDown destroys the
    // objects.
    target->GetFatherInternal() = nullptr;
}

// Flags are compared as whole numbers. They carry down from a field to its parts, as from
// m_LocalRotation to its w, and those of m_Children and m_Father differ by the bit 0x40.
TEST_F(TransformTest, TypeTreeNamesTheFieldsWithTheirFlags)
{
    Transform* t = Make("T");
    TypeTree tree;
    TypeTreeTransfer transfer(tree, 0, t, sizeof(Transform));
    t->TransferTypeTree(transfer);
    EXPECT_EQ(tree.m_Type, "Transform");
    struct Case
    {
        const char* path;
        const char* type;
        uint32_t flags;
    };
    const Case cases[] = {
        {"m_GameObject", "PPtr<GameObject>", 0x10041}, {"m_LocalRotation", "Quaternionf", 0x200800},
        {"m_LocalRotation.w", "float", 0x200800},      {"m_LocalPosition", "Vector3f", 0x200800},
        {"m_LocalScale", "Vector3f", 0x200800},        {"m_Children", "vector", 0x10041},
        {"m_Children.Array.data", "PPtr<Transform>", 0x10041}, {"m_Father", "PPtr<Transform>", 0x10001},
        {"m_Father.m_PathID", "SInt32", 0x10001},
    };
    for (const Case& c : cases)
    {
        const TypeTree* node = TypeTree::FindChildByPath(tree, c.path);
        ASSERT_NE(node, nullptr) << c.path;
        EXPECT_EQ(node->m_Type, c.type) << c.path;
        EXPECT_EQ(node->m_MetaFlag, c.flags) << c.path;
    }
}
} // namespace
} // namespace Tarne
