// Feeds arbitrary URLs to the data folder's file URL resolver of the web transport. A path it
// accepts must lie strictly inside the data folder with every link and dot resolved, whatever
// escapes, dots, separators and links the URL holds.
//
// The first byte picks a prefix (none, the data folder's URL, the same through "localhost", the
// bare scheme), so that the fuzzer starts inside the folder; a link inside leads out of it. With
// TARNE_FUZZ_SEED_DIR set, writes a seed corpus and exits.

#include "Classes/Host/DataFolderDownload.h"
#include "Tests/Fuzz/FuzzerSetup.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

using namespace Tarne;
using FuzzSupport::Check;

namespace
{
namespace fs = std::filesystem;

struct Folders
{
    std::string data; // canonical
};

const Folders& TestFolders()
{
    static const Folders folders = []
    {
        std::string pattern = (fs::temp_directory_path() / "tarne-fuzz-XXXXXX").string();
        Check(mkdtemp(pattern.data()) != nullptr);
        const fs::path root = fs::canonical(pattern);
        fs::create_directories(root / "Data/Bundles");
        std::ofstream(root / "Data/Bundles/a.tarne3d") << "a";
        std::ofstream(root / "secret") << "s";
        std::error_code ignored;
        fs::create_symlink(root / "secret", root / "Data/Bundles/out", ignored);
        fs::create_directory_symlink(root, root / "Data/Up", ignored);
        fs::create_directory_symlink(root / "Data/Bundles", root / "Data/In", ignored);
        static std::string made = root.string();
        std::atexit(
            []
            {
                std::error_code left;
                fs::remove_all(made, left);
            });
        return Folders{(root / "Data").string()};
    }();
    return folders;
}

void WriteSeeds(const std::string& folder)
{
    // '0'-'3' pick the prefixes 0-3.
    const char* const seeds[] = {
        "1/Bundles/a.tarne3d",
        "2/In/../Bundles/./a.tarne3d?x#y",
        "1/Up/secret",
        "1/Bundles/%2e%2e/../secret",
        "3/etc/passwd",
        "1/Bundles/out",
        "0http://127.0.0.1/",
        "1/Bundles/a%20b%00",
        "1//Bundles///a.tarne3d",
        "2/Missing/../In/.",
    };
    int index = 0;
    for (const char* seed : seeds)
        FuzzSupport::WriteSeed(folder, index++, seed);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    TestFolders();
    return FuzzSupport::InitializeFuzzer(&WriteSeeds);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const Folders& folders = TestFolders();
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string url;
    switch (data[0] % 4)
    {
    case 0: url = text; break;
    case 1: url = "file://" + folders.data + text; break;
    case 2: url = "file://localhost" + folders.data + text; break;
    default: url = "file://" + text; break;
    }
    const std::string path = ResolveDataFolderFile(url, folders.data);
    if (path.empty())
        return 0;
    Check(IsFileURL(url));
    Check(path.size() > folders.data.size() + 1 && path.compare(0, folders.data.size() + 1, folders.data + "/") == 0);
    Check(path.find('\0') == std::string::npos);
    for (const fs::path& part : fs::path(path))
        Check(part != "." && part != "..");
    // Every part that exists is no link: the file opened is the one checked.
    std::error_code error;
    for (fs::path prefix = path; prefix.string().size() > folders.data.size(); prefix = prefix.parent_path())
        Check(!fs::is_symlink(prefix, error));
    return 0;
}
