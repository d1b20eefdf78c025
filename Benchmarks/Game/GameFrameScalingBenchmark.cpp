// The game's frame as the enemies grow: the Arena's stress form (the test project's level
// ArenaStress, scenario ArenaStress) with the HUD up and the hero firing beside his two summons at
// N enemies of eight kinds, N = 10, 50 and 100, in the headless player drawing every frame. An
// iteration is one frame's CPU time on the player's main thread, read from the player's profile
// on that thread's clock: the GL driver's rasterizing threads, and waits for them or for other
// processes, do not count. The baseline is the same run's same scene with every game script
// disabled. Goals (Benchmarks/targets.txt): frame(100) at most 6 times frame(10), and each frame at
// most twice its baseline. Each repetition of a benchmark reads a player run of its own, which
// its baseline's repetition of the same number shares; the counters give each phase's mean
// milliseconds a frame, and the enemies standing throughout.
#include "Tests/Classes/ChildProcess.h"

#include <TarneTestPaths.h>
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace Tarne
{
namespace
{
using TestSupport::ChildProcess;
using TestSupport::TemporaryFolder;

// The frames of each window. The player's own frame limit only bounds a run that hangs.
constexpr int kFrames = 300;
constexpr int kPlayerFrameLimit = 20000;
constexpr int kRunSeconds = 900;
// The profile's columns after the frame number: eight phases, then the loop's total.
constexpr int kPhases = 8;
const char* const kPhaseNames[kPhases] = {"scripts", "physics", "navigation", "animation", "particles", "audio", "rendering", "gui"};

// One window's frames: each frame's total, and each phase's sum, in milliseconds.
struct Window
{
    std::vector<double> totals;
    std::array<double, kPhases> phases{};
};

struct StressRun
{
    Window game;
    Window baseline;
    int standing = 0;
    std::string error; // empty: the run passed and both windows are whole
};

// The profile's rows by frame number (its first column, from 1): the phases then the total.
std::vector<std::array<double, kPhases + 1>> ReadProfile(const std::string& path)
{
    std::vector<std::array<double, kPhases + 1>> rows;
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    while (std::getline(file, line))
    {
        std::array<double, kPhases + 1> row{};
        std::stringstream fields(line);
        std::string field;
        std::getline(fields, field, ',');
        for (int column = 0; column <= kPhases && std::getline(fields, field, ','); ++column)
            row[column] = std::stod(field);
        rows.push_back(row);
    }
    return rows;
}

// The rows of frames first..last, which the scenario counts as the engine's frames from 1, as the
// profile numbers its rows.
bool TakeWindow(const std::vector<std::array<double, kPhases + 1>>& rows, int first, int last, Window& window)
{
    if (first < 1 || last < first || static_cast<size_t>(last) > rows.size())
        return false;
    for (int frame = first; frame <= last; ++frame)
    {
        const std::array<double, kPhases + 1>& row = rows[frame - 1];
        for (int phase = 0; phase < kPhases; ++phase)
            window.phases[phase] += row[phase];
        window.totals.push_back(row[kPhases]);
    }
    return true;
}

StressRun Play(int enemies)
{
    StressRun run;
    TemporaryFolder folder;
    const std::string profile = folder / "profile.csv";
    std::vector<std::string> env = TestSupport::PlayerEnvironment(folder);
    env.insert(env.end(), {"TARNE_SCENARIO=ArenaStress", "TARNE_GAME_START_LEVEL=ArenaStress", "TARNE_GAME_DEMO_ONLINE=0",
                           "TARNE_STRESS_ENEMIES=" + std::to_string(enemies), "TARNE_STRESS_FRAMES=" + std::to_string(kFrames),
                           "TARNE_STRESS_BASELINE=1", "TARNE_REPEATABLE=1", "TARNE_HEADLESS_DRAW=", "TARNE_HEADLESS_PACE="});
    ChildProcess player({TARNE_PLAYER_PATH, "--host=headless", "--frames=" + std::to_string(kPlayerFrameLimit),
                         "--profile=" + profile, "--profile-clock=thread", "--input=" TARNE_STRESS_INPUT, TARNE_GAME_TEST_PROJECT_PATH},
                        env, true);
    const int status = player.Started() ? player.Finish(kRunSeconds) : -1;
    const std::string& output = player.Output();
    const std::regex scripted("flow: profile: stress: \\d+ enemies, at least (\\d+) standing, frames (\\d+) to (\\d+) with the scripts");
    const std::regex still("flow: profile: stress: frames (\\d+) to (\\d+) with every game script disabled");
    std::smatch game, baseline;
    if (status != 0 || output.find("scenario ArenaStress: passed") == std::string::npos ||
        !std::regex_search(output, game, scripted) || !std::regex_search(output, baseline, still))
    {
        run.error = "the stress run of " + std::to_string(enemies) + " enemies failed (status " + std::to_string(status) +
                    "): " + output.substr(output.size() > 3000 ? output.size() - 3000 : 0);
        return run;
    }
    run.standing = std::stoi(game[1]);
    const auto rows = ReadProfile(profile);
    if (!TakeWindow(rows, std::stoi(game[2]), std::stoi(game[3]), run.game) ||
        !TakeWindow(rows, std::stoi(baseline[1]), std::stoi(baseline[2]), run.baseline))
        run.error = "the profile's " + std::to_string(rows.size()) + " rows do not hold both windows";
    return run;
}

// The runs of each number of enemies, in the order they were played; each benchmark takes them in
// turn, so that a frame's repetition and its baseline's read the same run.
std::map<int, std::vector<StressRun>> s_Runs;
std::map<std::pair<int, bool>, size_t> s_Taken;

const StressRun& NextRun(int enemies, bool baseline)
{
    const size_t index = s_Taken[{enemies, baseline}]++;
    std::vector<StressRun>& runs = s_Runs[enemies];
    while (runs.size() <= index)
        runs.push_back(Play(enemies));
    return runs[index];
}

void RunWindow(benchmark::State& state, bool baseline)
{
    const int enemies = static_cast<int>(state.range(0));
    const StressRun& run = NextRun(enemies, baseline);
    if (!run.error.empty())
    {
        state.SkipWithError(run.error.c_str());
        for (auto _ : state)
        {
        }
        return;
    }
    const Window& window = baseline ? run.baseline : run.game;
    size_t frame = 0;
    for (auto _ : state)
        state.SetIterationTime(window.totals[frame++ % window.totals.size()] / 1e3);
    const double frames = static_cast<double>(window.totals.size());
    double rest = 0.0;
    for (const double total : window.totals)
        rest += total;
    for (int phase = 0; phase < kPhases; ++phase)
    {
        state.counters[kPhaseNames[phase]] = window.phases[phase] / frames;
        rest -= window.phases[phase];
    }
    // The loop's time in no phase: input, the clock, loading.
    state.counters["rest"] = rest / frames;
    state.counters["standing"] = run.standing;
}

void BM_StressFrame(benchmark::State& state)
{
    RunWindow(state, false);
}
BENCHMARK(BM_StressFrame)->Arg(10)->Arg(50)->Arg(100)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_StressBaseline(benchmark::State& state)
{
    RunWindow(state, true);
}
BENCHMARK(BM_StressBaseline)->Arg(10)->Arg(50)->Arg(100)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMillisecond);
} // namespace
} // namespace Tarne
