/*
 * Checks how animator memories are created from constants, torn down, flattened into one
 * relocatable blob and kept as recorded frames. WriteAvatarMemoryBlob starts from the avatar
 * memory and follows its reference to the controller memory, so the two are linked before it runs.
 * AnimatorRecorder stores such frames and hands out copies, which the caller frees. A counting
 * allocator shows whether blocks are left over.
 */
#include "Runtime/Velkado/AnimatorMemory.h"
#include "Runtime/Velkado/AnimatorRecorder.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/SampleVelkadoConstants.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <vector>

namespace velkado::animation
{
namespace
{
using TestSupport::ConstantBuilder;
using TestSupport::CountingAllocator;

// An avatar memory with its controller memory, from constants in the builder.
struct Memories
{
    // Kept for the destructor, so the allocator has to be declared before, and outlive, the
    // Memories.
    CountingAllocator& allocator;
    AvatarMemory* avatar;
    ControllerMemory* controller;
    Memories(CountingAllocator& a, const ControllerConstant& c, const AvatarConstant& avatarConstant)
        : allocator(a), avatar(CreateAvatarMemory(avatarConstant, a)),
          controller(CreateControllerMemory(c, avatarConstant, a))
    {
        // Created separately, the controller memory becomes part of the blob only through this
        // link.
        avatar->m_ControllerMemory = controller;
    }
    ~Memories()
    {
        DestroyControllerMemory(controller, allocator);
        DestroyAvatarMemory(avatar, allocator);
    }
};

// Copies the bytes because a position in a byte vector need not be aligned for an int32_t, and
// reading through a cast pointer would be undefined.
int32_t Int32At(const std::vector<uint8_t>& bytes, size_t position)
{
    int32_t value;
    std::memcpy(&value, bytes.data() + position, sizeof(value));
    return value;
}

// The blob copied to a fresh 16-byte aligned block.
struct Relocated
{
    // Owns the bytes that memory points into, so the pointer is good only while this object lives.
    std::vector<uint8_t> storage;
    AvatarMemory* memory;
    explicit Relocated(const std::vector<uint8_t>& blob) : storage(blob.size() + 16)
    {
        // Rounds up to the next multiple of 16: an address ending in 8 moves on by 8. At most 15
        // bytes are skipped, which the 16 extra bytes cover.
        const uintptr_t at = (reinterpret_cast<uintptr_t>(storage.data()) + 15) & ~uintptr_t(15);
        std::memcpy(reinterpret_cast<void*>(at), blob.data(), blob.size());
        memory = reinterpret_cast<AvatarMemory*>(at);
    }
};
} // namespace

TEST(AnimatorMemories, CreationFollowsTheConstants)
{
    ConstantBuilder b;
    CountingAllocator allocator;
    ControllerConstant* controller = TestSupport::SampleController(b);
    // Changed from the sample's value before creation, so that 0.75 in the memory proves the
    // default was copied.
    controller->m_DefaultValues->m_FloatValues.Get()[0] = 0.75f;
    {
        Memories m(allocator, *controller, *TestSupport::SampleAvatar(b));
        EXPECT_EQ(0.5f, m.avatar->m_PivotWeight);
        EXPECT_TRUE(m.avatar->m_FirstEval);
        const ControllerMemory& memory = *m.controller;
        EXPECT_EQ(1u, memory.m_StateMachineCount);
        EXPECT_EQ(1u, memory.m_HumanLayerCount);
        EXPECT_EQ(2u, memory.m_AdditionalCount);
        EXPECT_EQ(0.75f, memory.m_Values->m_FloatValues.Get()[0]);
        EXPECT_EQ(0.0f, memory.m_LayerWeights.Get()[0]);
        EXPECT_EQ(0, memory.m_IsAdditionalArray.Get()[1]);
        const LayerBlendingState& layer = memory.m_InteruptedTransitionsBlendingStateArray.Get()[0];
        // The blending pose has one entry for each of the 4 skeleton nodes, and the additional
        // values match the count of 2 above.
        EXPECT_EQ(4u, layer.m_SkeletonPose->m_Count);
        EXPECT_EQ(2u, layer.m_AdditionalValueCount);
        EXPECT_EQ(math::xform{}, layer.m_DX);
        const StateMachineMemory& stateMachine = *memory.m_StateMachineMemory.Get()[0];
        EXPECT_EQ(2u, stateMachine.m_StateMemoryCount);
        ASSERT_FALSE(stateMachine.m_ValuesConstant.IsNull());
        EXPECT_EQ(TestSupport::kSpeedParameter, stateMachine.m_ValuesConstant->m_ValueArray[0].m_ID);
    }
    {
        // Without parameters there is no flag array to clear.
        Memories bare(allocator, *b.Controller({}, b.Values({})), *TestSupport::SampleAvatar(b));
        ASSERT_NE(nullptr, bare.controller);
        EXPECT_EQ(0u, bare.controller->m_AdditionalCount);
        EXPECT_TRUE(bare.controller->m_IsAdditionalArray.IsNull());
    }
    // Counted after both inner scopes have closed, when their destructors have given the blocks
    // back.
    EXPECT_EQ(0u, allocator.live);
}

TEST(AnimatorMemories, AFailedAllocationTearsTheControllerMemoryDown)
{
    ConstantBuilder b;
    const ControllerConstant* controller = TestSupport::SampleController(b);
    const AvatarConstant* avatar = TestSupport::SampleAvatar(b);
    const std::vector<size_t> left = TestSupport::LeftOverAfterRefusals(
        [&](CountingAllocator& allocator) { return CreateControllerMemory(*controller, *avatar, allocator); },
        [](ControllerMemory* memory, CountingAllocator& allocator) { DestroyControllerMemory(memory, allocator); });
    // Compares with a list of zeros of the same length, so every recorded remainder must be 0 and
    // a failure prints them all.
    EXPECT_EQ(std::vector<size_t>(left.size(), 0), left);
}

TEST(AnimatorMemories, TheBlobOfAnEmptyControllerFollowsItsFieldOrder)
{
    ConstantBuilder b;
    CountingAllocator allocator;
    // No state machines and a single float parameter leave a blob small enough for its offsets to
    // be worked out by hand.
    ControllerConstant* controller = b.Controller({}, b.Values({{5, 0, kFloatType, 0}}));
    Memories m(allocator, *controller, *TestSupport::SampleAvatar(b));
    m.controller->m_Values->m_FloatValues.Get()[0] = 2.5f;
    std::vector<uint8_t> blob;
    WriteAvatarMemoryBlob(*m.avatar, blob);
    // The avatar memory, then the controller memory right behind it.
    const size_t controllerAt = sizeof(AvatarMemory);
    EXPECT_EQ(int32_t(controllerAt), Int32At(blob, offsetof(AvatarMemory, m_ControllerMemory)));
    EXPECT_EQ(0, Int32At(blob, offsetof(AvatarMemory, m_ControllerMemory) + 4)); // the cached-pointer slot
    // Counts and references to absent arrays are both plain zeros, so an empty array needs no
    // space of its own.
    EXPECT_EQ(0, Int32At(blob, controllerAt + offsetof(ControllerMemory, m_StateMachineCount)));
    EXPECT_EQ(0, Int32At(blob, controllerAt + offsetof(ControllerMemory, m_StateMachineMemory)));
    EXPECT_EQ(0, Int32At(blob, controllerAt + offsetof(ControllerMemory, m_LayerWeights)));
    // Its flag array next, then its value array.
    const size_t flagsField = controllerAt + offsetof(ControllerMemory, m_IsAdditionalArray);
    const size_t flagsAt = controllerAt + sizeof(ControllerMemory);
    // The field holds the distance from itself to its target, not an address. That is why the
    // bytes can be copied anywhere without being patched.
    EXPECT_EQ(int32_t(flagsAt - flagsField), Int32At(blob, flagsField));
    const size_t valuesField = controllerAt + offsetof(ControllerMemory, m_Values);
    // One flag byte, then up to the next multiple of 4: flags at 200 end at 201, and the values
    // start at 204.
    const size_t valuesAt = (flagsAt + 1 + 3) & ~size_t(3);
    EXPECT_EQ(int32_t(valuesAt - valuesField), Int32At(blob, valuesField));
    // A copy anywhere else reads the same values.
    Relocated copy(blob);
    EXPECT_EQ(2.5f, copy.memory->m_ControllerMemory->m_Values->m_FloatValues.Get()[0]);
}

TEST(AnimatorMemories, TheBlobOfAFullMemoryRelocates)
{
    ConstantBuilder b;
    CountingAllocator allocator;
    Memories m(allocator, *TestSupport::SampleController(b), *TestSupport::SampleAvatar(b));
    // Distinct markers go into three depths of the structure (the avatar, a state and a blending
    // pose), so a wrong offset at one level cannot hide behind another.
    m.avatar->m_AvatarX.t = {1, 2, 3, 0};
    StateMachineMemory& stateMachine = *m.controller->m_StateMachineMemory.Get()[0];
    stateMachine.m_StateMemoryArray.Get()[1]->m_PreviousTime = 0.625f;
    (*m.controller->m_InteruptedTransitionsBlendingStateArray.Get()[0].m_SkeletonPose)[3].t.y = 4.0f;
    std::vector<uint8_t> blob;
    WriteAvatarMemoryBlob(*m.avatar, blob);
    Relocated copy(blob);
    const ControllerMemory& controller = *copy.memory->m_ControllerMemory;
    EXPECT_EQ(2.0f, copy.memory->m_AvatarX.t.y);
    EXPECT_EQ(0.625f, controller.m_StateMachineMemory.Get()[0]->m_StateMemoryArray.Get()[1]->m_PreviousTime);
    EXPECT_EQ(4.0f, (*controller.m_InteruptedTransitionsBlendingStateArray.Get()[0].m_SkeletonPose)[3].t.y);
    EXPECT_EQ(TestSupport::kSpeedParameter, controller.m_StateMachineMemory.Get()[0]->m_ValuesConstant->m_ValueArray[0].m_ID);
    // Every reference of the copy lies inside it.
    const uintptr_t begin = reinterpret_cast<uintptr_t>(copy.memory), end = begin + blob.size();
    // A pointer still leading to the original would also read the right values, so the address
    // itself is checked against the copy's bounds.
    const uintptr_t pose = reinterpret_cast<uintptr_t>(controller.m_InteruptedTransitionsBlendingStateArray.Get()[0].m_Pose.Get());
    EXPECT_TRUE(pose > begin && pose < end);
}

TEST(AnimatorMemories, RecordingWithoutACapacityIsRefused)
{
    ConstantBuilder b;
    CountingAllocator allocator;
    Memories m(allocator, *TestSupport::SampleController(b), *TestSupport::SampleAvatar(b));
    AnimatorRecorder recorder(allocator);
    Tarne::TestSupport::LogCapture log;
    // No SetCapacity came before, so the frame is refused with a message, and the queries below
    // answer -1 or null instead of failing.
    recorder.Record(0.1f, *m.avatar);
    EXPECT_TRUE(log.Contains("Could not record Animator. Frame allocation has failed."));
    EXPECT_EQ(-1, recorder.GetFirst());
    EXPECT_EQ(nullptr, recorder.GetFrame(0.0f));
    EXPECT_EQ(-1.0f, recorder.CurrentFrameTime());
}

TEST(AnimatorMemories, TheRecorderListAndRing)
{
    ConstantBuilder b;
    CountingAllocator allocator;
    Memories m(allocator, *TestSupport::SampleController(b), *TestSupport::SampleAvatar(b));
    AnimatorRecorder recorder(allocator);
    // Capacity 0 is a valid setting, unlike none at all: the frame is stored.
    recorder.SetCapacity(0);
    recorder.Record(0.5f, *m.avatar);
    EXPECT_EQ(0, recorder.GetFirst());
    EXPECT_EQ(0, recorder.GetLast());
    EXPECT_EQ(0, recorder.GetCurrent());
    // The first frame is at time 0; its delta of 0.5 is not counted.
    EXPECT_EQ(0.0f, recorder.CurrentFrameTime());

    recorder.SetCapacity(3);
    // Taken after the capacity change, so whatever that call allocates or frees does not enter the
    // count.
    const size_t before = allocator.live;
    for (int i = 0; i < 4; ++i)
    {
        m.avatar->m_AvatarX.t.x = float(i);
        recorder.Record(0.25f, *m.avatar);
    }
    // Three slots for four frames: the fourth overwrites slot 0, which becomes the newest, and
    // slot 1 is now the oldest.
    EXPECT_EQ(1, recorder.GetFirst());
    EXPECT_EQ(0, recorder.GetLast());
    EXPECT_EQ(0, recorder.GetCurrent());
    EXPECT_EQ(3u, recorder.GetFrameCount());
    EXPECT_EQ(before + 3, allocator.live); // the overwritten frame was freed
    // The second oldest is now the first: frames at 0.25 (x 1), 0.5 (x 2), 0.75 (x 3).
    struct Case
    {
        // A time before the first frame gives the first, one after the last gives the last, and
        // 0.6 falls back to the frame at 0.5, since the next one at 0.75 is still to come.
        float time, frameTime, x;
    } cases[] = {{-1.0f, 0.25f, 1}, {0.5f, 0.5f, 2}, {0.6f, 0.5f, 2}, {9.0f, 0.75f, 3}};
    for (const Case& c : cases)
    {
        // A time no frame has, so a call that failed to write it would be noticed.
        float frameTime = -5.0f;
        AvatarMemory* frame = recorder.GetFrame(c.time, &frameTime);
        ASSERT_NE(nullptr, frame);
        EXPECT_EQ(c.frameTime, frameTime) << c.time;
        EXPECT_EQ(c.x, frame->m_AvatarX.t.x) << c.time;
        EXPECT_EQ(c.frameTime, recorder.CurrentFrameTime());
        // The returned frame is a copy owned by the caller. One Deallocate is enough because
        // everything it refers to lies in the same block.
        recorder.GetAllocator().Deallocate(frame);
    }
}

TEST(AnimatorMemories, TwoCopiesOfAFrameAreIdenticalAndIndependent)
{
    ConstantBuilder b;
    CountingAllocator allocator;
    Memories m(allocator, *TestSupport::SampleController(b), *TestSupport::SampleAvatar(b));
    AnimatorRecorder recorder(allocator);
    recorder.SetCapacity(2);
    recorder.Record(0.0f, *m.avatar);
    std::vector<uint8_t> blob;
    // Written here for its size, which tells memcmp how many bytes a frame has.
    WriteAvatarMemoryBlob(*m.avatar, blob);
    AvatarMemory* first = recorder.GetFrame(0.0f);
    AvatarMemory* second = recorder.GetFrame(0.0f);
    ASSERT_TRUE(first != nullptr && second != nullptr && first != second);
    // Equal byte for byte although they lie at different addresses, which works because references
    // are stored as distances.
    EXPECT_EQ(0, std::memcmp(first, second, blob.size()));
    // The write follows the first copy's own reference; if both led to shared values, the second
    // would read 3 as well.
    first->m_ControllerMemory->m_Values->m_FloatValues.Get()[0] = 3.0f;
    EXPECT_EQ(0.0f, second->m_ControllerMemory->m_Values->m_FloatValues.Get()[0]);
    allocator.Deallocate(first);
    allocator.Deallocate(second);
}
} // namespace velkado::animation
