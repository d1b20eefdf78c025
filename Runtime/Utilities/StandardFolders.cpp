/*
 * Builds the shipped-data paths by appending names to the application root, and takes the writable
 * folders from the platform, passing them through EnsureFolder.
 */
#include "Runtime/Utilities/StandardFolders.h"

#include "Runtime/Utilities/FileSystem.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/PlatformServices.h"

namespace Tarne
{
namespace
{
std::string EnsureFolder(const std::string& folder)
{
    // Returned before any directory call, so an empty path never reaches CreateDirectoryRecursive.
    if (folder.empty())
        return folder;
    if (!IsDirectoryCreated(folder) && !CreateDirectoryRecursive(folder))
        return std::string();
    return folder;
}
} // namespace

std::string GetDataFolder()
{
    return AppendPathName(GetAppContentsPath(), "Data");
}

std::string GetStreamingAssetsFolder()
{
    return AppendPathName(GetDataFolder(), "Raw");
}

std::string GetPersistentDataFolder()
{
    return EnsureFolder(GetDocumentsFolder());
}

std::string GetTemporaryCacheFolder()
{
    return EnsureFolder(GetCachesFolder());
}
} // namespace Tarne
