/*
 * Turns avatar and controller constants into bytes and back through one pair of templates that
 * differ only in the type and the check passed in. A read creates the object in the arena, fills
 * it by transfer, and hands it out only if the bytes sufficed and the check passed. Avatars then
 * go through one more step, which can drop their human part but still returns them.
 */
#include "Runtime/Velkado/ConstantSerialization.h"

#include "Runtime/Serialize/BinaryReadTransfer.h"
#include "Runtime/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Velkado/ConstantValidation.h"

#include <string>

namespace velkado::animation
{
namespace
{
template <class T>
bool WriteConstant(T& constant, std::vector<uint8_t>& bytes, memory::Allocator& scratch)
{
    return Tarne::WriteWithTransfer(bytes, 0, [&](Tarne::BinaryWriteTransfer& transfer) {
        // Set before the transfer, so that blob memory needed while writing comes from scratch.
        BlobAllocatorScope scope(transfer, scratch);
        transfer.Transfer(constant, "Base");
    });
}

template <class T, class Validate>
T* ReadConstant(const std::vector<uint8_t>& bytes, memory::ChainedAllocator& arena, const char* what,
                Validate validate)
{
    // Failure here returns null without a log entry; the error below is for bytes that were read
    // and refused.
    T* constant = memory::AllocateObject<T>(arena);
    if (constant == nullptr)
        return nullptr;
    const bool complete = Tarne::ReadWithTransfer(bytes, 0, [&](Tarne::BinaryReadTransfer& transfer) {
        BlobAllocatorScope scope(transfer, arena);
        transfer.Transfer(*constant, "Base");
    });
    // Preset for an incomplete read: validate is then skipped, so this text reaches the log. A
    // failing validate gets the same string to replace with its own reason.
    std::string reason = "its data is cut short";
    if (complete && validate(*constant, reason))
        return constant;
    Tarne::ErrorAtLine(std::string("The ") + what + " is damaged (" + reason + ") and is not used.", __LINE__);
    return nullptr;
}
} // namespace

bool WriteAvatarConstant(AvatarConstant& avatar, std::vector<uint8_t>& bytes, memory::Allocator& scratch)
{
    return WriteConstant(avatar, bytes, scratch);
}

bool WriteControllerConstant(ControllerConstant& controller, std::vector<uint8_t>& bytes, memory::Allocator& scratch)
{
    return WriteConstant(controller, bytes, scratch);
}

AvatarConstant* ReadAvatarConstant(const std::vector<uint8_t>& bytes, memory::ChainedAllocator& arena)
{
    AvatarConstant* avatar = ReadConstant<AvatarConstant>(bytes, arena, "avatar constant", ValidateAvatarConstant);
    // Null carries through both lookups, so a refused avatar, or one with no human or human
    // skeleton, skips the bone check and is returned as it is.
    const human::Human* human = avatar != nullptr ? avatar->m_Human.Get() : nullptr;
    const skeleton::Skeleton* humanSkeleton = human != nullptr ? human->m_Skeleton.Get() : nullptr;
    if (humanSkeleton != nullptr && humanSkeleton->NodeCount() != 0 && !HumanHasCoreBones(*human))
    {
        // Every human computation places the body from these bones; without them it is a generic avatar.
        Tarne::WarningAtLine("The avatar's human has no hips, spine or head; it is used as a generic avatar.",
                             __LINE__);
        // Only the reference is cleared; the human's memory stays in the arena until that is
        // released.
        avatar->m_Human = nullptr;
    }
    return avatar;
}

ControllerConstant* ReadControllerConstant(const std::vector<uint8_t>& bytes, memory::ChainedAllocator& arena)
{
    return ReadConstant<ControllerConstant>(bytes, arena, "controller constant", ValidateControllerConstant);
}
} // namespace velkado::animation
