/*
 * Ties the legacy animation classes to the engine's class start-up and shutdown, and hands the
 * player loop one shared service object that forwards to the manager.
 */
#include "Runtime/Animation/Legacy/RegisterLegacyAnimationClasses.h"

#include "Runtime/Animation/Legacy/Animation.h"
#include "Runtime/Animation/Legacy/AnimationManager.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/Misc/EngineServices.h"

namespace Tarne
{
void RegisterLegacyAnimationClasses()
{
    RegisterClassCallbacks<Animation, &Animation::InitializeClass, nullptr, &Animation::CleanupClass>();
    RegisterClassCallbacks<AnimationManager>();
}

AnimationServices& GetLegacyAnimationServices()
{
    class LegacyAnimation final : public AnimationServices
    {
    public:
        void UpdateAnimations() override
        {
            // The manager is looked up on every call, so a step without one does nothing.
            if (AnimationManager* manager = GetAnimationManagerPtr())
                manager->Update();
        }
    };
    static LegacyAnimation s_Services;
    return s_Services;
}
} // namespace Tarne
