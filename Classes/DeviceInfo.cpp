/*
 * Answers questions about the machine and user from the environment, the kernel and the host,
 * keeping slow or stable answers in one process-wide cache. The SystemInfo getters fill the cache
 * on first use and build on each other: the screen density needs the generation, which needs the
 * machine name, which prefers the device profile. The profile must therefore be set before those
 * queries. Folder paths are recomputed from the environment at each call and handed to the
 * platform layer by InitializeDeviceFolders, whose values the path getters then read back. The
 * installation identifier is the one value here that is stored on disk.
 */
#include "Classes/DeviceInfo.h"

#include "Classes/AtomicFile.h"
#include "Classes/Host/Host.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/StringUtility.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <ifaddrs.h>
#include <net/if.h>
#include <optional>
#include <pwd.h>
#include <sys/random.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace Tarne
{
namespace
{
// An empty string, an empty optional or a memory size of 0 means "not computed yet", so a query
// that failed to get a value is tried again at the next call.
struct DeviceInfoCache
{
    DeviceProfile profile;
    std::string machineName;
    std::string deviceName;
    std::string systemName;
    std::string systemVersion;
    std::string deviceIdentifier;
    bool deviceIdentifierRefused = false; // reported once: the file exists but cannot be read
    // Optional, because every int the table yields is a real answer: 0 is the value for "af", and
    // unknown is 40.
    std::optional<int> language;
    // Optional, because 0 is the valid result for a machine name outside the known families, as on
    // an ordinary PC.
    std::optional<int> generation;
    int physicalMemoryMB = 0;
    bool idleTimerEnabled = true;
};

// Built on first use, so callers that run during static initialisation still find a constructed
// cache.
DeviceInfoCache& Cache()
{
    static DeviceInfoCache cache;
    return cache;
}

// An unset variable and one set to the empty string look the same to callers; both give an empty
// string.
std::string Environment(const char* name)
{
    const char* value = getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

// HOME wins over the password database, so a run can be redirected by its environment. The result
// is empty when neither source knows a folder, and callers must handle that.
std::string HomeFolder()
{
    std::string home = Environment("HOME");
    if (!home.empty())
        return home;
    if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_dir != nullptr)
        return pw->pw_dir;
    return std::string();
}

// An XDG base directory: the variable when it holds an absolute path, else HOME + fallback.
std::string BaseFolder(const char* variable, const char* fallback)
{
    const std::string value = Environment(variable);
    if (!value.empty() && value[0] == '/')
        return value;
    // Reached for relative values too. Without a home folder the result is empty rather than a
    // path starting at the root, such as "/.cache".
    const std::string home = HomeFolder();
    return home.empty() ? std::string() : home + "/" + fallback;
}

// On failure all fields are zeroed, so they read as empty strings.
utsname Uname()
{
    utsname u{};
    if (uname(&u) != 0)
        memset(&u, 0, sizeof(u));
    return u;
}

bool StartsWith(const std::string& text, const char* prefix)
{
    return text.compare(0, strlen(prefix), prefix) == 0;
}

// Reads "a.b.c" as numbers; missing parts count as 0, a non-digit ends the version.
std::vector<long> VersionParts(const std::string& text)
{
    std::vector<long> parts;
    size_t i = 0;
    while (i < text.size() && isdigit(static_cast<unsigned char>(text[i])))
    {
        long value = 0;
        while (i < text.size() && isdigit(static_cast<unsigned char>(text[i])))
        {
            // Stops growing once the value has nine digits, so long digit runs cannot overflow:
            // "12345678901" reads as 123456789 and the remaining digits are skipped.
            if (value < 100000000)
                value = value * 10 + (text[i] - '0');
            ++i;
        }
        parts.push_back(value);
        // Only a dot continues the version. A kernel release such as "6.1.0-18-amd64" gives 6, 1,
        // 0 and ends at the dash.
        if (i < text.size() && text[i] == '.')
            ++i;
        else
            break;
    }
    return parts;
}

// Sixteen random bytes printed as two digits each give the 32 characters IsIdentifierText expects.
// An empty result means the kernel gave no random bytes, and no identifier may be made from a
// partly filled buffer.
std::string MakeRandomIdentifier()
{
    unsigned char bytes[16];
    size_t got = 0;
    // getrandom may return fewer bytes than asked, so each round requests only the remainder.
    while (got < sizeof(bytes))
    {
        const ssize_t n = getrandom(bytes + got, sizeof(bytes) - got, 0);
        if (n <= 0)
            return std::string();
        got += static_cast<size_t>(n);
    }
    std::string text;
    for (unsigned char b : bytes)
        text += Format("%02x", b);
    return text;
}

// Accepts exactly the form MakeRandomIdentifier writes. Upper-case digits are refused, so a file
// edited that way counts as damaged and gets replaced.
bool IsIdentifierText(const std::string& text)
{
    if (text.size() != 32)
        return false;
    for (char c : text)
        if (!isxdigit(static_cast<unsigned char>(c)) || isupper(static_cast<unsigned char>(c)))
            return false;
    return true;
}
} // namespace

void SetDeviceProfile(const DeviceProfile& profile)
{
    Cache().profile = profile;
}

// The profile survives, since it is a setting rather than a cached answer. The idle timer flag
// lives in the same struct and goes back to enabled.
void ResetDeviceInfoCacheForTests()
{
    const DeviceProfile profile = Cache().profile;
    Cache() = DeviceInfoCache();
    Cache().profile = profile;
}

DeviceFolders ComputeDeviceFolders()
{
    DeviceFolders folders;
    const std::string dataHome = BaseFolder("XDG_DATA_HOME", ".local/share");
    const std::string cacheHome = BaseFolder("XDG_CACHE_HOME", ".cache");
    // The data and cache roots are resolved separately, so either group may stay empty while the
    // other is filled. An empty path means there is no such folder.
    if (!dataHome.empty())
    {
        folders.data = dataHome + "/tarne";
        folders.documents = folders.data + "/Documents";
        folders.library = folders.data + "/Library";
        folders.preferencesFile = folders.library + "/Preferences/PlayerPrefs";
        folders.deviceIdentifierFile = folders.library + "/Preferences/DeviceIdentifier";
    }
    if (!cacheHome.empty())
        folders.caches = cacheHome + "/tarne";
    return folders;
}

void InitializeDeviceFolders(const std::string& bundlePath)
{
    const DeviceFolders folders = ComputeDeviceFolders();
    PlatformFolders platform;
    // The roots are absolute: a relative one would make Application.dataPath, and every file URL
    // built from it, depend on the working folder.
    std::error_code error;
    std::string contents = std::filesystem::absolute(bundlePath, error).lexically_normal().string();
    // Normalising keeps a trailing slash, which would double up when a file name is appended:
    // "/opt/game/" becomes "/opt/game". The size test leaves the root folder "/" intact.
    while (contents.size() > 1 && contents.back() == '/')
        contents.pop_back();
    // When the working folder cannot be determined, the absolute path comes back empty, so the
    // path as given is used instead.
    platform.appContents = error ? bundlePath : contents;
    platform.documents = folders.documents;
    platform.caches = folders.caches;
    platform.userLibrary = folders.library;
    SetPlatformFolders(platform);
}

std::string GetBundlePath()
{
    return GetAppContentsPath();
}

std::string GetDocumentsPath()
{
    return GetDocumentsFolder();
}

std::string GetLibraryPath()
{
    return GetUserLibraryFolder();
}

std::string GetCachesPath()
{
    return GetCachesFolder();
}

// Only the first two characters count, so "de_DE.UTF-8" and "DE" both give 15. Codes with two
// spellings appear twice with one value, such as "he" and "iw". A longer name that shares its
// first two letters with an entry matches it as well.
int SystemLanguageFromCode(const std::string& code)
{
    static const struct
    {
        const char* code;
        int value;
    } kLanguages[] = {
        {"af", 0},  {"ar", 1},  {"eu", 2},  {"be", 3},  {"bg", 4},  {"ca", 5},  {"zh", 6},  {"hr", 31}, {"cs", 7},
        {"da", 8},  {"nl", 9},  {"en", 10}, {"et", 11}, {"fo", 12}, {"fi", 13}, {"fr", 14}, {"de", 15}, {"el", 16},
        {"he", 17}, {"iw", 17}, {"hu", 18}, {"is", 19}, {"id", 20}, {"in", 20}, {"it", 21}, {"ja", 22}, {"ko", 23},
        {"lv", 24}, {"lt", 25}, {"no", 26}, {"pl", 27}, {"pt", 28}, {"ro", 29}, {"ru", 30}, {"sr", 31}, {"sk", 32},
        {"sl", 33}, {"es", 34}, {"sv", 35}, {"th", 36}, {"tr", 37}, {"uk", 38}, {"vi", 39},
    };
    // Covers an empty setting and the locale "C", both of which are too short to name a language.
    if (code.size() < 2)
        return kSystemLanguageUnknown;
    const char first = static_cast<char>(tolower(static_cast<unsigned char>(code[0])));
    const char second = static_cast<char>(tolower(static_cast<unsigned char>(code[1])));
    for (const auto& language : kLanguages)
        if (language.code[0] == first && language.code[1] == second)
            return language.value;
    return kSystemLanguageUnknown;
}

int GetSystemLanguage()
{
    DeviceInfoCache& cache = Cache();
    if (cache.language)
        return *cache.language;
    std::string setting;
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
    {
        setting = Environment(variable);
        if (!setting.empty())
            break;
    }
    // LANGUAGE is a list in order of preference; the first entry counts.
    setting = setting.substr(0, setting.find(':'));
    // Unknown is cached like any other answer, so later changes to the environment have no effect.
    // With LANGUAGE set to "fr:en", only "fr" reaches the table and the result is 14.
    cache.language = SystemLanguageFromCode(setting);
    return *cache.language;
}

void SetNoBackupAttribute(const std::string& path)
{
    // Linux keeps unprivileged attributes in the "user." namespace. Not checked: a file system
    // without attributes simply backs the file up.
    const unsigned char value = 1;
    setxattr(path.c_str(), "user.com.apple.MobileBackup", &value, 1, 0);
}

int GetInternetReachability()
{
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return 0;
    int result = 0;
    for (const ifaddrs* a = list; a != nullptr; a = a->ifa_next)
    {
        // An interface without an address has a null ifa_addr, which must be ruled out before its
        // family is read. Other address families, such as the link-layer entries Linux lists, do
        // not count.
        if (a->ifa_addr == nullptr || (a->ifa_flags & IFF_UP) == 0 || (a->ifa_flags & IFF_LOOPBACK) != 0)
            continue;
        if (a->ifa_addr->sa_family == AF_INET || a->ifa_addr->sa_family == AF_INET6)
        {
            result = 2;
            // Leaves the loop rather than the function, because the list must still be freed
            // below.
            break;
        }
    }
    freeifaddrs(list);
    return result;
}

int CompareVersionsNumeric(const std::string& a, const std::string& b)
{
    const std::vector<long> pa = VersionParts(a);
    const std::vector<long> pb = VersionParts(b);
    // Runs to the longer of the two, with 0 for missing parts: "10" equals "10.0", while "10.0.1"
    // is greater than "10".
    for (size_t i = 0; i < pa.size() || i < pb.size(); ++i)
    {
        const long x = i < pa.size() ? pa[i] : 0;
        const long y = i < pb.size() ? pb[i] : 0;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

// The range is half open: lowest is included and limit is not. The version compared is the
// kernel's release, not that of a distribution.
bool IsSystemVersionInRange(const std::string& lowest, const std::string& limit)
{
    const std::string version = SystemInfo::GetSystemVersion();
    return CompareVersionsNumeric(version, lowest) >= 0 && CompareVersionsNumeric(version, limit) < 0;
}

// Pure, so the rule can be checked without a device: an iPad of generation 12 at scale 2 gives 130
// * 2 = 260, and one of generation 15 gives 334. Any other name starts from 160.
float ScreenDPIFor(const std::string& machineName, int generation, float scale)
{
    float dpi = 160.0f;
    if (StartsWith(machineName, "iPad"))
        dpi = generation == 15 ? 167.0f : 130.0f;
    return dpi * scale;
}

// Takes the scale of the first screen the host lists, or 1 without a host or screens. It is read
// afresh each time, so a scale change shows up although the name and generation are cached.
float GetScreenDPI()
{
    float scale = 1.0f;
    if (Host* host = Host::Current())
    {
        const std::vector<HostScreen> screens = host->Screens();
        if (!screens.empty())
            scale = screens.front().scale;
    }
    return ScreenDPIFor(SystemInfo::GetMachineName(), SystemInfo::GetDeviceGeneration(), scale);
}

bool IsIdleTimerEnabled()
{
    return Cache().idleTimerEnabled;
}

void SetIdleTimerEnabled(bool enabled)
{
    Cache().idleTimerEnabled = enabled;
}

void Vibrate()
{
    // A desktop has nothing to vibrate.
}

void OpenURL(const char* url)
{
    if (url == nullptr)
        return;
    if (Host* host = Host::Current())
        host->OpenURL(url);
}

std::string SystemInfo::GetMachineName()
{
    DeviceInfoCache& cache = Cache();
    if (cache.machineName.empty())
        cache.machineName = !cache.profile.machineName.empty() ? cache.profile.machineName : std::string(Uname().machine);
    return cache.machineName;
}

// Exact names and narrower prefixes come first; the bare family prefixes at the end catch models
// the table does not know. Moving them up would hide the specific entries.
int SystemInfo::DeviceGenerationFromMachineName(const std::string& name)
{
    // The minor model number: "iPad2,5" gives 5. Without a comma it is 0.
    const auto numberAfterComma = [&name]() {
        const size_t comma = name.find(',');
        return comma == std::string::npos ? 0 : atoi(name.c_str() + comma + 1);
    };
    if (name == "iPhone1,1")
        return 1;
    if (name == "iPhone1,2")
        return 2;
    if (name == "iPhone2,1")
        return 3;
    if (StartsWith(name, "iPhone3,"))
        return 8;
    if (StartsWith(name, "iPhone4,"))
        return 11;
    if (StartsWith(name, "iPhone5,"))
        return 13;
    if (name == "iPod1,1")
        return 4;
    if (name == "iPod2,1")
        return 5;
    if (name == "iPod3,1")
        return 6;
    if (name == "iPod4,1")
        return 9;
    if (StartsWith(name, "iPod5,"))
        return 14;
    if (name == "iPad1,1")
        return 7;
    // One major number spans two generations: "iPad2,4" gives 10 and "iPad2,5" gives 15. The next
    // test splits "iPad3," the same way between 3 and 4.
    if (StartsWith(name, "iPad2,"))
        return numberAfterComma() < 5 ? 10 : 15;
    if (StartsWith(name, "iPad3,"))
        return numberAfterComma() < 4 ? 12 : 16;
    if (StartsWith(name, "iPhone"))
        return 10001;
    if (StartsWith(name, "iPad"))
        return 10002;
    if (StartsWith(name, "iPod"))
        return 10003;
    return 0;
}

int SystemInfo::GetDeviceGeneration()
{
    DeviceInfoCache& cache = Cache();
    if (!cache.generation)
        cache.generation = DeviceGenerationFromMachineName(GetMachineName());
    return *cache.generation;
}

std::string SystemInfo::GetDeviceName()
{
    DeviceInfoCache& cache = Cache();
    if (cache.deviceName.empty())
    {
        char name[256] = {};
        // The last byte is held back because a truncated host name need not be terminated; the
        // zeroed array then ends the string.
        if (gethostname(name, sizeof(name) - 1) == 0)
            cache.deviceName = name;
    }
    return cache.deviceName;
}

std::string SystemInfo::GetSystemName()
{
    DeviceInfoCache& cache = Cache();
    if (cache.systemName.empty())
        cache.systemName = Uname().sysname;
    return cache.systemName;
}

std::string SystemInfo::GetSystemVersion()
{
    DeviceInfoCache& cache = Cache();
    if (cache.systemVersion.empty())
        cache.systemVersion = Uname().release;
    return cache.systemVersion;
}

std::string SystemInfo::GetOperatingSystem()
{
    return Format("%s %s", GetSystemName().c_str(), GetSystemVersion().c_str());
}

std::string SystemInfo::GetProcessorType()
{
    const std::string machine = Uname().machine;
    return machine.empty() ? std::string("UNKNOWN") : machine;
}

int SystemInfo::GetPhysicalMemoryMB()
{
    DeviceInfoCache& cache = Cache();
    if (cache.physicalMemoryMB != 0)
        return cache.physicalMemoryMB;
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    // Wide enough for the byte count, which exceeds 32 bits on machines with 4 GB or more.
    long long bytes = 0;
    // sysinfo is only the fallback for when sysconf cannot give both figures. It counts in units
    // of mem_unit bytes, hence the multiplication.
    if (pages > 0 && pageSize > 0)
        bytes = static_cast<long long>(pages) * pageSize;
    else if (struct sysinfo info{}; sysinfo(&info) == 0)
        bytes = static_cast<long long>(info.totalram) * info.mem_unit;
    const long long mb = bytes / (1LL << 20);
    cache.physicalMemoryMB = mb > INT32_MAX ? INT32_MAX : static_cast<int>(mb);
    return cache.physicalMemoryMB;
}

// Reads the stored identifier, or makes one and stores it before giving it out. One that could not
// be written is not returned, since the next run would produce another and the identity would
// change.
std::string SystemInfo::GetDeviceUniqueIdentifier()
{
    DeviceInfoCache& cache = Cache();
    if (!cache.deviceIdentifier.empty())
        return cache.deviceIdentifier;
    const std::string path = ComputeDeviceFolders().deviceIdentifierFile;
    if (path.empty())
        return std::string();
    RemoveStaleTemporaries(path);
    std::string stored;
    std::string error;
    // The 64-byte limit leaves room for 32 digits and a line ending. A larger file cannot be a
    // valid identifier and is replaced like a damaged one.
    switch (ReadSmallFile(path, 64, stored, error))
    {
    case ReadStatus::kRead:
        while (!stored.empty() && (stored.back() == '\n' || stored.back() == '\r'))
            stored.pop_back();
        if (IsIdentifierText(stored))
            return cache.deviceIdentifier = stored;
        break;
    case ReadStatus::kMissing:
    case ReadStatus::kTooLarge: break;
    case ReadStatus::kUnreadable:
        // The installation's identity may still be in there: a stand-in would replace it for good.
        if (!cache.deviceIdentifierRefused)
            ErrorAtLine(Format("Installation identifier %s cannot be read: %s; it is kept and none is given",
                               path.c_str(), error.c_str()),
                        0);
        cache.deviceIdentifierRefused = true;
        return std::string();
    }
    // Missing or damaged: a new installation identity.
    const std::string fresh = MakeRandomIdentifier();
    if (fresh.empty() || !WriteFileAtomically(path, fresh + "\n", error))
        return std::string();
    // Cached only once the write has succeeded; after a failure the cache stays empty and the next
    // call starts over.
    return cache.deviceIdentifier = fresh;
}
} // namespace Tarne
