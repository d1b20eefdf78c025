/*
 * Checks the capability record as it stands before a device fills it in, and the two helpers that
 * derive a driver version and a video memory estimate. The helpers are called with literal input,
 * so no GL context is needed.
 */
#include "Runtime/GfxDevice/GfxDeviceCaps.h"

#include <gtest/gtest.h>

namespace Tarne
{
namespace
{
TEST(DeviceCaps, DefaultsBeforeAnyDeviceAreTheDeviceFreeOnes)
{
    const DeviceCaps caps;
    EXPECT_EQ(5, caps.shaderCaps);
    EXPECT_FLOAT_EQ(16.0f, caps.videoMemoryMB);
    EXPECT_EQ(64, caps.maxCubeMapSize);
    EXPECT_EQ(128, caps.maxRenderTextureSize);
    EXPECT_TRUE(caps.rendererString.empty() && caps.vendorString.empty() && caps.versionString.empty() &&
                caps.fixedVersionString.empty() && caps.driverVersionString.empty());
    // Uncompressed formats are taken until a device says otherwise; compressed ones are not.
    EXPECT_TRUE(caps.SupportsTextureFormat(4));
    EXPECT_TRUE(caps.SupportsTextureFormat(6));
    EXPECT_FALSE(caps.SupportsTextureFormat(10));
    EXPECT_FALSE(caps.SupportsTextureFormat(-1));
    // The count is one past the last format, so together with -1 both edges of the range are
    // covered.
    EXPECT_FALSE(caps.SupportsTextureFormat(kDeviceCapsTextureFormatCount));
    EXPECT_FALSE(caps.SupportsRenderTextureFormat(kDeviceCapsRenderTextureFormatCount));
}

TEST(DeviceCaps, DriverVersionIsTheTextAfterOpenGLESAndTheVersionNumber)
{
    const struct
    {
        const char* version;
        const char* driver;
    } cases[] = {
        {"OpenGL ES 3.2 Mesa 22.3.6", "Mesa 22.3.6"},
        {"OpenGL ES-CM 1.1 APPLE-1.2", "APPLE-1.2"},
        {"OpenGL ES 2.0 IMGSGX543-63.14.2", "IMGSGX543-63.14.2"},
        {"OpenGL ES 2.0", "n/a"},  // nothing after the number
        {"OpenGL ES 2.0 ", ""},    // a blank follows, then nothing
        {"OpenGL ES x.0 Mesa", "n/a"},
        {"OpenGL 4.6 Mesa", "n/a"},
        {"WebGL 1.0 (OpenGL ES 2.0)", "n/a"},
        {"<unknown>", "n/a"},
        {"", "n/a"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.driver, DriverVersionFromVersionString(c.version)) << c.version;
}

TEST(DeviceCaps, VideoMemoryIsAQuarterOfPhysicalMemoryRoundedUpToAPowerOfTwo)
{
    EXPECT_FLOAT_EQ(128.0f, VideoMemoryEstimateMB(512));
    // 513 / 4 is 128.25, just past a power of two, so it goes up to 256, while 512 / 4 is exactly
    // 128 and stays.
    EXPECT_FLOAT_EQ(256.0f, VideoMemoryEstimateMB(513));
    EXPECT_FLOAT_EQ(1024.0f, VideoMemoryEstimateMB(3000));
    // Zero and negative sizes give a quarter of 1 MB, so the estimate stays positive.
    EXPECT_FLOAT_EQ(0.25f, VideoMemoryEstimateMB(0));
    EXPECT_FLOAT_EQ(0.25f, VideoMemoryEstimateMB(-4));
}
} // namespace
} // namespace Tarne
