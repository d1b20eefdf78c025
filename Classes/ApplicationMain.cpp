/*
 * Prepares one player run and returns its exit status: 1 for an unknown delegate class or a window
 * that fails to open, 2 for a refused platform, input script or profile, otherwise what the run
 * loop returns. Process-wide choices and the checks of the options' files come before the host is
 * made, so a refused run opens no window. The host then receives its script, screenshot taker and
 * frame limit, and the controller is built just before Run.
 */
#include "Classes/ApplicationMain.h"

#include "Classes/AppController.h"
#include "Classes/CapturedFrames.h"
#include "Classes/DeviceInfo.h"
#include "Classes/FrameProfile.h"
#include "Classes/Host/HeadlessHost.h"
#include "Classes/Host/SdlHost.h"
#include "Classes/InputScript.h"
#include "Runtime/Misc/AudioCaptureRequest.h"
#include "Runtime/Misc/Screenshots.h"
#include "Runtime/Utilities/CommandLine.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/StandardFolders.h"
#include "Runtime/Utilities/WWW.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace Tarne
{
int ApplicationMain(int argc, const char* const* argv, const char* delegateClassName, const ShellOptions& options)
{
    (void)argc;
    (void)argv;
    // The name must match exactly. Null is tested first because strcmp must not receive it, and
    // the message replaces it with text for the same reason.
    if (delegateClassName == nullptr || strcmp(delegateClassName, "AppController") != 0)
    {
        fprintf(stderr, "no application delegate class named %s\n", delegateClassName ? delegateClassName : "(null)");
        return 1;
    }

    PlayerPlatform platform = PlayerPlatform::kIPhone;
    std::string platformError;
    if (!ChoosePlatform(options, getenv("TARNE_PLATFORM"), platform, platformError))
    {
        fprintf(stderr, "tarne-player: %s\n", platformError.c_str());
        return 2;
    }
    SetShellPlayerPlatform(platform);

    // The same path serves the device folders and the controller, so both agree on where the
    // bundle is.
    const std::string bundlePath = options.bundlePath.empty() ? GetExecutableFolder() : options.bundlePath;
    if (!options.deviceProfile.empty())
        SetDeviceProfile({options.deviceProfile});
    InitializeDeviceFolders(bundlePath);

    // Only the presence of either variable counts, not its value.
    const bool haveDisplay = getenv("DISPLAY") != nullptr || getenv("WAYLAND_DISPLAY") != nullptr;
    const HostKind hostKind = ChooseHost(options, IsBatchmode(), haveDisplay);
    HeadlessHostOptions headless;
    // Test runs beside a game server keep its time (see HeadlessHost).
    const char* pace = getenv("TARNE_HEADLESS_PACE");
    headless.pacedToWall = pace != nullptr && strcmp(pace, "wall") == 0;
    // Runs that must take the same course each time (their random numbers seeded too) do not let
    // a download's worker thread decide the frame its script goes on at.
    const char* repeatable = getenv("TARNE_REPEATABLE");
    WWW::SetWaitsForStreamWorkers(repeatable != nullptr && strcmp(repeatable, "1") == 0);
    // Made for headless runs too: both kinds of options must exist before the script is loaded,
    // since the refresh rate is taken from one of them.
    const SdlHostOptions desktop;
    InputScript script;
    if (!options.inputPath.empty())
    {
        // A run whose input cannot be played as written is not run at all, nor its window opened.
        std::string error;
        // No host exists yet, so the rate comes from the options it will be built with. This must
        // stay ahead of the point where the headless options are moved into their host.
        const int refreshRate = hostKind == HostKind::kHeadless ? headless.refreshRate : desktop.refreshRate;
        if (!LoadInputScript(options.inputPath, refreshRate, script, error))
        {
            fprintf(stderr, "tarne-player: %s\n", error.c_str());
            return 2;
        }
    }
    std::string profileError;
    // An empty path skips the opening altogether. A profile opened here is closed after the run
    // loop returns.
    if (!options.profilePath.empty() && !OpenFrameProfile(options.profilePath, options.profileClock, profileError))
    {
        fprintf(stderr, "tarne-player: %s\n", profileError.c_str());
        return 2;
    }
    // Declared before the controller, which holds a reference to it: locals are destroyed in
    // reverse order, so the controller goes first.
    std::unique_ptr<Host> host;
    if (hostKind == HostKind::kSdl)
    {
        std::string error;
        host = SdlHost::Create(desktop, error);
        if (!host)
        {
            fprintf(stderr, "cannot open the desktop window: %s\n", error.c_str());
            return 1;
        }
    }
    else
    {
        host = std::make_unique<HeadlessHost>(std::move(headless));
        const char* draw = getenv("TARNE_HEADLESS_DRAW");
        if (draw != nullptr && strcmp(draw, "captured") == 0)
            DrawOnlyCapturedFrames();
    }
    if (!options.inputPath.empty())
    {
        // Placing the script needs a screen, which only the finished host can report. The first
        // screen is used, or a default HostScreen when there is none.
        const std::vector<HostScreen> screens = host->Screens();
        host->SetScript(PlaceInputScript(script, screens.empty() ? HostScreen() : screens.front()));
    }
    // The documents folder is looked up at each request, not once here. Without a folder the
    // request is reported and dropped, and the run goes on.
    host->SetScreenshotTaker([](const std::string& fileName) {
        const std::string folder = GetPersistentDataFolder();
        if (folder.empty())
            fprintf(stderr, "tarne-player: no documents folder to save the screenshot %s in\n", fileName.c_str());
        else
            RequestScreenshot(AppendPathName(folder, fileName), 0);
    });
    host->SetFrameLimit(options.frames);
    // Frame 0 is requested directly, before the loop starts. A later one, say frame 5, registers a
    // callback that makes the request just before that frame; the callback keeps its own copy of
    // the path.
    if (!options.screenshotPath.empty() && options.screenshotFrame == 0)
        RequestScreenshot(options.screenshotPath, 0);
    else if (!options.screenshotPath.empty())
        host->PerformBeforeFrame(options.screenshotFrame, [path = options.screenshotPath] { RequestScreenshot(path, 0); });
    RequestAudioCapture(options.audioCapturePath);

    AppController controller(*host, bundlePath);
    const int status = host->Run(controller);
    CloseFrameProfile();
    return status;
}
} // namespace Tarne
