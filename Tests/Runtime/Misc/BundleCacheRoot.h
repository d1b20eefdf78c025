#pragma once
// Points the asset bundle cache at a fresh temporary root for one test: the manager is built
// again under it on first use and forgotten when the test ends.

#include "Runtime/Misc/BundleCache.h"
#include "Runtime/Utilities/PlatformServices.h"
#include "Tests/Support/TemporaryFolder.h"

#include <string>

namespace Tarne::TestSupport
{
class BundleCacheRoot
{
public:
    BundleCacheRoot()
    {
        PlatformFolders folders;
        folders.userLibrary = m_Root.Path();
        SetPlatformFolders(folders);
        ResetBundleCacheManagerForTests();
    }
    ~BundleCacheRoot()
    {
        ResetBundleCacheManagerForTests();
        SetPlatformFolders({});
    }
    BundleCacheRoot(const BundleCacheRoot&) = delete;
    BundleCacheRoot& operator=(const BundleCacheRoot&) = delete;

    const std::string& Path() const { return m_Root.Path(); }
    std::string operator/(const std::string& name) const { return m_Root / name; }
    // The folder of a committed entry in the default cache.
    std::string EntryFolder(const std::string& url, int version) const
    {
        return m_Root / ("TarneCache/Shared/" + GetBundleCacheManager().GetCurrentCache().GetEntryName(url, version));
    }

private:
    TemporaryFolder m_Root;
};
} // namespace Tarne::TestSupport
