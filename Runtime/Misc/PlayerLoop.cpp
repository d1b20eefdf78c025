/*
 * Runs one player frame in a fixed order, from time and input through physics, scripts, animation
 * and particles to rendering and presenting, and measures it on the way. PlayerLoop drives the
 * frame: it announces stages through Step, charges time to phases through InPhase and PhaseScope,
 * and sums durations with Timed. All of this state lives in the static s_Loop. Phase times are
 * published when a loop ends, whereas the frame timings run from one present to the next.
 * Depending on the device, a rendered frame is shown in the same call or at the start of the next
 * one.
 */
#include "Runtime/Misc/PlayerLoop.h"

#include "Runtime/BaseClasses/BehaviourManager.h"
#include "Runtime/BaseClasses/DelayedCallManager.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Misc/EngineServices.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Misc/WebStreamData.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/NavMeshInterfaces.h"
#include "Runtime/Utilities/WWW.h"

#include <cmath>
#include <cstring>
#include <time.h>

namespace Tarne
{
namespace
{
// The phase being charged (-1: none) since mark; current fills during a loop, last is the one before.
struct PhaseClock
{
    PlayerPhaseTimes current{};
    PlayerPhaseTimes last{};
    int phase = -1;
    uint64_t mark = 0;
    uint64_t frameStart = 0;
};

struct LoopState
{
    // Set for the whole length of PlayerLoop, so that a nested call can be recognised.
    bool loopActive = false;
    // While false, the next frame is presented in the loop that rendered it, even on a device that
    // otherwise presents later.
    bool presentedOnce = false;
    // A frame has been rendered but not shown yet: PlayerRenderFrame sets this and PresentFrame
    // clears it.
    bool framePendingPresent = false;
    PlayerFrameTimings timings{};
    PlayerLoopStepObserver observer = nullptr;
    void* observerData = nullptr;
    PlayerLoopClock clock = nullptr;
    PhaseClock phases;
};

LoopState s_Loop;

// Nanoseconds by default, or whatever unit an installed clock counts in. The monotonic clock is
// not moved by changes to the wall time, which matters because the unsigned differences taken from
// it would wrap if time ran backwards.
uint64_t Ticks()
{
    if (s_Loop.clock != nullptr)
        return s_Loop.clock();
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1000000000u + static_cast<uint64_t>(now.tv_nsec);
}

// Charges the time since the last switch to the phase that ran and starts phase; returns the one it
// replaced.
int SwitchPhase(int phase)
{
    PhaseClock& clock = s_Loop.phases;
    const uint64_t now = Ticks();
    // Time is charged to one phase at a time. If rendering starts at 100, gui at 130 and gui ends
    // at 150, rendering gets 30, gui gets 20 and rendering resumes from 150. Under phase -1 the
    // time goes to no phase.
    if (clock.phase >= 0)
        clock.current.phases[clock.phase] += now - clock.mark;
    clock.mark = now;
    const int previous = clock.phase;
    clock.phase = phase;
    return previous;
}

// The enclosing phase resumes when the scope ends.
class PhaseScope
{
public:
    explicit PhaseScope(int phase) : m_Previous(SwitchPhase(phase)) {}
    ~PhaseScope() { SwitchPhase(m_Previous); }
    // A copy would switch back a second time, perhaps after another phase had begun.
    PhaseScope(const PhaseScope&) = delete;
    PhaseScope& operator=(const PhaseScope&) = delete;

private:
    int m_Previous;
};

// Runs call charged to phase.
template <class F>
void InPhase(int phase, F&& call)
{
    PhaseScope scope(phase);
    call();
}

// Adds the call's duration to the timing field.
template <class F>
void Timed(uint64_t& field, F&& call)
{
    // Unlike phases, these durations include whatever is nested in them. Delayed calls at the end
    // of the frame count in both renderTicks and delayedCallTicks, while the phase clock charges
    // them to scripts alone.
    const uint64_t start = Ticks();
    call();
    field += Ticks() - start;
}

// Called just before a step's work, so the observer sees the steps in the order they start.
void Step(int step)
{
    if (s_Loop.observer != nullptr)
        s_Loop.observer(step, s_Loop.observerData);
}

// The cast is unchecked, so pass only slots that hold a GameManager. The result can be null, and
// callers test it.
GameManager* Manager(int slot)
{
    return static_cast<GameManager*>(GetManagerContext().FindManager(slot));
}

void UpdateBehaviours(BaseBehaviourManager* manager)
{
    if (manager != nullptr)
        manager->Update();
}

// Coroutines and invokes: the scripts' time wherever in the frame they run.
void DelayedCalls(int mask)
{
    if (DelayedCallManager* calls = GetDelayedCallManager())
    {
        PhaseScope scripts(kPhaseScripts);
        Timed(s_Loop.timings.delayedCallTicks, [&] { calls->Update(mask); });
    }
}
} // namespace

// The index is checked before the table is read. An unknown phase, including -1, gives an empty
// string and not null, so the result can be printed directly.
const char* GetPlayerPhaseName(int phase)
{
    static const char* const kNames[kPlayerPhaseCount] = {"scripts",   "physics", "navigation", "animation",
                                                          "particles", "audio",   "rendering",  "gui"};
    return phase >= 0 && phase < kPlayerPhaseCount ? kNames[phase] : "";
}

// During a loop this still gives the previous loop's complete times; before the first loop has
// finished they are all zero.
const PlayerPhaseTimes& GetLastPlayerPhaseTimes()
{
    return s_Loop.phases.last;
}

// Null brings the system clock back. Change it between loops only: a switch in mid-loop would
// subtract one clock's reading from another's.
void SetPlayerLoopClock(PlayerLoopClock clock)
{
    s_Loop.clock = clock;
}

void SetPlayerLoopStepObserver(PlayerLoopStepObserver observer, void* userData)
{
    s_Loop.observer = observer;
    s_Loop.observerData = userData;
}

PlayerFrameTimings& GetPlayerFrameTimings()
{
    return s_Loop.timings;
}

// Makes the next frame present at once and drops a frame still pending, which is then not
// presented at the start of the next loop.
void ResetPresentState()
{
    s_Loop.presentedOnce = false;
    s_Loop.framePendingPresent = false;
}

void UpdateMouseInsideScreen()
{
    InputManager* input = GetInputManager();
    if (input == nullptr)
        return;
    TextureServices& screen = *GetEngineServices().textures;
    const Vector2f& p = input->GetMousePosition();
    const float width = static_cast<float>(screen.GetScreenWidth());
    const float height = static_cast<float>(screen.GetScreenHeight());
    // Both edges count as inside: at a width of 800, x = 0 and x = 800 are inside and x = 801 is
    // not.
    screen.SetMouseInsideScreen(p.x >= 0.0f && p.x <= width && p.y >= 0.0f && p.y <= height);
}

void PresentFrame()
{
    GfxDevice& gfx = GetPlayerGfxDevice();
    gfx.PresentFrame();
    s_Loop.framePendingPresent = false;
    // Cleared at the present and not at the start of a loop, so loops that present nothing keep
    // adding to the same sums.
    std::memset(&s_Loop.timings, 0, sizeof(s_Loop.timings));
    gfx.ResetFrameStats();
}

void PresentFrameIfNeeded(bool presentImmediate)
{
    // On a device that presents later, only the first frame after ResetPresentState goes out here.
    // Later frames stay pending until the next PlayerLoop presents them.
    if (presentImmediate || !s_Loop.presentedOnce)
        PresentFrame();
    s_Loop.presentedOnce = true;
}

void PlayerRenderFrame()
{
    const EngineServices& services = GetEngineServices();
    GfxDevice& gfx = GetPlayerGfxDevice();
    // The frame is opened here but closed by EndFrame in PlayerLoop. The early return for an
    // invalid device therefore leaves it open for the caller, and marks no frame as pending.
    if (!gfx.IsInsideFrame())
        gfx.BeginFrame();
    if (!gfx.IsValid())
    {
        LogAtLine("Skipped rendering frame because GfxDevice is in invalid state (device lost)", __LINE__);
        gfx.HandleInvalidState();
        return;
    }
    services.rendering->RenderOffscreenCameras();
    services.rendering->RenderCameras();
    // Every repaint clears the text-field flag; a text field the GUI draws takes it again.
    if (InputManager* input = GetInputManager())
        input->textFieldInput = false;
    InPhase(kPhaseGUI, [&] {
        services.gui->Repaint();
        services.gui->DrawCursor();
    });
    s_Loop.framePendingPresent = true;
}

int PlayerLoop(bool noDisplay, bool performRendering, PlayerLoopEventHook* eventHook)
{
    // A nested call, for example from a script or the event hook, would restart the phase clock
    // and run a frame inside a frame. It is refused with an error but still returns 1, so the
    // result does not tell the two cases apart.
    if (s_Loop.loopActive)
    {
        ErrorAtLine("PlayerLoop called recursively!", __LINE__);
        return 1;
    }
    s_Loop.loopActive = true;
    const EngineServices& services = GetEngineServices();
    PlayerFrameTimings& timings = s_Loop.timings;
    PhaseClock& phases = s_Loop.phases;
    phases.current = {};
    // With no phase running, time up to the first switch is charged to nothing. The mark needs no
    // reset, because it is read only while a phase is set.
    phases.phase = -1;
    phases.frameStart = Ticks();

    if (services.textures->HasProceduralTextureManager())
    {
        Step(kStepProceduralTextures);
        services.textures->UpdateProceduralTextures();
    }
    if (!noDisplay)
    {
        Step(kStepMouseInsideScreen);
        UpdateMouseInsideScreen();
    }
    GfxDevice& gfx = GetPlayerGfxDevice();
    // A device that presents right after rendering has its statistics reset at the end of the
    // loop; any other presents the frame still pending and resets them here.
    const bool presentImmediate = gfx.IsPresentImmediate();
    // Read once, so a change made during the frame takes effect in the next loop and cannot split
    // this one.
    const bool playing = IsWorldPlaying();
    if (!presentImmediate)
    {
        Step(kStepInvalidDevice);
        // Without a display the frame stays pending, and a later loop that has one presents it.
        if (!noDisplay && s_Loop.framePendingPresent)
            InPhase(kPhaseRendering, [] { PresentFrame(); });
        gfx.ResetFrameStats();
    }

    TimeManager* time = GetTimeManager();
    InputManager* input = GetInputManager();
    Step(kStepTime);
    if (time != nullptr)
        time->Update();
    // Web streams publish the levels and files their workers have completed, so that downloads
    // become done; the step also releases the downloads the collector's finalizer gave up.
    Step(kStepWebStreams);
    WebStreamData::UpdateAll();
    ReleaseDownloadsFromOtherThreads();
    Step(kStepPreloading);
    GetPreloadManager().UpdatePreloading();
    Step(kStepVisibility);
    InPhase(kPhaseRendering, [&] { services.rendering->UpdateVisibilityFlags(); });
    Step(kStepTempRenderTextures);
    InPhase(kPhaseRendering, [&] { services.textures->ReleaseUnusedTempRenderTextures(); });
    Step(kStepTextGenerators);
    InPhase(kPhaseGUI, [&] { services.gui->ReleaseUnusedTextGenerators(); });
    if (playing && input != nullptr)
    {
        Step(kStepInputBeginFrame);
        input->BeginFrame();
    }
    Step(kStepStartOfFrameCalls);
    DelayedCalls(DelayedCallManager::kStartOfFrame);
    // Compared with a tolerance, so a scale of 0.0000005 counts as zero just as 0 does.
    if (time != nullptr && std::fabs(time->GetTimeScale()) < 1e-6f)
    {
        Step(kStepZeroTimeScale);
        if (GameManager* physics = Manager(ManagerContext::kPhysicsManager))
            InPhase(kPhasePhysics, [&] { physics->ZeroTimeScaleStep(); });
    }

    Step(kStepFixedSteps);
    int fixedSteps = 0;
    // Runs zero, one or several times a frame, as StepFixedCycle decides. When the world is not
    // playing the cycles are still consumed and counted, but nothing is simulated.
    while (time != nullptr && time->StepFixedCycle())
    {
        if (playing)
        {
            GameManager* physics = Manager(ManagerContext::kPhysicsManager);
            // Runs once per frame, and only if there is a fixed step at all. AfterFixedSteps, in
            // contrast, runs in every playing frame, even after zero steps.
            if (fixedSteps == 0 && physics != nullptr)
                InPhase(kPhasePhysics, [&] { physics->BeforeFirstFixedStep(); });
            InPhase(kPhaseAudio, [&] { services.audio->FixedUpdate(); });
            // Fixed behaviours run before the physics step, so what they change is simulated in
            // this same step.
            InPhase(kPhaseScripts, [&] { Timed(timings.fixedBehaviourTicks, [] { UpdateBehaviours(GetFixedBehaviourManager()); }); });
            // Read once per step, so the two animator phases around physics run as a pair or not
            // at all.
            const bool animators = services.animation->HasAnimatorManager();
            InPhase(kPhaseAnimation, [&] {
                if (animators)
                    services.animation->AnimatorFixedPhase(1, time->GetFixedDeltaTime());
                Timed(timings.animationTicks, [&] { services.animation->UpdateAnimations(); });
            });
            if (physics != nullptr)
                InPhase(kPhasePhysics, [&] { Timed(timings.physicsTicks, [&] { physics->FixedStep(); }); });
            if (animators)
                InPhase(kPhaseAnimation, [&] { services.animation->AnimatorFixedPhase(2, time->GetFixedDeltaTime()); });
            DelayedCalls(DelayedCallManager::kAfterFixedUpdate);
        }
        ++fixedSteps;
    }
    // Assigned and not added, unlike the tick sums: it holds the count of the latest loop.
    timings.fixedStepCount = fixedSteps;
    if (playing)
    {
        Step(kStepAfterFixedSteps);
        if (GameManager* physics = Manager(ManagerContext::kPhysicsManager))
            InPhase(kPhasePhysics, [&] { physics->AfterFixedSteps(); });
    }

    // Taken before the GUI handles events and compared near the end of the loop. Input is reset
    // only when a text field takes input that had none before: false then true resets, true then
    // true does not, so a field that stays active keeps its input state.
    const bool textFieldInputBefore = input != nullptr && input->textFieldInput;
    Step(kStepGUIDispatch);
    InPhase(kPhaseGUI, [&] { services.gui->DispatchQueuedEvents(); });
    BuildSettings* build = GetBuildSettings();
    if (playing && build != nullptr && build->usesOnMouseEvents)
    {
        Step(kStepMouseEvents);
        InPhase(kPhaseScripts, [&] { services.scripting->SendMouseEvents(services.gui->IsMouseUsed() ? 1 : 0, 1); });
    }
    if (INavMeshManager* navigation = GetNavMeshManagerInterface())
    {
        Step(kStepNavigation);
        // Runs before the behaviours, whose update then sees this frame's navigation.
        InPhase(kPhaseNavigation, [&] { navigation->Update(); });
    }
    Step(kStepBehaviourUpdate);
    InPhase(kPhaseScripts, [&] { Timed(timings.behaviourTicks, [] { UpdateBehaviours(GetBehaviourManager()); }); });
    Step(kStepAfterUpdateCalls);
    DelayedCalls(DelayedCallManager::kAfterUpdate);
    if (playing)
    {
        Step(kStepAnimationAndNetwork);
        const bool animators = services.animation->HasAnimatorManager();
        const float delta = time != nullptr ? time->GetDeltaTime() : 0.0f;
        // Both animator phases enclose UpdateAnimations directly, with no physics between them as
        // in a fixed step. Without a time manager they advance by 0.
        InPhase(kPhaseAnimation, [&] {
            if (animators)
                services.animation->AnimatorFramePhase(1, delta);
            Timed(timings.animationTicks, [&] { services.animation->UpdateAnimations(); });
            if (animators)
                services.animation->AnimatorFramePhase(2, delta);
        });
        if (GameManager* network = Manager(ManagerContext::kNetworkManager))
            network->NetworkUpdate();
        if (GameManager* masterServer = Manager(ManagerContext::kMasterServerInterface))
            masterServer->NetworkUpdate();
    }
    Step(kStepParticlesBegin);
    // Ended only after late update, audio, legacy particles and cloth have run. EndUpdateAll has
    // to follow in the same loop, before the pending renderers are updated.
    InPhase(kPhaseParticles, [&] { services.particles->BeginUpdateAll(); });
    Step(kStepLateUpdate);
    // Adds to the same field as the ordinary update, so behaviourTicks is the sum of both.
    InPhase(kPhaseScripts, [&] { Timed(timings.behaviourTicks, [] { UpdateBehaviours(GetLateBehaviourManager()); }); });
    Step(kStepAfterLateUpdateCalls);
    DelayedCalls(DelayedCallManager::kAfterUpdate);
    Step(kStepAudioAndLegacyParticles);
    InPhase(kPhaseAudio, [&] { services.audio->Update(); });
    InPhase(kPhaseParticles, [&] { services.particles->UpdateLegacyParticles(); });
    if (playing && performRendering && gfx.IsValid())
    {
        Step(kStepCloth);
        if (GameManager* physics = Manager(ManagerContext::kPhysicsManager))
            InPhase(kPhasePhysics, [&] { physics->ClothStep(); });
    }
    Step(kStepParticlesEnd);
    InPhase(kPhaseParticles, [&] { services.particles->EndUpdateAll(); });
    InPhase(kPhaseRendering, [&] { services.rendering->UpdatePendingRenderers(); });
    // The hook is called twice per loop: here, before skinning, and again after the update
    // manager, just before rendering.
    if (eventHook != nullptr)
        eventHook->OnPlayerLoopEvent();
    // Skinning follows animation and late update, so it uses the poses they leave, and it is
    // skipped when nothing will be drawn.
    if (performRendering && gfx.IsValid())
    {
        Step(kStepSkinning);
        InPhase(kPhaseAnimation, [&] { Timed(timings.skinningTicks, [&] { services.meshes->UpdateSkinnedMeshes(); }); });
    }
    Step(kStepSendMessageQueue);
    InPhase(kPhaseScripts, [&] {
        services.shell->DrainSendMessageQueue();
        Step(kStepUpdateManager);
        UpdateBehaviours(GetUpdateManager());
    });
    if (eventHook != nullptr)
        eventHook->OnPlayerLoopEvent();
    if (performRendering)
    {
        Step(kStepRender);
        PhaseScope rendering(kPhaseRendering);
        if (gfx.IsValid())
            services.textures->UpdateRegisteredTextures();
        Timed(timings.renderTicks, [&] {
            if (!noDisplay)
                PlayerRenderFrame();
            // Runs after the cameras and GUI have drawn but before the frame is closed and
            // presented. It also runs without a display, so calls waiting for the end of the frame
            // are not held up.
            DelayedCalls(DelayedCallManager::kEndOfFrame);
            if (!noDisplay)
            {
                gfx.EndFrame();
                PresentFrameIfNeeded(presentImmediate);
            }
        });
    }
    Step(kStepClearTemporaryRenderers);
    // Done even when nothing was rendered, so temporary renderers do not pile up over such frames.
    InPhase(kPhaseRendering, [&] { services.rendering->ClearTemporaryRenderers(); });
    Step(kStepScreenManager);
    services.textures->UpdateScreenManager();
    Step(kStepInputEndFrame);
    if (input != nullptr)
        input->EndFrame();
    Step(kStepFontCache);
    InPhase(kPhaseGUI, [&] { services.gui->AdvanceFontCacheFrame(); });
    if (input != nullptr && !textFieldInputBefore && input->textFieldInput)
    {
        Step(kStepTextFieldReset);
        input->ResetInputState();
    }
    Step(kStepGameCenter);
    services.shell->RunGameCenterCallbacks();
    if (presentImmediate)
    {
        Step(kStepResetFrameStats);
        gfx.ResetFrameStats();
    }
    // The total also covers time that belonged to no phase, so it can exceed the sum of the
    // phases: a frame of 16 with phases adding up to 12 leaves 4 unassigned.
    phases.current.frame = Ticks() - phases.frameStart;
    phases.last = phases.current;
    s_Loop.loopActive = false;
    return 1;
}
} // namespace Tarne
