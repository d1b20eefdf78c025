#pragma once
// The player's folders, built from the platform's folder roots (PlatformServices.h).

#include <string>

namespace Tarne
{
// <application>/Data
std::string GetDataFolder();
// <application>/Data/Raw: files shipped as they are, read by path.
std::string GetStreamingAssetsFolder();
// The platform's documents folder, created when missing; empty when the platform has none or it
// cannot be created.
std::string GetPersistentDataFolder();
// The same for the platform's caches folder.
std::string GetTemporaryCacheFolder();
} // namespace Tarne
