#pragma once
// Device and system information on the desktop: well-known folders from the XDG locations, the
// language from the locale environment, processor and memory figures, names from the kernel and
// the host name. The phone's hardware model is stood in for by a device profile: the model name
// the generation table is read with, configurable so that a run can behave as a given device.
// Values that cannot change while the process runs are computed once and cached. Main thread
// only, except GetTimeSinceStartup (see PlatformServices.h).

#include "Runtime/Utilities/PlatformServices.h"

#include <string>

namespace Tarne
{
// Language values: 0..39 for the known languages, 40 for any other.
constexpr int kSystemLanguageUnknown = 40;

// The stand-in for the hardware model. An empty machine name reads the kernel's machine type.
struct DeviceProfile
{
    std::string machineName;
};
// Takes effect before the first query that caches from it; later calls change nothing cached.
void SetDeviceProfile(const DeviceProfile& profile);

// Where the process keeps its files, from the environment (XDG base directories, HOME).
struct DeviceFolders
{
    std::string data;      // per-application data: Documents/, Library/ and the preferences
    std::string documents;
    std::string library;
    std::string caches;
    std::string preferencesFile;
    std::string deviceIdentifierFile;
};
DeviceFolders ComputeDeviceFolders();
// Computes the folders and hands them, with the application bundle (the folder holding "Data",
// made absolute), to the engine's platform folders.
void InitializeDeviceFolders(const std::string& bundlePath);

std::string GetBundlePath();
std::string GetDocumentsPath();
std::string GetLibraryPath();
std::string GetCachesPath();

// From LANGUAGE, LC_ALL, LC_MESSAGES, LANG (first that is set), first entry; computed once.
int GetSystemLanguage();
// The table: the first two characters of a language code, without regard to case.
int SystemLanguageFromCode(const std::string& code);

// Marks a cache file as not to be backed up (an extended attribute of one byte 1).
void SetNoBackupAttribute(const std::string& path);
inline void ExcludeFromBackup(const std::string& path)
{
    SetNoBackupAttribute(path);
}

// 0 not reachable, 1 through a carrier's data network (never on the desktop), 2 through a
// local network: any interface other than loopback that is up and has an address.
int GetInternetReachability();

// Numeric comparison of version texts ("10.2" > "9.11"): negative, 0 or positive.
int CompareVersionsNumeric(const std::string& a, const std::string& b);
bool IsSystemVersionInRange(const std::string& lowest, const std::string& limit);

// The dots-per-inch rule of the device family, times the screen scale.
float ScreenDPIFor(const std::string& machineName, int generation, float scale);
float GetScreenDPI();

bool IsIdleTimerEnabled();
void SetIdleTimerEnabled(bool enabled);

void Vibrate();
// Hands the URL to the host's desktop opener.
void OpenURL(const char* url);

namespace SystemInfo
{
std::string GetMachineName();
int GetDeviceGeneration();
int DeviceGenerationFromMachineName(const std::string& machineName);
std::string GetDeviceName();
std::string GetSystemName();
std::string GetSystemVersion();
std::string GetOperatingSystem();
std::string GetProcessorType();
int GetPhysicalMemoryMB();
// A random identifier made once per installation and kept beside the preferences: 32
// lower-case hexadecimal digits. Empty when it can be neither read nor stored; retried then.
std::string GetDeviceUniqueIdentifier();
} // namespace SystemInfo

// Forgets every cached value (tests only).
void ResetDeviceInfoCacheForTests();
} // namespace Tarne
