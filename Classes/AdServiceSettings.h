#pragma once
// The advertising networks' credentials come from a settings file of the installation, never
// from the repository, and are never written to a log. The file holds "key = value" lines
// ('#' starts a comment); it is "$TARNE_AD_SETTINGS", else "tarne/ad-services.conf" in the
// user's configuration folder. A missing file leaves every network off. Main thread only.

#include "Classes/Host/HostServices.h"

#include <string>

namespace Tarne
{
// Parses the text; malformed lines and values are refused with a warning that names the key
// and line, never the value. A refused value stays empty.
AdServiceSettings ParseAdServiceSettings(const std::string& text);
// Reads the file at path (at most 64 KiB); empty settings when it is missing or too large.
AdServiceSettings LoadAdServiceSettings(const std::string& path);
std::string DefaultAdServiceSettingsPath();

// The settings the process runs with: loaded once from the default path unless set first.
const AdServiceSettings& GetAdServiceSettings();
void SetAdServiceSettings(const AdServiceSettings& settings);
} // namespace Tarne
