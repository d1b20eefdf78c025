// The player loop charges each stretch of a frame to one phase: a phase that runs inside another
// (the GUI's repaint inside the rendering) is taken out of the outer one, and the frame's total
// holds every phase.

#include "Runtime/GfxDevice/NullGfxDevice.h"
#include "Runtime/Misc/EngineServices.h"
#include "Runtime/Misc/PlayerLoop.h"

#include <gtest/gtest.h>

namespace Tarne
{
namespace
{
// A clock that moves only when a service below does its work.
uint64_t s_PhaseClockNow = 0;
uint64_t PhaseClockNow()
{
    return s_PhaseClockNow;
}

struct SlowRendering : RenderingServices
{
    void RenderCameras() override { s_PhaseClockNow += 2000; }
    void UpdateVisibilityFlags() override { s_PhaseClockNow += 100; }
};
struct SlowGUI : GUIServices
{
    void Repaint() override { s_PhaseClockNow += 300; }
};
struct SlowAudio : AudioServices
{
    void Update() override { s_PhaseClockNow += 50; }
};
struct SlowParticles : ParticleServices
{
    void BeginUpdateAll() override { s_PhaseClockNow += 7; }
};

TEST(PlayerLoopPhases, NestedPhasesAreChargedToThemselvesAndTheFrameHoldsThemAll)
{
    NullGfxDevice device;
    SetGfxDevice(&device);
    SlowRendering rendering;
    SlowGUI gui;
    SlowAudio audio;
    SlowParticles particles;
    EngineServices services{};
    services.rendering = &rendering;
    services.gui = &gui;
    services.audio = &audio;
    services.particles = &particles;
    SetEngineServices(services);
    SetPlayerLoopClock(&PhaseClockNow);

    for (int frame = 0; frame < 2; ++frame)
    {
        SCOPED_TRACE(frame);
        PlayerLoop(false, true, nullptr);
        const PlayerPhaseTimes& times = GetLastPlayerPhaseTimes();
        EXPECT_EQ(2100u, times.phases[kPhaseRendering]);
        EXPECT_EQ(300u, times.phases[kPhaseGUI]);
        EXPECT_EQ(50u, times.phases[kPhaseAudio]);
        EXPECT_EQ(7u, times.phases[kPhaseParticles]);
        for (int phase : {kPhaseScripts, kPhasePhysics, kPhaseNavigation, kPhaseAnimation})
            EXPECT_EQ(0u, times.phases[phase]) << GetPlayerPhaseName(phase);
        EXPECT_EQ(2457u, times.frame);
    }

    // Without the rendering, only the visibility pass is charged to it.
    PlayerLoop(true, false, nullptr);
    EXPECT_EQ(100u, GetLastPlayerPhaseTimes().phases[kPhaseRendering]);
    EXPECT_EQ(0u, GetLastPlayerPhaseTimes().phases[kPhaseGUI]);

    SetPlayerLoopClock(nullptr);
    ResetEngineServices();
    SetGfxDevice(nullptr);
}
} // namespace
} // namespace Tarne
