/*
 * Puts the launch image on screen at startup and later swaps it for the game's view.
 * CreateLaunchViews builds both view controllers, reads the allowed orientations from Info.plist,
 * picks and draws the matching PNG and may add an activity indicator; ShowGameView then tears down
 * the splash side and gives the window the display's own view and the root controller. One static
 * state object owns the splash view, the indicator and the controllers, while the window and the
 * controllers are handed raw pointers. The splash queries answer from the orientations stored
 * there, so before CreateLaunchViews they permit nothing.
 */
#include "Classes/LaunchScreen.h"

#include "Classes/DeviceInfo.h"
#include "Classes/DisplayManager.h"
#include "Classes/InfoPlist.h"
#include "Classes/Orientation.h"
#include "Classes/PlayerInterface.h"
#include "Classes/PngImage.h"
#include "Classes/ShellGraphics.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GLESFunctions.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/StringUtility.h"

#include <GLES2/gl2.h>

#include <cstring>
#include <memory>

namespace Tarne
{
namespace
{
struct LaunchState
{
    std::string bundlePath;
    SplashOrientations orientations;
    std::unique_ptr<ShellView> splash;
    int splashImageOrient = 0;
    std::unique_ptr<ShellViewController> splashController;
    // Made together with the splash but handed to the window only in ShowGameView; it outlives the
    // splash and goes in ReleaseLaunchViews.
    std::unique_ptr<ShellViewController> rootViewController;
    std::unique_ptr<ShellView> activityIndicator;
    // -1 stands for no indicator, so this is set and cleared together with activityIndicator.
    int activityIndicatorStyle = -1;
};

LaunchState s_State;

bool IsPad()
{
    // With position 0, rfind can match only at the very start: "iPad4,1" passes, "iPhone5,2" does
    // not.
    return SystemInfo::GetMachineName().rfind("iPad", 0) == 0;
}

DisplayConnection* MainDisplay()
{
    return DisplayManager::Instance().MainDisplay();
}

// Shows the image in the main window straight away, before the game's surface exists: the
// window's compositor on the phone does this for the splash view.
void ShowImageInWindow(const RGBAImage& image)
{
    DisplayConnection* display = MainDisplay();
    if (display == nullptr || !display->view || display->view->Layer() == nullptr)
        return;
    TarneRenderingSurface& surface = display->surface;
    if (surface.context == nullptr)
    {
        // The context is created once and stays in the display's surface, so a later call draws
        // with the same one.
        surface.layer = display->view->Layer();
        surface.context = CreateContext(nullptr);
        if (surface.context == nullptr)
            return;
    }
    ScopedContext scope(surface.context);
    // On a GLES 1.1 context, or when the layer cannot be attached, nothing is drawn and the caller
    // is not told.
    if (surface.context->API() == GLESAPI::kGLES11 || !surface.context->AttachWindow(surface.layer))
        return;
    GLESContext::SetCurrent(surface.context); // now onto the window

    // The file is top row first; GL textures start at the bottom.
    const size_t stride = static_cast<size_t>(image.width) * 4;
    // The copy reverses the row order, four bytes per pixel: for a height of 4, row 0 takes image
    // row 3 and row 3 takes image row 0.
    std::vector<uint8_t> rows(image.pixels.size());
    for (int y = 0; y < image.height; ++y)
        memcpy(&rows[static_cast<size_t>(y) * stride], &image.pixels[static_cast<size_t>(image.height - 1 - y) * stride],
               stride);
    const GLESFunctions& gl = GetGLES();
    GLuint texture = 0;
    gl.GenTextures(1, &texture);
    gl.BindTexture(GL_TEXTURE_2D, texture);
    // Only level 0 is uploaded, while GL's default minifying filter expects mipmaps; without
    // GL_LINEAR the texture would be incomplete and sample as black.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Plain GLES 2 samples textures with non-power-of-two sides only when they clamp to the edge,
    // and launch images often have such sides.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The copied rows have no padding, so alignment 1 fits them whatever value was left in the
    // context.
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // Framebuffer 0 is the window's; with another one bound the image would not reach the screen.
    surface.context->Framebuffers().bindFramebuffer(GL_FRAMEBUFFER, 0);
    const float scale = display->view->ContentScaleFactor();
    float w = 0.0f, h = 0.0f;
    OrientationBounds(HostInitialInterfaceOrientation(), w, h);
    // The bounds are multiplied up to pixels: 320 x 568 at scale 2 gives a viewport of 640 x 1136.
    gl.Viewport(0, 0, static_cast<GLsizei>(w * scale), static_cast<GLsizei>(h * scale));
    LowerResBlitTexture blit;
    blit.textureName = texture;
    blit.width = image.width;
    blit.height = image.height;
    GetShellGraphics().blitCopyToScreen(blit);
    surface.context->SwapWindow();
    // Each call makes its own texture and needs it for one frame only; keeping it would leak one
    // per call.
    gl.DeleteTextures(1, &texture);
    CheckGLError(__FILE__, __LINE__);
    // The splash drew with raw GL behind the device's back.
    if (IsGfxDevice())
        GetGfxDevice().InvalidateState();
}

// Picks, loads and shows the launch image for orientation o. The splash view must already exist,
// and the bundle path and allowed orientations must be stored, since all three are read from
// s_State.
void UpdateSplashOrientation(int o)
{
    float w = 0.0f, h = 0.0f, scale = 1.0f;
    HostScreenBounds(0, w, h, scale);
    const std::string name = LaunchImageName(IsPad(), scale, h, o, s_State.orientations);
    ShellView& splash = *s_State.splash;
    // Cleared first, so that a PNG that cannot be read leaves the path empty and the window
    // undrawn; the read error is dropped and startup goes on.
    splash.imagePath.clear();
    const std::string path = AppendPathName(s_State.bundlePath, name + ".png");
    RGBAImage image;
    std::string error;
    if (ReadPngFile(path, image, error))
    {
        splash.imagePath = path;
        ShowImageInWindow(image);
    }
    s_State.splashImageOrient = o;
}

void DestroySplash()
{
    if (s_State.splash)
    {
        // The window was given a raw pointer to the splash, so the view is taken out of it before
        // being destroyed.
        if (DisplayConnection* display = MainDisplay(); display != nullptr && display->window)
            display->window->RemoveSubview(s_State.splash.get());
        s_State.splash.reset();
    }
    s_State.splashController.reset();
}

void ShowActivityIndicator(ShellView* parent, int style)
{
    // A second indicator is never made over an existing one, and a negative style, which is what a
    // missing plist key turns into, means none is wanted.
    if (s_State.activityIndicator || style < 0 || parent == nullptr)
        return;
    s_State.activityIndicator =
        std::make_unique<ShellView>(ShellViewClass::kActivityIndicator, 0, parent->BoundsWidth(), parent->BoundsHeight());
    s_State.activityIndicatorStyle = style;
}

void HideActivityIndicator()
{
    s_State.activityIndicator.reset();
    s_State.activityIndicatorStyle = -1;
}
} // namespace

SplashOrientations ReadSplashOrientations(const std::string& infoPlistPath)
{
    SplashOrientations result;
    std::string error;
    const InfoPlist plist = InfoPlist::Load(infoPlistPath, &error);
    // A load error is logged but not fatal: the lookup still runs, and a missing key returns with
    // all flags false.
    if (!error.empty())
        ErrorAtLine(error, 0);
    const InfoPlistValue* list = plist.Find("UISupportedInterfaceOrientations");
    if (list == nullptr)
        return result;
    for (const std::string& entry : list->array)
    {
        // Each flag keeps what earlier entries set, so order and repeats do not matter, and an
        // unknown name sets nothing.
        result.portrait = result.portrait || entry == "UIInterfaceOrientationPortrait";
        result.portraitUpsideDown = result.portraitUpsideDown || entry == "UIInterfaceOrientationPortraitUpsideDown";
        result.landscapeRight = result.landscapeRight || entry == "UIInterfaceOrientationLandscapeRight";
        result.landscapeLeft = result.landscapeLeft || entry == "UIInterfaceOrientationLandscapeLeft";
    }
    // This counts list entries, not flags: one entry gives false, two give true.
    result.moreThanOne = list->array.size() > 1;
    return result;
}

std::string LaunchImageName(bool isPad, float screenScale, float screenBoundsHeight, int o,
                            const SplashOrientations& allowed)
{
    const char* scaleSuffix = screenScale > 1.0f ? "@2x" : "";
    const char* orientationSuffix = "";
    if (isPad)
    {
        const bool anyPortrait = allowed.portrait || allowed.portraitUpsideDown;
        const bool anyLandscape = allowed.landscapeRight || allowed.landscapeLeft;
        // The current orientation decides only when both kinds are allowed: then 3 and 4 give
        // landscape and anything else, such as 0, gives portrait. With only portrait kinds
        // allowed, even 3 gives portrait; with no portrait kind allowed, even 1 gives landscape,
        // and so does an empty set.
        const bool portrait = anyPortrait && (o == 1 || o == 2 || (o != 3 && o != 4) || !anyLandscape);
        orientationSuffix = portrait ? "-Portrait" : "-Landscape";
    }
    else if (screenBoundsHeight == 568.0f)
        orientationSuffix = "-568h";
    // An iPad at scale 2 in orientation 3 with both kinds allowed gives "Default-Landscape@2x"; a
    // 568-point phone at scale 2 gives "Default-568h@2x".
    return Format("Default%s%s", orientationSuffix, scaleSuffix);
}

// Builds the launch views in a fixed order, because UpdateSplashOrientation reads the bundle path,
// the orientations and the splash view from s_State. The main display and its window must exist.
void CreateLaunchViews(const std::string& bundlePath)
{
    s_State.bundlePath = bundlePath;
    DisplayConnection* display = MainDisplay();
    // An existing view is kept, so the root controller below wraps whichever view the display
    // already has.
    if (!display->view)
        display->CreateView(true, false);
    display->window->keyAndVisible = true;

    s_State.rootViewController = std::make_unique<ShellViewController>();
    s_State.rootViewController->className = "TarneViewController";
    s_State.rootViewController->view = display->view.get();
    s_State.rootViewController->interfaceOrientation = HostInitialInterfaceOrientation();

    // The splash controller.
    const std::string infoPlist = AppendPathName(bundlePath, "Info.plist");
    s_State.orientations = ReadSplashOrientations(infoPlist);
    float w = 0.0f, h = 0.0f, scale = 1.0f;
    HostScreenBounds(0, w, h, scale);
    s_State.splash = std::make_unique<ShellView>(ShellViewClass::kSplashScreen, 0, w, h);
    s_State.splash->SetContentScaleFactor(scale);
    s_State.splashController = std::make_unique<ShellViewController>();
    s_State.splashController->className = "SplashScreenController";
    s_State.splashController->view = s_State.splash.get();
    s_State.splashController->interfaceOrientation = HostInitialInterfaceOrientation();
    display->window->AddSubview(s_State.splash.get());
    display->window->rootViewController = s_State.splashController.get();
    display->window->BringSubviewToFront(s_State.splash.get());
    const int o = EngineOrientationFromInterface(s_State.splashController->interfaceOrientation);
    UpdateSplashOrientation(o);
    // Only an iPad turns the splash view with the interface; elsewhere it stays in orientation 1,
    // portrait, for which the phone image names are made.
    ApplyViewOrientation(s_State.splash.get(), IsPad() ? o : 1);

    // The activity indicator, when the Info.plist names a style.
    const InfoPlist plist = InfoPlist::Load(infoPlist);
    const InfoPlistValue* style = plist.Find("Tarne_LoadingActivityIndicatorStyle");
    ShowActivityIndicator(s_State.splash.get(), style != nullptr ? style->IntValue() : -1);
}

// Hands the window over to the game. The indicator and splash go first, then the display's view
// comes to the front under the root controller.
void ShowGameView()
{
    HideActivityIndicator();
    DestroySplash();
    DisplayConnection* display = MainDisplay();
    display->window->AddSubview(display->view.get());
    display->window->rootViewController = s_State.rootViewController.get();
    display->window->BringSubviewToFront(display->view.get());
    // The controller is null if CreateLaunchViews has not run or ReleaseLaunchViews already has;
    // the orientation sync is then skipped.
    if (s_State.rootViewController)
        SyncOrientationWithController(*s_State.rootViewController);
}

void ReleaseLaunchViews()
{
    HideActivityIndicator();
    DestroySplash();
    s_State.rootViewController.reset();
}

ShellViewController* GetRootViewController()
{
    return s_State.rootViewController.get();
}

const ShellView* GetSplashScreen()
{
    return s_State.splash.get();
}

const ShellViewController* GetSplashScreenController()
{
    return s_State.splashController.get();
}

int GetActivityIndicatorStyle()
{
    return s_State.activityIndicatorStyle;
}

bool SplashShouldAutorotate()
{
    return s_State.orientations.moreThanOne;
}

// Packs the flags into a mask where orientation n is bit 1 << n: portrait with both landscapes
// gives 2 + 8 + 16 = 26.
unsigned SplashSupportedInterfaceOrientations()
{
    const SplashOrientations& o = s_State.orientations;
    return (o.portrait ? 2u : 0u) | (o.portraitUpsideDown ? 4u : 0u) | (o.landscapeRight ? 8u : 0u) |
           (o.landscapeLeft ? 16u : 0u);
}

// Takes orientations numbered 1 to 4, in the same order as the mask's bits; any other number is
// refused.
bool SplashShouldAutorotateToInterfaceOrientation(int u)
{
    const SplashOrientations& o = s_State.orientations;
    switch (u)
    {
    case 1: return o.portrait;
    case 2: return o.portraitUpsideDown;
    case 3: return o.landscapeRight;
    case 4: return o.landscapeLeft;
    default: return false;
    }
}
} // namespace Tarne
