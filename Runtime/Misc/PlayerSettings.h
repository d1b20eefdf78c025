#pragma once
// The project's player configuration from the global settings file: names and the bundle
// identifier, default screen size and orientation, the allowed orientations, display-buffer
// options, rendering path and colour space, the default cursor, and switches of other platforms
// that the player stores and ignores. Read-only after loading except runInBackground. Main thread.

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Serialize/TransferFlags.h"
#include "Runtime/Utilities/ColorRGBAf.h"
#include "Runtime/Utilities/Rectf.h"
#include "Runtime/Utilities/Vector2f.h"

#include <cstdint>
#include <string>

namespace Tarne
{
// Which screen aspect ratios the standalone resolution dialog offers.
struct AspectRatios
{
    static constexpr std::string_view kTypeName = "AspectRatios";
    bool ratio4x3 = true;
    bool ratio5x4 = true;
    bool ratio16x10 = true;
    bool ratio16x9 = true;
    bool others = true;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(ratio4x3, "4:3");
        transfer.Transfer(ratio5x4, "5:4");
        transfer.Transfer(ratio16x10, "16:10");
        transfer.Transfer(ratio16x9, "16:9");
        transfer.Transfer(others, "Others");
        transfer.Align();
    }
};

class PlayerSettings : public GlobalGameManager
{
public:
    static constexpr std::string_view kClassName = "PlayerSettings";
    static constexpr int kClassID = EngineClassID(kClassName);
    using Super = GlobalGameManager;

    enum Orientation
    {
        kPortrait = 0,
        kPortraitUpsideDown = 1,
        kLandscapeRight = 2,
        kLandscapeLeft = 3,
    };

    // Installs the default cursor (texture instance id, hotspot); the software cursor sets it.
    using DefaultCursorInstaller = void (*)(int textureInstanceID, const Vector2f& hotspot);
    static void SetDefaultCursorInstaller(DefaultCursorInstaller installer);
    // Whether the platform renders in linear colour space; false unless the graphics layer says so.
    static void SetPlatformSupportsLinearRendering(bool supported);

    PlayerSettings(MemLabelId memLabel, ObjectCreationMode mode);
    int GetClassIDVirtual() const override { return kClassID; }

    // Registers the renamed web screen size fields.
    static void InitializeClass();
    // With player settings loaded: their default cursor.
    static void PostInitializeClass();
    static void CleanupClass();

    void AwakeFromLoad(int awakeMode) override;
    // Rendering path to 0..2, colour space to 0..1.
    void CheckConsistency() override;
    TARNE_DECLARE_TRANSFERS();

    // which: an Orientation; others are reported ("orientation out of range") and answer false.
    bool IsOrientationAllowed(int which) const;
    // m_ActiveColorSpace where the platform renders linear, else gamma.
    int GetDesiredColorSpace() const;

    // Fields in stored order.
    bool AndroidProfiler = false;
    int32_t defaultScreenOrientation = 0; // 0..4, mapped by the shell
    int32_t targetDevice = 2;
    int32_t targetGlesGraphics = 1; // 0 OpenGL ES 1.1, 1 OpenGL ES 2.0
    int32_t targetResolution = 0;   // a stored 2 reads as 0, a stored 1 as 6
    int32_t accelerometerFrequency = 60;
    std::string companyName;
    std::string productName;
    PPtr<Object> defaultCursor; // a Texture2D
    Vector2f cursorHotspot = Vector2f(0.0f, 0.0f);
    int32_t defaultScreenWidth = 1024;
    int32_t defaultScreenHeight = 768;
    int32_t defaultScreenWidthWeb = 960;
    int32_t defaultScreenHeightWeb = 600;
    int32_t m_RenderingPath = 1;
    int32_t m_ActiveColorSpace = 0;
    bool m_MTRendering = true;
    bool m_UseDX11 = false;
    int32_t iosShowActivityIndicatorOnLoading = -1;
    int32_t androidShowActivityIndicatorOnLoading = -1;
    int32_t displayResolutionDialog = 1;
    bool allowedAutorotateToPortrait = true;
    bool allowedAutorotateToPortraitUpsideDown = true;
    bool allowedAutorotateToLandscapeRight = true;
    bool allowedAutorotateToLandscapeLeft = true;
    bool useOSAutorotation = true;
    bool use32BitDisplayBuffer = true;
    bool use24BitDepthBuffer = false;
    bool defaultIsFullScreen = false;
    bool runInBackground = false; // bit 0 of the byte is the flag
    bool captureSingleScreen = false;
    bool overrideIPodMusic = false;
    bool enableHWStatistics = true; // the hardware statistics report runs only when set
    bool usePlayerLog = true;
    bool stripPhysics = false;
    bool resizableWindow = false;
    bool unusedPlayerFlag = false; // stored and ignored
    bool xboxSkinOnGPU = true;
    bool xboxEnableAvatar = false;
    bool xboxEnableKinect = false;
    bool xboxEnableKinectAutoTracking = false;
    bool xboxEnableFitness = false;
    int32_t macFullscreenMode = 2;
    uint32_t xboxSpeechDB = 0;
    bool xboxEnableHeadOrientation = false;
    int32_t wiiHio2Usage = -1;
    int32_t wiiLoadingScreenRectPlacement = 0;
    ColorRGBAf wiiLoadingScreenBackground = ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f);
    int32_t wiiLoadingScreenPeriod = 1000;
    std::string wiiLoadingScreenFileName;
    Rectf wiiLoadingScreenRect = Rectf(0.0f, 0.0f, 0.0f, 0.0f);
    AspectRatios m_SupportedAspectRatios;
    std::string iPhoneBundleIdentifier = "com.Company.ProductName";

    // Not stored: what the managed Application properties of these names answer.
    std::string absoluteURL;
    std::string srcValue;
};

// The manager in its slot; null when none is loaded.
PlayerSettings* GetPlayerSettings();
// The same: null when no data was loaded.
PlayerSettings* FindPlayerSettings();
} // namespace Tarne
