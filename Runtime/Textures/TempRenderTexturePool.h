#pragma once
// The process-wide pool from which cameras, image effects, grab passes and shadows borrow render
// textures for the length of a frame. A request gets a free pooled texture that matches exactly,
// or a new one; textures unused for more than 15 frames are destroyed by the per-frame Update.
// Lending and returning allocate nothing from the general heap once warm: free-list entries come
// from the shared 16-byte memory pool and the lent set is a sorted array. Main thread only.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Tarne
{
class RenderTexture;

class TempRenderTexturePool
{
public:
    // Request flags of GetTempBuffer.
    enum RequestFlags : uint32_t
    {
        kRequestCubeMap = 1u << 0,
        kRequestDiscardContents = 1u << 1, // when a pooled texture is reused
        kRequestDepthSurfaceFlag = 1u << 2,
    };
    // sRGB modes of GetTempBuffer.
    enum SRGBMode
    {
        kSRGBDefault = 0, // sRGB in linear colour space
        kSRGBLinear = 1,
        kSRGBOn = 2,
    };
    // A free texture older than this many frames is destroyed.
    static constexpr int kMaxFreeFrames = 15;

    TempRenderTexturePool() = default;
    ~TempRenderTexturePool();
    TempRenderTexturePool(const TempRenderTexturePool&) = delete;
    TempRenderTexturePool& operator=(const TempRenderTexturePool&) = delete;

    // Width or height -1 is the current camera's pixel size; null for impossible cube sizes and
    // for such a request without a current camera. The surfaces of a new texture are made on
    // first use.
    RenderTexture* GetTempBuffer(int width, int height, int depthFormat, int colorFormat, uint32_t requestFlags,
                                 int sRGBMode);
    // Null is ignored; a texture the pool did not lend is logged and left alone.
    void ReleaseTempBuffer(RenderTexture* texture);
    // Once a frame: advances the frame counter and destroys what stayed free too long.
    void Update();
    // Destroys every lent and free texture.
    void ReleaseAll();

    int GetFrame() const { return m_Frame; }
    int GetCreatedCount() const { return m_CreatedCount; }
    size_t GetFreeCount() const;
    size_t GetLentCount() const { return m_Taken.size(); }

private:
    struct Entry;
    void AddTaken(int instanceID);
    bool RemoveTaken(int instanceID);
    void RemoveEntry(Entry* previous, Entry* entry);

    Entry* m_FirstFree = nullptr; // oldest release first
    Entry* m_LastFree = nullptr;
    std::vector<int> m_Taken; // sorted instance ids
    int m_CreatedCount = 0;
    int m_Frame = 0;
};

// Null before CreateTempRenderTexturePool and after DestroyTempRenderTexturePool.
TempRenderTexturePool* GetTempRenderTexturePool();
void CreateTempRenderTexturePool();
void DestroyTempRenderTexturePool();
} // namespace Tarne
