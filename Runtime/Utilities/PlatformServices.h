#pragma once
// The few services the engine core needs of the host platform: a monotonic clock, the
// processor count and the application's folders. The application shell replaces the folder
// roots at start-up; tests inject a processor count to exercise the 0-, 1- and N-worker paths.

#include <string>

namespace Tarne
{
// Seconds since the first call, from the monotonic clock.
double GetTimeSinceStartup();

namespace SystemInfo
{
// Processors this process may run on (at least 1), or the injected override when one is set.
int GetProcessorCount();
// 0 clears the override.
void SetProcessorCountOverride(int count);
} // namespace SystemInfo

// Folder roots of the application. Each is an absolute path without a trailing slash, or an
// empty text when the platform has none.
struct PlatformFolders
{
    std::string appContents; // the application bundle; the data folder is appContents + "/Data"
    std::string documents;   // per-application documents: persistent data, screenshots
    std::string caches;      // per-application caches: temporary cache folder
    std::string userLibrary; // user-domain Library folder: the asset bundle cache root
};

void SetPlatformFolders(const PlatformFolders& folders);
const PlatformFolders& GetPlatformFolders();

std::string GetAppContentsPath();
std::string GetDocumentsFolder();
std::string GetCachesFolder();
std::string GetUserLibraryFolder();
} // namespace Tarne
