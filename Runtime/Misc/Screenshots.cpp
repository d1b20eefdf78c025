/*
 * Carries a screenshot from request to file. RequestScreenshot leaves a path and a factor in
 * statics; CaptureScreenshotNow takes them, fills an RGBA32 image from the screen or from
 * interleaved tiles, and hands it to the store thread, which packs it to RGB24 and calls the
 * installed PNG writer. The job slot s_LastJob is shared without a lock: the main thread touches
 * it only when the store is not running or has been joined. At most one store runs at a time, so a
 * second capture may wait for the first.
 */
#include "Runtime/Misc/Screenshots.h"

#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Misc/EngineServices.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/StringUtility.h"
#include "Runtime/Utilities/Thread.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace Tarne
{
namespace
{
constexpr size_t kRGBA32Bytes = 4;
constexpr size_t kRGB24Bytes = 3;
constexpr int kScreenshotAnisoLevel = 16;

// An RGBA32 image, bottom row first as the device reads it back.
struct ScreenshotImage
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

struct StoreJob
{
    std::string path;
    ScreenshotImage image;
    // A frame-sized buffer is kept for the next capture of the same size: a fresh one costs the
    // main thread more page faults than the read-back itself. Supersampled ones are freed.
    bool keepBuffer = false;
};

// An empty path means that no request is pending; the factor is then 0 too.
std::string s_PendingPath;
int s_PendingSuperSize = 0;
// Atomic because the main thread sets it and the store thread reads it.
std::atomic<ScreenshotPngWriter> s_PngWriter{nullptr};
// The store thread's job while it runs; afterwards the main thread's again.
std::unique_ptr<StoreJob> s_LastJob;

Thread& StoreThread()
{
    static Thread thread;
    thread.SetName("Screenshot store");
    return thread;
}

// In place: every pixel's first three bytes move down to their RGB24 place, which never lies
// after the bytes still to be read. The buffer keeps its size; the first 3 / 4 of it are the image.
void ConvertToRGB24(ScreenshotImage& image)
{
    const size_t count = static_cast<size_t>(image.width) * static_cast<size_t>(image.height);
    uint8_t* p = image.pixels.data();
    for (size_t i = 0; i < count; ++i)
    {
        const uint8_t* src = p + i * kRGBA32Bytes;
        uint8_t* dst = p + i * kRGB24Bytes;
        // Pixel 1 moves from bytes 4..6 to bytes 3..5 and overlaps itself; reading all three
        // values before writing makes the result independent of the order of the stores.
        const uint8_t r = src[0], g = src[1], b = src[2];
        dst[0] = r;
        dst[1] = g;
        dst[2] = b;
    }
}

bool WriteImage(StoreJob& job)
{
    ConvertToRGB24(job.image);
    std::string error;
    const ScreenshotPngWriter writer = s_PngWriter.load();
    if (writer == nullptr)
        error = "no PNG writer is installed";
    else if (writer(job.path, job.image.width, job.image.height, job.image.pixels.data(), error))
        return true;
    ErrorAtLine("Failed to store screen shot", __LINE__);
    LogAtLine(job.path + ": " + error, __LINE__);
    return false;
}

int32_t StoreScreenshot(void* data)
{
    StoreJob& job = *static_cast<StoreJob*>(data);
    const bool written = WriteImage(job);
    // Swapping with an empty vector gives the memory back, where clear would keep the capacity. A
    // factor 2 shot of a 1920x1080 window holds 3840 * 2160 * 4 = 33177600 bytes.
    if (!job.keepBuffer)
        std::vector<uint8_t>().swap(job.image.pixels);
    return written ? 0 : 1;
}

bool AllocateImage(ScreenshotImage& image, int width, int height)
{
    image.width = width;
    image.height = height;
    try
    {
        // For a reused buffer of the same size this changes nothing, because the RGB24 conversion
        // never shrinks the vector.
        image.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * kRGBA32Bytes);
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
    return true;
}

bool CameraExists(const ScreenshotCamera& camera)
{
    return Object::FindLoadedObject(camera.instanceID) != nullptr;
}

bool ReadWindow(int x, int y, int width, int height, uint8_t* rgba32)
{
    return GetEngineServices().rendering->ReadbackScreen(x, y, width, height, rgba32);
}

// One tile's sub-pixel offset on every recorded camera that still exists, then the frame drawn
// again and read back.
bool RenderTile(const std::vector<ScreenshotCamera>& cameras, int m, int row, int column, int x, int y, int w,
                int h, uint8_t* tile)
{
    const EngineServices& services = GetEngineServices();
    for (const ScreenshotCamera& camera : cameras)
    {
        ScreenshotCameraProjection p;
        if (!CameraExists(camera) || !services.rendering->GetCameraProjection(camera.instanceID, p) || p.pixelWidth <= 0.0f ||
            p.pixelHeight <= 0.0f)
            continue;
        // Clip space is 2 units wide, so one pixel is 2 / pixelWidth and the offset runs from -0.5
        // pixel to just below +0.5. With m = 2 and 1000 pixels, column 0 gives -0.5 / 500 = -0.001
        // and column 1 gives 0.
        const float dx = (static_cast<float>(column) / static_cast<float>(m) - 0.5f) / (p.pixelWidth * 0.5f);
        const float dy = (static_cast<float>(row) / static_cast<float>(m) - 0.5f) / (p.pixelHeight * 0.5f);
        // Both branches shift the picture by (-dx, -dy). An orthographic w is 1, so the
        // translation terms do it directly; in perspective the terms at 8 and 9 are multiplied by
        // z and then divided by w = -z, which turns the sign round.
        if (p.orthographic)
        {
            p.projection[12] -= dx;
            p.projection[13] -= dy;
        }
        else
        {
            p.projection[8] += dx;
            p.projection[9] += dy;
        }
        services.rendering->SetCameraProjection(camera.instanceID, p.projection);
    }
    services.rendering->RenderCameras();
    services.gui->Repaint();
    return ReadWindow(x, y, w, h, tile);
}

// Tile pixel (px, py) of tile (row, column) goes to image pixel (px * m + column, py * m + row).
void InterleaveTile(const uint8_t* tile, int w, int h, int m, int row, int column, ScreenshotImage& image)
{
    const size_t imageWidth = static_cast<size_t>(image.width);
    for (int py = 0; py < h; ++py)
    {
        const uint8_t* src = tile + static_cast<size_t>(py) * static_cast<size_t>(w) * kRGBA32Bytes;
        // With m = 2 and w = 100 the image is 200 pixels wide: pixel (3, 5) of the tile at row 1,
        // column 0 lands at (6, 11), byte (11 * 200 + 6) * 4 = 8824.
        uint8_t* dst = image.pixels.data() +
                       ((static_cast<size_t>(py) * m + row) * imageWidth + static_cast<size_t>(column)) * kRGBA32Bytes;
        for (int px = 0; px < w; ++px)
            memcpy(dst + static_cast<size_t>(px) * m * kRGBA32Bytes, src + static_cast<size_t>(px) * kRGBA32Bytes,
                   kRGBA32Bytes);
    }
}

bool CaptureSupersampled(int x, int y, int w, int h, int m, ScreenshotImage& image)
{
    // Both buffers are allocated before any engine state changes, so the early returns have
    // nothing to restore.
    std::vector<uint8_t> tile;
    try
    {
        tile.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * kRGBA32Bytes);
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
    if (!AllocateImage(image, w * m, h * m))
        return false;

    const EngineServices& services = GetEngineServices();
    std::vector<ScreenshotCamera> cameras;
    services.rendering->GetScreenCameras(cameras);
    std::vector<ScreenshotTextureBias> textures;
    services.textures->GetTextureMipBiases(textures);
    // Each tile is drawn at window size, so the usual mip choice would be too coarse for the final
    // image. log2(m) makes up for the denser sampling and the extra -1 goes one level sharper: m =
    // 4 gives -1 - 2 = -3.
    const float biasChange = -1.0f - std::log2(static_cast<float>(m));
    for (const ScreenshotTextureBias& texture : textures)
        if (texture.hasMipMaps)
            services.textures->SetTextureMipBias(texture.instanceID, texture.mipBias + biasChange);
    int anisoMin = 0, anisoMax = 0;
    services.textures->GetAnisoLimits(anisoMin, anisoMax);
    services.textures->SetAnisoLimits(kScreenshotAnisoLevel, kScreenshotAnisoLevel);

    // A failed read-back ends both loops but still runs the restoring code below, which must not
    // be skipped by a return.
    bool read = true;
    for (int row = 0; row < m && read; ++row)
        for (int column = 0; column < m && read; ++column)
        {
            read = RenderTile(cameras, m, row, column, x, y, w, h, tile.data());
            if (read)
                InterleaveTile(tile.data(), w, h, m, row, column, image);
        }

    services.textures->SetAnisoLimits(anisoMin, anisoMax);
    // Writes the recorded bias back instead of subtracting the change, so no rounding error stays
    // behind.
    for (const ScreenshotTextureBias& texture : textures)
        if (texture.hasMipMaps)
            services.textures->SetTextureMipBias(texture.instanceID, texture.mipBias);
    // A script may have destroyed a camera while the tiles rendered.
    for (const ScreenshotCamera& camera : cameras)
        if (CameraExists(camera))
            services.rendering->RestoreCamera(camera);
    return read;
}
} // namespace

void RequestScreenshot(const std::string& path, int superSize)
{
    s_PendingPath = path;
    s_PendingSuperSize = path.empty() ? 0 : std::clamp(superSize, 0, kMaxScreenshotSuperSize);
}

bool IsScreenshotRequested()
{
    return !s_PendingPath.empty();
}

int GetRequestedScreenshotSuperSize()
{
    return s_PendingSuperSize;
}

int LimitScreenshotSuperSize(int superSize, int width, int height)
{
    if (width <= 0 || height <= 0)
        return 0;
    // Tries factors downwards, so the first fit is the largest. For 1920x1080 and 16: 9 and above
    // exceed the side limit, 8 to 6 exceed the byte limit (6 needs 298598400), and 5 fits with
    // 207360000. The casts come before the products so that they are computed in 64 bits.
    for (int m = std::max(superSize, 1); m >= 1; --m)
    {
        const uint64_t side = static_cast<uint64_t>(std::max(width, height)) * static_cast<uint64_t>(m);
        const uint64_t bytes = static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * static_cast<uint64_t>(m) *
                               static_cast<uint64_t>(m) * kRGBA32Bytes;
        if (side <= kMaxScreenshotSide && bytes <= kMaxScreenshotBytes)
            return m;
    }
    return 0;
}

void CaptureScreenshotNow()
{
    if (!IsScreenshotRequested())
        return;
    std::string path;
    // The request is taken out before any work: a failed capture is not retried next frame, and a
    // request a script makes while the tiles render stays pending.
    path.swap(s_PendingPath);
    const int requested = s_PendingSuperSize;
    s_PendingSuperSize = 0;

    const Rectf window = GetEngineServices().rendering->GetWindowRect();
    const int x = static_cast<int>(window.x);
    const int y = static_cast<int>(window.y);
    const int w = static_cast<int>(window.width);
    const int h = static_cast<int>(window.height);
    const int m = LimitScreenshotSuperSize(requested, w, h);
    // Factors 0 and 1 both mean the plain read-back, so only 2 and above can be lowered. With m =
    // 0 nothing is captured and the error below reports it.
    if (requested >= 2 && m < requested && m > 0)
        WarningAtLine(Format("Screen shot super size %d lowered to %d: a %dx%d image would exceed %d pixels a side "
                             "or %d MB",
                             requested, m, w * requested, h * requested, kMaxScreenshotSide,
                             static_cast<int>(kMaxScreenshotBytes >> 20)),
                      __LINE__);

    // The last job's buffer serves again when its store is done and the size is the same; a
    // store still running keeps its own until the wait below.
    Thread& thread = StoreThread();
    std::unique_ptr<StoreJob> job;
    if (m == 1 && !thread.IsRunning() && s_LastJob && s_LastJob->keepBuffer && s_LastJob->image.width == w &&
        s_LastJob->image.height == h)
    {
        thread.WaitForExit(false);
        // s_LastJob is null from here on; if the capture then fails, the kept buffer is freed with
        // the job.
        job = std::move(s_LastJob);
    }
    else
        job = std::make_unique<StoreJob>();
    job->keepBuffer = m == 1;
    bool captured = false;
    if (m >= 2)
        captured = CaptureSupersampled(x, y, w, h, m, job->image);
    else if (m == 1)
        captured = AllocateImage(job->image, w, h) && ReadWindow(x, y, w, h, job->image.pixels.data());
    if (!captured)
    {
        ErrorAtLine("Failed to capture screen shot", __LINE__);
        return;
    }
    // Assigning s_LastJob destroys the previous job, which a running store still uses through its
    // raw pointer, so the join must come first. Waiting only after the capture lets that store
    // overlap with the rendering.
    thread.WaitForExit(false);
    s_LastJob = std::move(job);
    s_LastJob->path = std::move(path);
    thread.Run(&StoreScreenshot, s_LastJob.get());
}

void WaitForScreenshotStore()
{
    // The join must precede the reset for the same reason. The reset also frees the kept buffer,
    // so the next capture allocates a new one.
    StoreThread().WaitForExit(false);
    s_LastJob.reset();
}

void SetScreenshotPngWriter(ScreenshotPngWriter writer)
{
    s_PngWriter.store(writer);
}
} // namespace Tarne
