/*
 * Avatar and controller assets are checked for keeping their compiled constant through a write and
 * a read, and for refusing one that does not hold together. A builder makes a sample constant in
 * its arena, an optional edit bends it, and the writer flattens it to bytes that are handed to the
 * asset's setter. ReadBack then sends the whole asset through serialization into a new object. A
 * refused constant leaves the getter at null and a line in the log, so the tests look at both.
 */
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animation/RegisterAnimationClasses.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include "Runtime/Serialize/ObjectSerialization.h"
#include "Runtime/Velkado/ConstantSerialization.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ObjectModelStartup.h"
#include "Tests/Support/SampleVelkadoConstants.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace Tarne
{
namespace
{
using TestSupport::LogCapture;
using namespace velkado;
using velkado::TestSupport::ConstantBuilder;
namespace Samples = velkado::TestSupport;

struct Destroy
{
    // Assets are registered objects, so the smart pointer unregisters them as it destroys them; a
    // plain delete would skip that step.
    void operator()(Object* object) const { Object::DestroyAndUnregister(object); }
};
template <class T>
using Scoped = std::unique_ptr<T, Destroy>;

// Writes the asset to memory and reads it into a newly created object of the same type. Whatever
// the result holds has to be its own, since the byte buffer is gone when the caller receives it.
template <class T>
Scoped<T> ReadBack(T& asset)
{
    std::vector<uint8_t> bytes;
    WriteObjectToVector(asset, bytes);
    Scoped<T> back(CreateObject<T>());
    ReadObjectFromVector(*back, bytes);
    return back;
}

// Serialized sample avatar with its root motion bone set to node 2. The edit runs after that and
// just before writing, so it can override the 2 or damage anything else in the constant.
std::vector<uint8_t> AvatarBytes(const std::function<void(animation::AvatarConstant&, ConstantBuilder&)>& edit = {})
{
    // The builder owns the memory of the constant and lends its arena to the writer; the returned
    // bytes are a separate copy and outlive both.
    ConstantBuilder b;
    animation::AvatarConstant* avatar = Samples::SampleAvatar(b);
    avatar->m_RootMotionBoneIndex = 2;
    if (edit)
        edit(*avatar, b);
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(animation::WriteAvatarConstant(*avatar, bytes, b.Arena()));
    return bytes;
}

// The controller's counterpart of AvatarBytes: an empty edit leaves the sample as it was built.
std::vector<uint8_t> ControllerBytes(const std::function<void(animation::ControllerConstant&)>& edit = {})
{
    ConstantBuilder b;
    animation::ControllerConstant* controller = Samples::SampleController(b);
    if (edit)
        edit(*controller);
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(animation::WriteControllerConstant(*controller, bytes, b.Arena()));
    return bytes;
}
} // namespace

TEST(AvatarAsset, RoundTripKeepsConstantNamesAndRigNodes)
{
    Scoped<Avatar> avatar(CreateObject<Avatar>());
    avatar->SetName("Gate");
    ASSERT_TRUE(avatar->SetAvatarConstant(AvatarBytes()));
    avatar->SetNameTable({{1001, "Hinge"}, {1002, "Leaf"}, {1003, "Leaf/Handle"}});
    avatar->SetHumanRigNodes({0, 2});

    // The capture starts after the setup, so an empty text means that the write and the read
    // themselves reported nothing.
    LogCapture log;
    Scoped<Avatar> back = ReadBack(*avatar);
    EXPECT_EQ("", log.Text());
    ASSERT_NE(nullptr, back->GetAvatarConstant());
    EXPECT_STREQ("Gate", back->GetName());
    EXPECT_EQ(4u, animation::AvatarNodeCount(*back->GetAvatarConstant()));
    EXPECT_EQ(1003u, back->GetAvatarConstant()->m_AvatarSkeleton->m_ID[3]);
    EXPECT_EQ(2, back->GetAvatarConstant()->m_RootMotionBoneIndex);
    EXPECT_EQ("Leaf/Handle", back->GetPathName(1003));
    // 77 is not in the name table: an unknown id gives an empty name and no error.
    EXPECT_EQ("", back->GetPathName(77));
    EXPECT_EQ((std::vector<int32_t>{0, 2}), back->GetHumanRigNodes());
    EXPECT_EQ(avatar->GetConstantSize(), back->GetConstantSize());

    // The read-back constant lives in the copy's own arena: it outlives the original.
    avatar.reset();
    EXPECT_EQ(1001u, back->GetAvatarConstant()->m_AvatarSkeleton->m_ID[1]);
}

TEST(AvatarAsset, BrokenConstantIsRefusedAndReadsAsNone)
{
    Scoped<Avatar> avatar(CreateObject<Avatar>());
    avatar->SetName("Bent");
    // Node 1 gets node 2 as its parent, a parent that comes after its child. The bytes are written
    // without complaint; it is the setter that must notice.
    const std::vector<uint8_t> broken =
        AvatarBytes([](animation::AvatarConstant& a, ConstantBuilder&) { a.m_AvatarSkeleton->m_Node[1].m_ParentId = 2; });
    {
        LogCapture log;
        EXPECT_FALSE(avatar->SetAvatarConstant(broken));
        EXPECT_TRUE(log.Contains("damaged")) << log.Text();
    }
    EXPECT_EQ(nullptr, avatar->GetAvatarConstant());

    // A damaged constant in a stored avatar: the write of a sound one is patched on the way in.
    ASSERT_TRUE(avatar->SetAvatarConstant(AvatarBytes()));
    Scoped<Avatar> sound = ReadBack(*avatar);
    ASSERT_NE(nullptr, sound->GetAvatarConstant());
    // The setter would refuse this value, so it is forced into the constant already held by the
    // asset. The sample has 4 nodes, which makes 9 an index past the end.
    const_cast<animation::AvatarConstant*>(sound->GetAvatarConstant())->m_RootMotionBoneIndex = 9;
    LogCapture log;
    Scoped<Avatar> back = ReadBack(*sound);
    EXPECT_TRUE(log.Contains("The m_Avatar of 'Bent' is damaged")) << log.Text();
    EXPECT_EQ(nullptr, back->GetAvatarConstant());
}

TEST(ControllerAsset, RoundTripKeepsConstantAndClipOrder)
{
    Scoped<AnimatorController> controller(CreateObject<AnimatorController>());
    controller->SetName("Doors");
    ASSERT_TRUE(controller->SetControllerConstant(ControllerBytes()));
    Scoped<AnimationClip> open(CreateObject<AnimationClip>()), shut(CreateObject<AnimationClip>());
    // The null in the middle is a slot of its own. If it were dropped on the way, open would move
    // from index 2 to index 1.
    controller->SetAnimationClips({shut.get(), nullptr, open.get()});

    LogCapture log;
    Scoped<AnimatorController> back = ReadBack(*controller);
    EXPECT_EQ("", log.Text());
    ASSERT_NE(nullptr, back->GetControllerConstant());
    const animation::ControllerConstant& constant = *back->GetControllerConstant();
    ASSERT_EQ(1u, constant.m_StateMachineArray.count);
    EXPECT_EQ(2u, constant.m_StateMachineArray[0]->m_StateConstantArray.count);
    EXPECT_EQ(2u, constant.m_Values->m_ValueArray.count);
    ASSERT_EQ(3u, back->GetAnimationClips().size());
    EXPECT_EQ(shut.get(), back->GetAnimationClips()[0].Deref());
    EXPECT_EQ(nullptr, back->GetAnimationClips()[1].Deref());
    EXPECT_EQ(open.get(), back->GetAnimationClips()[2].Deref());
}

TEST(ControllerAsset, BrokenConstantIsRefusedAndReadsAsNone)
{
    Scoped<AnimatorController> controller(CreateObject<AnimatorController>());
    LogCapture log;
    // The sample's state machine has 2 states, so a default state of 5 points at none of them.
    EXPECT_FALSE(controller->SetControllerConstant(
        ControllerBytes([](animation::ControllerConstant& c) { c.m_StateMachineArray[0]->m_DefaultState = 5; })));
    EXPECT_TRUE(log.Contains("damaged")) << log.Text();
    EXPECT_EQ(nullptr, controller->GetControllerConstant());
    // Cut short: the stored bytes end inside the constant.
    std::vector<uint8_t> bytes = ControllerBytes();
    // Half the bytes keep a sound beginning but lose the rest, so the setter has to check the
    // length and not just the values it can reach.
    bytes.resize(bytes.size() / 2);
    EXPECT_FALSE(controller->SetControllerConstant(bytes));
    EXPECT_EQ(nullptr, controller->GetControllerConstant());
}
} // namespace Tarne
