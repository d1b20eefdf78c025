#pragma once
// One frame of the player: the fixed order in which every subsystem gets its turn, and which of
// those turns need the world playing, a fixed step being due or a usable graphics device. Main
// thread only.

#include <cstdint>

namespace Tarne
{
// Per-frame work times in nanoseconds of the monotonic clock, summed between presents.
struct PlayerFrameTimings
{
    uint64_t fixedBehaviourTicks;
    uint64_t physicsTicks;
    uint64_t behaviourTicks;
    uint64_t delayedCallTicks;
    uint64_t skinningTicks;
    uint64_t animationTicks;
    uint64_t renderTicks;
    int32_t fixedStepCount; // set, not summed
};

// The phases a frame's time is charged to, one at a time: a phase nested in another (the GUI's
// repaint inside the rendering, coroutines at the end of the frame) is charged to itself alone.
// Time in no phase (input, time, loading) is the frame's rest.
enum PlayerPhase : int
{
    kPhaseScripts,
    kPhasePhysics,
    kPhaseNavigation,
    kPhaseAnimation,
    kPhaseParticles,
    kPhaseAudio,
    kPhaseRendering,
    kPhaseGUI,
    kPlayerPhaseCount,
};
// "scripts", "physics", "navigation", "animation", "particles", "audio", "rendering", "gui".
const char* GetPlayerPhaseName(int phase);

// The last completed PlayerLoop call, in nanoseconds of the loop's clock.
struct PlayerPhaseTimes
{
    uint64_t phases[kPlayerPhaseCount];
    uint64_t frame; // the whole call; at least the sum of the phases
};
const PlayerPhaseTimes& GetLastPlayerPhaseTimes();
// The clock the phases are measured with, in nanoseconds; null restores the monotonic clock.
using PlayerLoopClock = uint64_t (*)();
void SetPlayerLoopClock(PlayerLoopClock clock);

// Called twice per frame, after the particles finish and after the update manager.
class PlayerLoopEventHook
{
public:
    virtual ~PlayerLoopEventHook() = default;
    virtual void OnPlayerLoopEvent() = 0;
};

// The numbered steps of a frame, for observers that check their order.
enum PlayerLoopStep : int
{
    kStepProceduralTextures = 3,
    kStepMouseInsideScreen = 4,
    kStepInvalidDevice = 6,
    kStepTime = 7,
    kStepWebStreams = 8,
    kStepPreloading = 9,
    kStepVisibility = 10,
    kStepTempRenderTextures = 11,
    kStepTextGenerators = 12,
    kStepInputBeginFrame = 13,
    kStepStartOfFrameCalls = 14,
    kStepZeroTimeScale = 15,
    kStepFixedSteps = 16,
    kStepAfterFixedSteps = 17,
    kStepGUIDispatch = 19,
    kStepMouseEvents = 20,
    kStepNavigation = 21,
    kStepBehaviourUpdate = 22,
    kStepAfterUpdateCalls = 23,
    kStepAnimationAndNetwork = 24,
    kStepParticlesBegin = 25,
    kStepLateUpdate = 26,
    kStepAfterLateUpdateCalls = 27,
    kStepAudioAndLegacyParticles = 28,
    kStepCloth = 29,
    kStepParticlesEnd = 30,
    kStepSkinning = 31,
    kStepSendMessageQueue = 32,
    kStepUpdateManager = 33,
    kStepRender = 34,
    kStepClearTemporaryRenderers = 35,
    kStepScreenManager = 36,
    kStepInputEndFrame = 37,
    kStepFontCache = 38,
    kStepTextFieldReset = 39,
    kStepGameCenter = 40,
    kStepResetFrameStats = 41,
};
// Sees each step that runs, before it runs; null removes it.
using PlayerLoopStepObserver = void (*)(int step, void* userData);
void SetPlayerLoopStepObserver(PlayerLoopStepObserver observer, void* userData);

// Always 1. A nested call logs "PlayerLoop called recursively!" and does nothing.
int PlayerLoop(bool noDisplay, bool performRendering, PlayerLoopEventHook* eventHook);
void PlayerRenderFrame();
void PresentFrame();
void PresentFrameIfNeeded(bool deviceValidAtStart);
void UpdateMouseInsideScreen();
PlayerFrameTimings& GetPlayerFrameTimings();
// The first frame after start-up presents whatever the device state.
void ResetPresentState();
} // namespace Tarne
