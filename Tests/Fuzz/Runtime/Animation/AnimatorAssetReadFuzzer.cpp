// Feeds arbitrary bytes to the binary read of an avatar or an animator controller (the first byte
// chooses which): the recorded constant size, the constant blob with its check, and the name
// table, rig nodes or clip list after it. A constant the asset keeps must be whole enough to build
// the animator's runtime objects from; what was read writes again and reads back.
//
// With TARNE_FUZZ_SEED_DIR set, writes a seed corpus with the engine's own writer and exits.

#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animation/RegisterAnimationClasses.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/RegisterAllClasses.h"
#include "Runtime/Serialize/ObjectSerialization.h"
#include "Runtime/Utilities/RuntimeInitialize.h"
#include "Runtime/Velkado/AnimatorMemory.h"
#include "Runtime/Velkado/AnimatorWorkspace.h"
#include "Runtime/Velkado/ConstantSerialization.h"
#include "Tests/Fuzz/FuzzerSetup.h"
#include "Tests/Support/SampleVelkadoConstants.h"

#include <string>
#include <vector>

using namespace Tarne;
using namespace velkado;
using FuzzSupport::Check;

namespace
{
template <class T>
std::string Written(char kind, T& asset)
{
    std::vector<uint8_t> bytes;
    WriteObjectToVector(asset, bytes);
    return std::string(1, kind) + std::string(bytes.begin(), bytes.end());
}

void WriteSeeds(const std::string& folder)
{
    TestSupport::ConstantBuilder b;
    std::vector<uint8_t> bytes;
    animation::WriteAvatarConstant(*TestSupport::SampleAvatar(b), bytes, b.Arena());
    Avatar* avatar = CreateObject<Avatar>();
    avatar->SetName("Gate");
    avatar->SetAvatarConstant(bytes);
    avatar->SetNameTable({{1001, "Hinge"}, {1002, "Leaf"}});
    avatar->SetHumanRigNodes({0, 1});
    FuzzSupport::WriteSeed(folder, 0, Written('a', *avatar));
    bytes.clear();
    animation::WriteControllerConstant(*TestSupport::SampleController(b), bytes, b.Arena());
    AnimatorController* controller = CreateObject<AnimatorController>();
    controller->SetName("Swing");
    controller->SetControllerConstant(bytes);
    FuzzSupport::WriteSeed(folder, 1, Written('c', *controller));
    Object::DestroyAndUnregister(controller);
    Object::DestroyAndUnregister(avatar);
}

// The runtime objects the Animator makes from what the assets keep.
void Build(const animation::AvatarConstant& avatar, const animation::ControllerConstant* controller)
{
    memory::ChainedAllocator allocator(4096);
    using namespace animation;
    Check(CreateAvatarMemory(avatar, allocator) != nullptr);
    Check(CreateAvatarWorkspace(avatar, allocator) != nullptr);
    Check(CreateAvatarOutput(avatar, allocator) != nullptr);
    if (controller == nullptr)
        return;
    Check(CreateControllerMemory(*controller, avatar, allocator) != nullptr);
    Check(CreateControllerWorkspace(*controller, avatar, allocator) != nullptr);
    Check(CreateClipConstantTable(*controller, allocator) != nullptr);
}

template <class T, class Exercise>
void ReadTwice(const std::vector<uint8_t>& bytes, Exercise exercise)
{
    T* asset = CreateObject<T>();
    ReadObjectFromVector(*asset, bytes);
    asset->AwakeFromLoad(0);
    exercise(*asset);
    std::vector<uint8_t> written;
    WriteObjectToVector(*asset, written);
    T* second = CreateObject<T>();
    ReadObjectFromVector(*second, written);
    exercise(*second);
    Object::DestroyAndUnregister(second);
    Object::DestroyAndUnregister(asset);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    ExecuteRuntimeInitializeCallbacks();
    if (!InitializeEngineClasses(&RegisterAnimationClasses))
        __builtin_trap();
    return FuzzSupport::InitializeFuzzer(&WriteSeeds);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const std::vector<uint8_t> bytes = FuzzSupport::CopyInput(data + 1, size - 1);
    if (data[0] == 'a')
        ReadTwice<Avatar>(bytes, [](Avatar& avatar) {
            if (const animation::AvatarConstant* constant = avatar.GetAvatarConstant())
                Build(*constant, nullptr);
            for (const auto& [hash, name] : avatar.GetNameTable())
                Check(avatar.GetPathName(hash) == name);
        });
    else
        ReadTwice<AnimatorController>(bytes, [](AnimatorController& controller) {
            TestSupport::ConstantBuilder b(1024);
            if (const animation::ControllerConstant* constant = controller.GetControllerConstant())
                Build(*TestSupport::SampleAvatar(b), constant);
        });
    return 0;
}
