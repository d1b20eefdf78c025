// Reads an avatar constant and a controller constant from damaged bytes (a 32-bit length, the
// avatar's bytes, then the controller's), checks them, and gives every constant that passes its
// memories and workspaces and one evaluation of each state machine: a constant the check accepts
// must be safe to evaluate.

#include "Runtime/Velkado/AnimatorMemory.h"
#include "Runtime/Velkado/AnimatorWorkspace.h"
#include "Runtime/Velkado/ConstantSerialization.h"
#include "Runtime/Velkado/StateMachine.h"
#include "Tests/Fuzz/FuzzerSetup.h"
#include "Tests/Support/SampleVelkadoConstants.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using namespace Tarne;
using namespace velkado;

namespace
{
// Gives each block a heap allocation of its own, so that a sanitizer can see an access past its
// end, which inside a shared arena could land in a neighbouring block.
class HeapAllocator final : public memory::Allocator
{
public:
    void* Allocate(size_t size, size_t alignment) override
    {
        void* block = nullptr;
        // posix_memalign takes only powers of two that are multiples of the pointer size, so
        // smaller alignments are raised. An empty request becomes one byte, because the call may
        // give null for 0, which would read as a failure here.
        return posix_memalign(&block, alignment < sizeof(void*) ? sizeof(void*) : alignment, size == 0 ? 1 : size) == 0
                   ? block
                   : nullptr;
    }
    void Deallocate(void* address) override { std::free(address); }
    void Track(size_t, size_t, size_t, const char*, const char*, int) override {}
};

// Must mirror the split in LLVMFuzzerTestOneInput: an avatar of 100 bytes and a controller of 40
// give 144 bytes, the first 4 holding 100 in the machine's byte order.
std::string Seed(const std::vector<uint8_t>& avatar, const std::vector<uint8_t>& controller)
{
    const uint32_t length = uint32_t(avatar.size());
    std::string bytes(reinterpret_cast<const char*>(&length), sizeof(length));
    bytes.append(avatar.begin(), avatar.end());
    bytes.append(controller.begin(), controller.end());
    return bytes;
}

void WriteSeeds(const std::string& folder)
{
    TestSupport::ConstantBuilder b;
    std::vector<uint8_t> avatar, controller, humanoid, empty;
    animation::AvatarConstant* generic = TestSupport::SampleAvatar(b);
    animation::WriteAvatarConstant(*generic, avatar, b.Arena());
    animation::WriteControllerConstant(*TestSupport::SampleController(b), controller, b.Arena());
    animation::AvatarConstant* human = TestSupport::SampleAvatar(b);
    // Hips, spine and head: a human without them reads back as a generic avatar.
    human->m_Human->m_Skeleton = b.Skeleton({-1, 0, 1});
    // The values are entries of the three-entry skeleton above, so they stay below 3.
    human->m_Human->m_HumanBoneIndex[0] = 0;
    human->m_Human->m_HumanBoneIndex[7] = 1;
    human->m_Human->m_HumanBoneIndex[10] = 2;
    b.Fill(human->m_HumanSkeletonIndexArray, {0, 1});
    animation::WriteAvatarConstant(*human, humanoid, b.Arena());
    // Built from empty lists, so that one seed starts from a controller with nothing in it.
    animation::WriteControllerConstant(*b.Controller({}, b.Values({})), empty, b.Arena());
    FuzzSupport::WriteSeed(folder, 0, Seed(avatar, controller));
    FuzzSupport::WriteSeed(folder, 1, Seed(humanoid, controller));
    FuzzSupport::WriteSeed(folder, 2, Seed(avatar, empty));
}

// Takes only constants that passed the read. The clip tables are built and destroyed without being
// evaluated, so for them building is the whole test.
void Evaluate(const animation::ControllerConstant& controller, const animation::AvatarConstant& avatar)
{
    using namespace animation;
    HeapAllocator allocator;
    AvatarMemory* avatarMemory = CreateAvatarMemory(avatar, allocator);
    ControllerMemory* memory = CreateControllerMemory(controller, avatar, allocator);
    AvatarInput* input = CreateAvatarInput(avatar, allocator);
    AvatarWorkspace* avatarWorkspace = CreateAvatarWorkspace(avatar, allocator);
    AvatarOutput* output = CreateAvatarOutput(avatar, allocator);
    ControllerWorkspace* workspace = CreateControllerWorkspace(controller, avatar, allocator);
    ClipConstantTable* constants = CreateClipConstantTable(controller, allocator);
    ClipBindingTable* bindings = CreateClipBindingTable(controller, allocator);
    if (avatarMemory != nullptr && memory != nullptr && workspace != nullptr)
    {
        // The blob writer below is handed only the avatar memory, so this link is how it can reach
        // the controller's.
        avatarMemory->m_ControllerMemory = memory;
        // Has to come before the loop, since the state machines take their values from the
        // workspace.
        CopyValueArray(*memory->m_Values, *workspace->m_Values);
        StateMachineInput stateInput;
        stateInput.m_DeltaTime = 0.4f;
        stateInput.m_Values = workspace->m_Values;
        // One index runs through four arrays: the memory and workspace must hold an entry for
        // every state machine of the controller they were made from.
        for (uint32_t i = 0; i < controller.m_StateMachineArray.count; ++i)
            EvaluateStateMachine(*controller.m_StateMachineArray[i], stateInput, *workspace->m_StateMachineOutput[i],
                                 *memory->m_StateMachineMemory.Get()[i], *workspace->m_StateMachineWorkspace[i]);
        // The bytes are dropped; the write is there to walk the memory as the evaluation left it.
        std::vector<uint8_t> blob;
        WriteAvatarMemoryBlob(*avatarMemory, blob);
    }
    // Exact reverse of the creation order, through the same allocator, and also reached when the
    // evaluation was skipped.
    DestroyClipBindingTable(bindings, allocator);
    DestroyClipConstantTable(constants, allocator);
    DestroyControllerWorkspace(workspace, allocator);
    DestroyAvatarOutput(output, allocator);
    DestroyAvatarWorkspace(avatarWorkspace, allocator);
    DestroyAvatarInput(input, allocator);
    DestroyControllerMemory(memory, allocator);
    DestroyAvatarMemory(avatarMemory, allocator);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    return FuzzSupport::InitializeFuzzer(&WriteSeeds);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    uint32_t length = 0;
    if (size >= sizeof(length))
        std::memcpy(&length, data, sizeof(length));
    // Input shorter than the length field leaves 0 here, and both constants are then read from no
    // bytes.
    const size_t rest = size >= sizeof(length) ? size - sizeof(length) : 0;
    // A length past the end is cut to what is there: with 10 bytes and a length of 100, the avatar
    // gets 6 and the controller none; with a length of 2 they get 2 and 4.
    const size_t split = length < rest ? length : rest;
    const uint8_t* body = data + (size - rest);
    // Separate copies keep a read past the avatar's end from running on into the controller's
    // bytes unnoticed.
    const std::vector<uint8_t> avatarBytes(body, body + split);
    const std::vector<uint8_t> controllerBytes(body + split, body + rest);

    // Both constants are read into this arena, so it has to outlive the evaluation.
    memory::ChainedAllocator arena(4096);
    const animation::AvatarConstant* avatar = animation::ReadAvatarConstant(avatarBytes, arena);
    const animation::ControllerConstant* controller = animation::ReadControllerConstant(controllerBytes, arena);
    if (controller == nullptr)
        return 0;
    // A refused avatar is replaced by the sample one, so that an accepted controller is still
    // evaluated. The builder is a local here to keep the sample alive through the call.
    TestSupport::ConstantBuilder fallback(1024);
    Evaluate(*controller, avatar != nullptr ? *avatar : *TestSupport::SampleAvatar(fallback));
    return 0;
}
