/*
 * Holds one screenshot path until CaptureScreenshot turns the bound framebuffer into a PNG. A new
 * request replaces one still waiting, and an empty path cancels it.
 */
#include "Classes/Screenshot.h"

#include "Classes/DisplayManager.h"
#include "Classes/PngImage.h"
#include "Classes/ShellGraphics.h"
#include "Runtime/Utilities/Logging.h"

#include <cstring>

namespace Tarne
{
namespace
{
std::string s_PendingPath;
}

void RequestScreenshot(const std::string& path)
{
    s_PendingPath = path;
}

bool IsScreenshotPending()
{
    return !s_PendingPath.empty();
}

void CaptureScreenshot()
{
    const std::string path = s_PendingPath;
    // Cleared before anything can fail, so one request gives at most one attempt and a failure is
    // not repeated at the next present.
    s_PendingPath.clear();
    const TarneRenderingSurface* surface = GetMainDisplaySurface();
    if (path.empty() || surface == nullptr)
        return;
    RGBAImage image;
    image.width = static_cast<int>(surface->targetW);
    image.height = static_cast<int>(surface->targetH);
    std::vector<uint8_t> rows(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4);
    std::string error;
    // A surface with a zero side gives no rows, and is reported as a failed read-back without
    // calling the device.
    if (rows.empty() || !GetShellGraphics().readbackScreen(0, 0, image.width, image.height, rows.data()))
        error = path + ": the screen could not be read back";
    else
    {
        // The read-back is bottom row first; the file is top row first.
        const size_t stride = static_cast<size_t>(image.width) * 4;
        // With a height of 4, file row 0 comes from read row 3 and file row 3 from read row 0.
        image.pixels.resize(rows.size());
        for (int y = 0; y < image.height; ++y)
            memcpy(&image.pixels[static_cast<size_t>(y) * stride],
                   &rows[static_cast<size_t>(image.height - 1 - y) * stride], stride);
        if (WritePngFile(path, image, error))
            return;
    }
    ErrorAtLine(error, 0);
}
} // namespace Tarne
