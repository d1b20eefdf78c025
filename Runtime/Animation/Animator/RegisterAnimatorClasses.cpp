/*
 * Registers the Animator's class callbacks and supplies one services object that sends animator
 * phases to the free functions and legacy updates to the caller's object.
 */
#include "Runtime/Animation/Animator/RegisterAnimatorClasses.h"

#include "Runtime/Animation/Animator/Animator.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/Misc/EngineServices.h"

namespace Tarne
{
void RegisterAnimatorClasses()
{
    RegisterClassCallbacks<Animator, &Animator::InitializeClass, nullptr, &Animator::CleanupClass>();
}

AnimationServices& GetAnimatorAnimationServices(AnimationServices& legacy)
{
    class AnimatorAnimation final : public AnimationServices
    {
    public:
        AnimationServices* legacy = nullptr;
        // The Tarne:: qualifier matters in these overrides: unqualified, the name would find the
        // member itself and recurse without end.
        bool HasAnimatorManager() override { return Tarne::HasAnimatorManager(); }
        void AnimatorFixedPhase(int phase, float fixedDeltaTime) override { Tarne::AnimatorFixedPhase(phase, fixedDeltaTime); }
        void AnimatorFramePhase(int phase, float deltaTime) override { Tarne::AnimatorFramePhase(phase, deltaTime); }
        void UpdateAnimations() override { legacy->UpdateAnimations(); }
    };
    static AnimatorAnimation s_Services;
    // The static object is shared, so a second call redirects references returned earlier; only
    // the address is kept, so legacy must outlive its use.
    s_Services.legacy = &legacy;
    return s_Services;
}
} // namespace Tarne
