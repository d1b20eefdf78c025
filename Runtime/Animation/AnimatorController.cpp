/*
 * Serializes the controller constant, then its clip list, and lets either be replaced afterwards,
 * using one message kind for both changes.
 */
#include "Runtime/Animation/AnimatorController.h"

#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include "Runtime/BaseClasses/TransferOverrides.h"
#include "Runtime/Serialize/ObjectSerialization.h"
#include "Runtime/Velkado/ConstantSerialization.h"
#include "Runtime/Velkado/ConstantValidation.h"

namespace Tarne
{
template <class TransferFunction>
void AnimatorController::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TransferConstant(transfer, "m_ControllerSize", "m_Controller", velkado::animation::ValidateControllerConstant);
    transfer.Transfer(m_AnimationClips, "m_AnimationClips");
}
TARNE_IMPLEMENT_TRANSFERS(AnimatorController)

bool AnimatorController::SetControllerConstant(const std::vector<uint8_t>& bytes)
{
    return ReplaceConstant(bytes, velkado::animation::ReadControllerConstant, kOnDidModifyAnimatorController);
}

void AnimatorController::SetAnimationClips(const Clips& clips)
{
    // Stored before the message goes out, so a user that reads the clips while handling it gets
    // the new list. An equal or empty list is announced too.
    m_AnimationClips = clips;
    NotifyObjectUsers(kOnDidModifyAnimatorController);
}
} // namespace Tarne
