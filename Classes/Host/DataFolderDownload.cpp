#include "Classes/Host/DataFolderDownload.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace Tarne
{
namespace
{
constexpr const char kScheme[] = "file://";
constexpr size_t kSchemeLength = sizeof(kScheme) - 1;
// Longer paths than the system opens are refused before any of them is looked at.
constexpr size_t kMaxPathLength = 4096;

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// False on a bad escape or a NUL, encoded or not.
bool PercentDecode(const std::string& text, std::string& decoded)
{
    decoded.clear();
    for (size_t i = 0; i < text.size(); ++i)
    {
        char c = text[i];
        if (c == '%')
        {
            if (i + 2 >= text.size())
                return false;
            const int high = HexValue(text[i + 1]);
            const int low = HexValue(text[i + 2]);
            if (high < 0 || low < 0)
                return false;
            c = static_cast<char>(high * 16 + low);
            i += 2;
        }
        if (c == '\0')
            return false;
        decoded.push_back(c);
    }
    return true;
}

// Whether path lies below root: root's components are a proper prefix of path's.
bool IsStrictlyInside(const std::filesystem::path& path, const std::filesystem::path& root)
{
    auto p = path.begin();
    for (auto r = root.begin(); r != root.end(); ++r, ++p)
    {
        // A trailing separator is an empty last component.
        if (r->empty() && std::next(r) == root.end())
            break;
        if (p == path.end() || *p != *r)
            return false;
    }
    return p != path.end() && !p->empty();
}

// Whether every ".." of path follows an existing folder. The system fails such a path at the
// missing part, while dropping "missing/.." by text could lead onto a link that stays unresolved.
bool StepsUpOnlyFromFolders(const std::filesystem::path& path)
{
    std::filesystem::path walked;
    std::error_code error;
    for (const std::filesystem::path& part : path)
    {
        if (part == ".." && !std::filesystem::is_directory(walked, error))
            return false;
        walked /= part;
    }
    return true;
}
} // namespace

bool IsFileURL(const std::string& url)
{
    if (url.size() < kSchemeLength)
        return false;
    for (size_t i = 0; i < kSchemeLength; ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != kScheme[i])
            return false;
    return true;
}

std::string ResolveDataFolderFile(const std::string& url, const std::string& dataFolder)
{
    if (!IsFileURL(url) || dataFolder.empty() || url.size() > kSchemeLength + kMaxPathLength)
        return std::string();
    const size_t pathStart = url.find('/', kSchemeLength);
    if (pathStart == std::string::npos)
        return std::string();
    std::string authority = url.substr(kSchemeLength, pathStart - kSchemeLength);
    std::transform(authority.begin(), authority.end(), authority.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (!authority.empty() && authority != "localhost")
        return std::string();
    const size_t pathEnd = std::min(url.find_first_of("?#", pathStart), url.size());
    std::string decoded;
    if (!PercentDecode(url.substr(pathStart, pathEnd - pathStart), decoded))
        return std::string();

    std::error_code error;
    const std::filesystem::path root = std::filesystem::canonical(dataFolder, error);
    if (error || !StepsUpOnlyFromFolders(decoded))
        return std::string();
    // Resolves the links of the part that exists, then drops "." and ".." of the rest by text: the
    // same path the system would open.
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(decoded, error);
    if (error || !IsStrictlyInside(resolved, root))
        return std::string();
    return resolved.string();
}
} // namespace Tarne
