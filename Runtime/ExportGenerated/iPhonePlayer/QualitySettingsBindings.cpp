/*
 * Answers the managed query for the current quality level, looking the settings up afresh on each
 * call.
 */
#include "Runtime/ExportGenerated/iPhonePlayer/QualitySettingsBindings.h"

#include "Runtime/Misc/QualitySettings.h"

namespace Tarne
{
int QualitySettings_CUSTOM_GetQualityLevel()
{
    const QualitySettings* settings = GetQualitySettings();
    return settings != nullptr ? settings->GetCurrentIndex() : 0;
}
} // namespace Tarne
