#include "Classes/ApplicationMain.h"

#include "Classes/AppController.h"
#include "Classes/DeviceInfo.h"
#include "Classes/Host/HeadlessHost.h"
#include "Classes/Host/SdlHost.h"
#include "Classes/InputScript.h"
#include "Runtime/Misc/AudioCaptureRequest.h"
#include "Runtime/Misc/Screenshots.h"
#include "Runtime/Utilities/CommandLine.h"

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
    if (delegateClassName == nullptr || strcmp(delegateClassName, "AppController") != 0)
    {
        fprintf(stderr, "no application delegate class named %s\n", delegateClassName ? delegateClassName : "(null)");
        return 1;
    }

    const std::string bundlePath = options.bundlePath.empty() ? GetExecutableFolder() : options.bundlePath;
    if (!options.deviceProfile.empty())
        SetDeviceProfile({options.deviceProfile});
    InitializeDeviceFolders(bundlePath);

    const bool haveDisplay = getenv("DISPLAY") != nullptr || getenv("WAYLAND_DISPLAY") != nullptr;
    const HostKind hostKind = ChooseHost(options, IsBatchmode(), haveDisplay);
    HeadlessHostOptions headless;
    if (!options.inputPath.empty())
    {
        // A run whose input cannot be played as written is not run at all.
        std::string error;
        if (hostKind != HostKind::kHeadless)
            error = "--input plays its events on the headless host only (add --host=headless)";
        else
            LoadInputScript(options.inputPath, headless.refreshRate, headless.script, error);
        if (!error.empty())
        {
            fprintf(stderr, "tarne-player: %s\n", error.c_str());
            return 2;
        }
    }
    std::unique_ptr<Host> host;
    if (hostKind == HostKind::kSdl)
    {
        std::string error;
        host = SdlHost::Create(SdlHostOptions(), error);
        if (!host)
        {
            fprintf(stderr, "cannot open the desktop window: %s\n", error.c_str());
            return 1;
        }
    }
    else
        host = std::make_unique<HeadlessHost>(std::move(headless));
    host->SetFrameLimit(options.frames);
    if (!options.screenshotPath.empty() && options.screenshotFrame == 0)
        RequestScreenshot(options.screenshotPath, 0);
    else if (!options.screenshotPath.empty())
        host->PerformBeforeFrame(options.screenshotFrame, [path = options.screenshotPath] { RequestScreenshot(path, 0); });
    RequestAudioCapture(options.audioCapturePath);

    AppController controller(*host, bundlePath);
    return host->Run(controller);
}
} // namespace Tarne
