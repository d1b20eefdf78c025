/*
 * Fills the driver strings and memory estimate of the one process-wide capability record and
 * answers range-checked format queries on it. InitDeviceInfo reads each string through GetGLES and
 * the query overrides, so a GL context must be current by then. Its memory figure comes from the
 * installed platform table, so a replacement table has to be set before that call to count.
 */
#include "Runtime/GfxDevice/GfxDeviceCaps.h"

#include "Runtime/GfxDevice/GLESFunctions.h"
#include "Runtime/GfxDevice/GLQueryOverrides.h"
#include "Runtime/Utilities/Logging.h"

#include <unistd.h>

#include <cctype>
#include <cstdint>

namespace Tarne
{
namespace
{
// Uncompressed texture formats: every device takes them until it says otherwise.
constexpr int kUncompressedTextureFormats[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 13};

int MachinePhysicalMemoryMB()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    // sysconf gives -1 for a value it can't determine; the 0 returned then becomes an estimate of
    // 0.25 MB.
    if (pages <= 0 || pageSize <= 0)
        return 0;
    // Widened before multiplying because long may have 32 bits: 1048576 pages of 4096 bytes are
    // 2^32 bytes, giving 4096 MB.
    return static_cast<int>(static_cast<int64_t>(pages) * pageSize / (1024 * 1024));
}

int NoDeviceGeneration()
{
    return 0;
}

bool NoSystemVersionInRange(const char*, const char*)
{
    return false;
}

constexpr DeviceCapsPlatform kDefaultPlatform = {MachinePhysicalMemoryMB, NoDeviceGeneration,
                                                 NoSystemVersionInRange};
const DeviceCapsPlatform* s_Platform = &kDefaultPlatform;

std::string DriverString(GLenum name)
{
    const GLubyte* driver = GetGLES().GetString(name);
    // The override is consulted even when the driver answers null, and the null test follows it,
    // since a std::string can't be built from null.
    const char* text = OverrideGLString(name, reinterpret_cast<const char*>(driver));
    return text != nullptr ? text : "<unknown>";
}

// Length of the blank-free word at text.
size_t WordLength(const std::string& text, size_t start)
{
    // Needs start <= text.size(), or the subtraction wraps; a blank at start gives length 0.
    const size_t end = text.find(' ', start);
    return (end == std::string::npos ? text.size() : end) - start;
}
} // namespace

DeviceCaps::DeviceCaps()
{
    for (int format : kUncompressedTextureFormats)
        supportsTextureFormat[format] = true;
}

bool DeviceCaps::SupportsTextureFormat(int format) const
{
    return format >= 0 && format < kDeviceCapsTextureFormatCount && supportsTextureFormat[format];
}

bool DeviceCaps::SupportsRenderTextureFormat(int format) const
{
    return format >= 0 && format < kDeviceCapsRenderTextureFormatCount && supportsRenderTextureFormat[format];
}

DeviceCaps& GetDeviceCaps()
{
    // Built on the first call, so code running during static initialisation can already use it.
    static DeviceCaps s_Caps;
    return s_Caps;
}

std::string DriverVersionFromVersionString(const std::string& version)
{
    // Three words, each followed by one blank: "OpenGL", "ES..." ("ES-CM" on 1.1), a number.
    size_t position = 0;
    const char* const prefixes[] = {"OpenGL", "ES"};
    for (const char* prefix : prefixes)
    {
        // Only the word's beginning is compared, but its whole length is skipped: in "OpenGL ES-CM
        // 1.1 X" position goes 0, 7, 13. A word that ends the string fails, as no number can
        // follow.
        const size_t length = WordLength(version, position);
        if (version.compare(position, std::char_traits<char>::length(prefix), prefix) != 0 ||
            position + length >= version.size())
            return "n/a";
        position += length + 1;
    }
    if (position >= version.size() || !std::isdigit(static_cast<unsigned char>(version[position])))
        return "n/a";
    position += WordLength(version, position);
    // Text ending right after the number gives "n/a", while a single trailing blank gives an empty
    // string.
    if (position >= version.size())
        return "n/a";
    return version.substr(position + 1);
}

float VideoMemoryEstimateMB(int physicalMemoryMB)
{
    // Starting at 1 keeps the result above zero: 3000 rounds to 4096 and gives 1024, 0 gives 0.25.
    uint32_t rounded = 1;
    while (rounded < static_cast<uint32_t>(physicalMemoryMB > 0 ? physicalMemoryMB : 0) && rounded < (1u << 31))
        rounded <<= 1;
    return static_cast<float>(rounded) / 4.0f;
}

void DeviceCaps::InitDeviceInfo()
{
    rendererString = DriverString(GL_RENDERER);
    vendorString = DriverString(GL_VENDOR);
    versionString = DriverString(GL_VERSION);
    driverVersionString = DriverVersionFromVersionString(versionString);
    fixedVersionString = versionString;

    ConsolePrintf("Renderer: %s\n", rendererString.c_str());
    ConsolePrintf("Vendor:   %s\n", vendorString.c_str());
    ConsolePrintf("Version:  %s\n", versionString.c_str());
    const char* extensions =
        OverrideGLString(GL_EXTENSIONS, reinterpret_cast<const char*>(GetGLES().GetString(GL_EXTENSIONS)));
    if (extensions != nullptr)
        ConsolePrintLongText(extensions, -1);
    else
        ConsolePrintf("glGetString(GL_EXTENSIONS) - failure");

    videoMemoryMB = VideoMemoryEstimateMB(GetDeviceCapsPlatform().physicalMemoryMB());
}

const DeviceCapsPlatform& GetDeviceCapsPlatform()
{
    return *s_Platform;
}

void SetDeviceCapsPlatform(const DeviceCapsPlatform* platform)
{
    // Only the pointer is kept, so later changes to the caller's table take effect here.
    s_Platform = platform != nullptr ? platform : &kDefaultPlatform;
}
} // namespace Tarne
