/*
 * Moves the player's configuration between its stored form and the object through one templated
 * Transfer, whose statement order is the stored layout, and answers a few questions derived from
 * it. Two statics belong to the program and not to a settings object: the cursor installer, used
 * by PostInitializeClass, and the linear rendering flag, read by GetDesiredColorSpace. Both have
 * to be set before those points to count. On loading, Transfer fills the fields and AwakeFromLoad
 * then picks the active colour space if none has been chosen yet.
 */
#include "Runtime/Misc/PlayerSettings.h"

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/TransferOverrides.h"
#include "Runtime/Serialize/TransferFunctions/MathTypeTransfers.h"
#include "Runtime/Serialize/TransferFunctions/TransferNameConversions.h"
#include "Runtime/Utilities/ColorSpace.h"
#include "Runtime/Utilities/Logging.h"

#include <algorithm>

namespace Tarne
{
namespace
{
PlayerSettings::DefaultCursorInstaller s_CursorInstaller = nullptr;
bool s_PlatformSupportsLinearRendering = false;

// Passes the type name "int" explicitly, so the type recorded for the field does not depend on how
// the transfer would name int32_t.
template <class TransferFunction>
void TransferInt(TransferFunction& transfer, int32_t& value, const char* name)
{
    transfer.TransferWithTypeString(value, name, "int", 0);
}

// Stored resolution choices the player maps to its own.
int32_t RemapTargetResolution(int32_t stored)
{
    // Only 2 and 1 are changed: 2 becomes 0, 1 becomes 6, and 3 stays 3. Both results map to
    // themselves, so remapping an already mapped value changes nothing.
    return stored == 2 ? 0 : stored == 1 ? 6 : stored;
}
} // namespace

void PlayerSettings::SetDefaultCursorInstaller(DefaultCursorInstaller installer)
{
    // Storing the function installs no cursor by itself; that waits for the next
    // PostInitializeClass.
    s_CursorInstaller = installer;
}

void PlayerSettings::SetPlatformSupportsLinearRendering(bool supported)
{
    // Not applied backwards: AwakeFromLoad consults the flag only while the active colour space is
    // uninitialised.
    s_PlatformSupportsLinearRendering = supported;
}

PlayerSettings::PlayerSettings(MemLabelId memLabel, ObjectCreationMode mode) : GlobalGameManager(memLabel, mode) {}

void PlayerSettings::InitializeClass()
{
    // Maps the older stored names to the ones Transfer uses, so this must run before data with the
    // older names is read. Without a conversion table the step is skipped.
    if (TransferNameConversions* conversions = TransferNameConversions::Get())
    {
        conversions->AddRenamedField("PlayerSettings", "defaultWebScreenWidth", "defaultScreenWidthWeb");
        conversions->AddRenamedField("PlayerSettings", "defaultWebScreenHeight", "defaultScreenHeightWeb");
    }
}

void PlayerSettings::PostInitializeClass()
{
    // The settings must already sit in their manager slot. If they or the installer are absent, no
    // cursor is installed and nothing here tries again later.
    const PlayerSettings* settings = FindPlayerSettings();
    if (settings != nullptr && s_CursorInstaller != nullptr)
        s_CursorInstaller(settings->defaultCursor.GetInstanceID(), settings->cursorHotspot);
}

// The class keeps nothing of its own to release; the callback pairs with the initialisation.
void PlayerSettings::CleanupClass() {}

// Fields must keep this order and these names, because both are part of the stored format. A field
// inserted in the middle moves everything stored after it.
template <class TransferFunction>
void PlayerSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(AndroidProfiler, "AndroidProfiler");
    transfer.Align();
    TransferInt(transfer, defaultScreenOrientation, "defaultScreenOrientation");
    TransferInt(transfer, targetDevice, "targetDevice");
    TransferInt(transfer, targetGlesGraphics, "targetGlesGraphics");
    TransferInt(transfer, targetResolution, "targetResolution");
    TransferInt(transfer, accelerometerFrequency, "accelerometerFrequency");
    transfer.Align();
    transfer.Transfer(companyName, "companyName");
    transfer.Transfer(productName, "productName");
    // The member is a PPtr<Object>, so the narrower stored type has to be spelled out here.
    transfer.TransferWithTypeString(defaultCursor, "defaultCursor", "PPtr<Texture2D>", 0);
    transfer.Transfer(cursorHotspot, "cursorHotspot");
    TransferInt(transfer, defaultScreenWidth, "defaultScreenWidth");
    TransferInt(transfer, defaultScreenHeight, "defaultScreenHeight");
    TransferInt(transfer, defaultScreenWidthWeb, "defaultScreenWidthWeb");
    TransferInt(transfer, defaultScreenHeightWeb, "defaultScreenHeightWeb");
    TransferInt(transfer, m_RenderingPath, "m_RenderingPath");
    TransferInt(transfer, m_ActiveColorSpace, "m_ActiveColorSpace");
    transfer.Transfer(m_MTRendering, "m_MTRendering");
    transfer.Transfer(m_UseDX11, "m_UseDX11");
    transfer.Align();
    TransferInt(transfer, iosShowActivityIndicatorOnLoading, "iosShowActivityIndicatorOnLoading");
    TransferInt(transfer, androidShowActivityIndicatorOnLoading, "androidShowActivityIndicatorOnLoading");
    TransferInt(transfer, displayResolutionDialog, "displayResolutionDialog");
    transfer.Transfer(allowedAutorotateToPortrait, "allowedAutorotateToPortrait");
    transfer.Transfer(allowedAutorotateToPortraitUpsideDown, "allowedAutorotateToPortraitUpsideDown");
    transfer.Transfer(allowedAutorotateToLandscapeRight, "allowedAutorotateToLandscapeRight");
    transfer.Transfer(allowedAutorotateToLandscapeLeft, "allowedAutorotateToLandscapeLeft");
    transfer.Transfer(useOSAutorotation, "useOSAutorotation");
    transfer.Transfer(use32BitDisplayBuffer, "use32BitDisplayBuffer");
    transfer.Transfer(use24BitDepthBuffer, "use24BitDepthBuffer");
    // Closes a run of seven bools. Each run is followed by an alignment so that the next wider
    // value starts on its boundary; a bool added to a run has to go before it.
    transfer.Align();
    transfer.Transfer(defaultIsFullScreen, "defaultIsFullScreen");
    transfer.Transfer(runInBackground, "runInBackground");
    transfer.Transfer(captureSingleScreen, "captureSingleScreen");
    // The stored name differs from the member's and contains spaces; tidying it would break the
    // match with existing data.
    transfer.Transfer(overrideIPodMusic, "Override IPod Music");
    transfer.Transfer(enableHWStatistics, "enableHWStatistics");
    transfer.Transfer(usePlayerLog, "usePlayerLog");
    transfer.Transfer(stripPhysics, "stripPhysics");
    transfer.Transfer(resizableWindow, "resizableWindow");
    transfer.Transfer(unusedPlayerFlag, "unusedPlayerFlag");
    transfer.Transfer(xboxSkinOnGPU, "xboxSkinOnGPU");
    transfer.Transfer(xboxEnableAvatar, "xboxEnableAvatar");
    transfer.Transfer(xboxEnableKinect, "xboxEnableKinect");
    transfer.Transfer(xboxEnableKinectAutoTracking, "xboxEnableKinectAutoTracking");
    transfer.Transfer(xboxEnableFitness, "xboxEnableFitness");
    transfer.Align();
    TransferInt(transfer, macFullscreenMode, "macFullscreenMode");
    transfer.Transfer(xboxSpeechDB, "xboxSpeechDB");
    transfer.Transfer(xboxEnableHeadOrientation, "xboxEnableHeadOrientation");
    transfer.Align();
    TransferInt(transfer, wiiHio2Usage, "wiiHio2Usage");
    TransferInt(transfer, wiiLoadingScreenRectPlacement, "wiiLoadingScreenRectPlacement");
    transfer.Transfer(wiiLoadingScreenBackground, "wiiLoadingScreenBackground");
    TransferInt(transfer, wiiLoadingScreenPeriod, "wiiLoadingScreenPeriod");
    transfer.Transfer(wiiLoadingScreenFileName, "wiiLoadingScreenFileName");
    transfer.Transfer(wiiLoadingScreenRect, "wiiLoadingScreenRect");
    transfer.Transfer(m_SupportedAspectRatios, "m_SupportedAspectRatios");
    transfer.Transfer(iPhoneBundleIdentifier, "iPhoneBundleIdentifier");
    // Mapped on reading only, so that writing never changes the object and a write-read round
    // trip gives the same bytes again.
    if constexpr (TransferFunction::IsReading())
        targetResolution = RemapTargetResolution(targetResolution);
}

// Transfer is a template defined only in this source file, so its instantiations have to come from
// here, after the definition.
TARNE_IMPLEMENT_TRANSFERS(PlayerSettings)

void PlayerSettings::AwakeFromLoad(int awakeMode)
{
    // The colour space is chosen once. Settings that awake later with a different
    // m_ActiveColorSpace leave the one already in use alone.
    Super::AwakeFromLoad(awakeMode);
    if (GetActiveColorSpace() == kUninitializedColorSpace)
        SetActiveColorSpace(GetDesiredColorSpace());
}

void PlayerSettings::CheckConsistency()
{
    Super::CheckConsistency();
    // Out-of-range values go to the nearest end: a stored rendering path of 5 becomes 2 and -1
    // becomes 0.
    m_RenderingPath = std::clamp(m_RenderingPath, 0, 2);
    m_ActiveColorSpace = std::clamp(m_ActiveColorSpace, 0, 1);
}

bool PlayerSettings::IsOrientationAllowed(int which) const
{
    // Answers from the four stored flags alone; neither useOSAutorotation nor
    // defaultScreenOrientation has a say here.
    switch (which)
    {
    case kPortrait:
        return allowedAutorotateToPortrait;
    case kPortraitUpsideDown:
        return allowedAutorotateToPortraitUpsideDown;
    case kLandscapeRight:
        return allowedAutorotateToLandscapeRight;
    case kLandscapeLeft:
        return allowedAutorotateToLandscapeLeft;
    default:
        ErrorAtLine("orientation out of range", 177, GetInstanceID());
        return false;
    }
}

int PlayerSettings::GetDesiredColorSpace() const
{
    // The fallback is not written back to the field: with m_ActiveColorSpace at 1 on a platform
    // without linear support the answer is gamma, while the stored choice survives another write.
    return s_PlatformSupportsLinearRendering ? m_ActiveColorSpace : kGammaColorSpace;
}

PlayerSettings* GetPlayerSettings()
{
    // Looked up on every call, so no pointer cached here can outlive the settings object.
    return dynamic_pptr_cast<PlayerSettings>(GetManagerContext().FindManager(ManagerContext::kPlayerSettings));
}

PlayerSettings* FindPlayerSettings()
{
    return GetPlayerSettings();
}
} // namespace Tarne
