/*
 * Lends render textures and keeps returned ones on a free list until they are lent again or grow
 * too old. GetTempBuffer moves a matching texture from the free list to the sorted lent array, or
 * creates one; ReleaseTempBuffer moves it back, stamped with the current frame; Update counts
 * frames and destroys old entries. Both lists hold instance ids rather than pointers, so a texture
 * destroyed elsewhere fails to resolve instead of leaving a dangling pointer.
 */
#include "Runtime/Textures/TempRenderTexturePool.h"

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Misc/EngineServices.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Utilities/ColorSpace.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/MemoryPool.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <memory>

namespace Tarne
{
// Singly linked: lending walks from the oldest entry and unlinks behind it, returning appends.
struct TempRenderTexturePool::Entry
{
    // On a 64-bit build the pointer and two four-byte integers fill the 16 bytes of a pool
    // element; one more field would break the static_assert in ReleaseTempBuffer.
    Entry* next;
    // Value of m_Frame at the release, from which Update works out the age.
    int32_t releaseFrame;
    int32_t instanceID;
};

namespace
{
constexpr int kHideFlagsDontSave = 4;
constexpr int kPoolAwakeMode = 4;

std::unique_ptr<TempRenderTexturePool> s_Pool;

MemoryPool& EntryPool()
{
    return *GetSharedMemoryPool(16);
}

// Loaded objects only: a pooled texture is never persistent, and one destroyed by a wholesale
// clean-up must not be looked for elsewhere.
RenderTexture* Resolve(int instanceID)
{
    return dynamic_pptr_cast<RenderTexture>(Object::FindLoadedObject(instanceID));
}

void Destroy(int instanceID)
{
    if (RenderTexture* texture = Resolve(instanceID))
        Object::DestroyAndUnregister(texture);
}

// Halves round up towards positive infinity: 2.5 gives 3 and -2.5 gives -2.
int RoundToNearest(float value)
{
    return static_cast<int>(std::floor(value + 0.5f));
}
} // namespace

TempRenderTexturePool::~TempRenderTexturePool()
{
    ReleaseAll();
}

// Walks the whole list. Entries whose texture was destroyed elsewhere still count until they age
// out.
size_t TempRenderTexturePool::GetFreeCount() const
{
    size_t count = 0;
    for (const Entry* entry = m_FirstFree; entry != nullptr; entry = entry->next)
        ++count;
    return count;
}

void TempRenderTexturePool::AddTaken(int instanceID)
{
    // Inserting at the lower bound keeps the array sorted, which the binary search in RemoveTaken
    // depends on.
    m_Taken.insert(std::lower_bound(m_Taken.begin(), m_Taken.end(), instanceID), instanceID);
}

bool TempRenderTexturePool::RemoveTaken(int instanceID)
{
    const auto found = std::lower_bound(m_Taken.begin(), m_Taken.end(), instanceID);
    if (found == m_Taken.end() || *found != instanceID)
        return false;
    m_Taken.erase(found);
    return true;
}

// previous must be the entry directly before this one, or null for the head. Removing the only
// entry leaves both ends null. The entry's memory is given back here, so callers read what they
// need from it first.
void TempRenderTexturePool::RemoveEntry(Entry* previous, Entry* entry)
{
    (previous != nullptr ? previous->next : m_FirstFree) = entry->next;
    if (m_LastFree == entry)
        m_LastFree = previous;
    EntryPool().Deallocate(entry);
}

RenderTexture* TempRenderTexturePool::GetTempBuffer(int width, int height, int depthFormat, int colorFormat,
                                                    uint32_t requestFlags, int sRGBMode)
{
    GfxDevice& device = GetPlayerGfxDevice();
    // The two default formats are replaced before the search, because free textures are compared
    // by the actual format they were created with.
    if (colorFormat == kRTFormatDefault)
        colorFormat = device.GetDefaultRTFormat();
    else if (colorFormat == kRTFormatDefaultHDR)
        colorFormat = device.GetDefaultHDRRTFormat();
    const bool linear = GetActiveColorSpace() == kLinearColorSpace;
    const bool wantsSRGB = sRGBMode == kSRGBOn || (sRGBMode == kSRGBDefault && linear);
    // The device's default HDR format is never marked sRGB, not even for kSRGBOn.
    const bool sRGB = wantsSRGB && colorFormat != device.GetDefaultHDRRTFormat();
    const bool cubeMap = (requestFlags & kRequestCubeMap) != 0;

    if (width < 1 || height < 1)
    {
        if (cubeMap)
            return nullptr;
        CurrentCameraState camera;
        if (!GetEngineServices().rendering->GetCurrentCamera(camera))
            return nullptr;
        // A camera rectangle 1279.6 pixels wide gives a width of 1280.
        if (width == -1)
            width = RoundToNearest(camera.pixelRect.width);
        if (height == -1)
            height = RoundToNearest(camera.pixelRect.height);
    }
    const int dimension = cubeMap ? kTexDimCUBE : kTexDim2D;
    // Cube faces must be square with a power-of-two side: 256 x 256 passes, while 256 x 128 and
    // 300 x 300 return null.
    if (cubeMap && (width <= 0 || !std::has_single_bit(static_cast<unsigned>(width)) || width != height))
        return nullptr;
    const int depthSurfaceFlag = (requestFlags & kRequestDepthSurfaceFlag) != 0 ? 1 : 0;
    const bool discard = (requestFlags & kRequestDiscardContents) != 0;

    Entry* previous = nullptr;
    for (Entry* entry = m_FirstFree; entry != nullptr; previous = entry, entry = entry->next)
    {
        // The search starts at the oldest release, so of several matches the one free longest is
        // lent. The discard request is not compared; it is set on the texture found.
        RenderTexture* texture = Resolve(entry->instanceID);
        if (texture == nullptr || texture->GetDepthFormat() != depthFormat || texture->GetColorFormat() != colorFormat ||
            texture->GetDimension() != dimension || texture->GetSRGB() != sRGB ||
            texture->GetDepthSurfaceFlag() != depthSurfaceFlag || texture->GetWidth() != width ||
            texture->GetHeight() != height)
            continue;
        RemoveEntry(previous, entry);
        AddTaken(texture->GetInstanceID());
        // The stored sampling settings are still those of the last borrower, so they return to the
        // defaults with clamped wrapping.
        texture->GetSettings().Reset();
        texture->GetSettings().m_WrapMode = kTexWrapClamp;
        texture->SetDiscardFlag(discard);
        if (discard)
            texture->DiscardContents();
        return texture;
    }

    ++m_CreatedCount;
    RenderTexture* texture = CreateObject<RenderTexture>();
    texture->Reset();
    texture->SetHideFlags(kHideFlagsDontSave);
    char name[32];
    std::snprintf(name, sizeof(name), "TempBuffer %d", m_CreatedCount);
    texture->SetName(name);
    // These values must be set while the texture has no surfaces, since the setters refuse them
    // afterwards. AwakeFromLoad comes last because it clamps what they stored.
    texture->SetWidth(width);
    texture->SetHeight(height);
    texture->SetColorFormat(colorFormat);
    texture->SetDepthFormat(depthFormat);
    texture->SetDimension(dimension);
    texture->SetSRGBReadWrite(sRGB);
    texture->SetDepthSurfaceFlag(depthSurfaceFlag);
    texture->AwakeFromLoad(kPoolAwakeMode);
    AddTaken(texture->GetInstanceID());
    return texture;
}

void TempRenderTexturePool::ReleaseTempBuffer(RenderTexture* texture)
{
    if (texture == nullptr)
        return;
    const int instanceID = texture->GetInstanceID();
    // Removing the id first also catches a second release of the same texture: the id is no longer
    // lent, so the texture cannot enter the free list twice.
    if (!RemoveTaken(instanceID))
    {
        ErrorAtLine("Attempting to release RenderTexture that were not gotten as a temp buffer", __LINE__, instanceID);
        return;
    }
    static_assert(sizeof(Entry) == 16, "entries are elements of the shared 16-byte pool");
    auto* entry = static_cast<Entry*>(EntryPool().Allocate());
    if (entry == nullptr)
    {
        // No entry to keep it free in: it goes now instead of after the frames.
        Object::DestroyAndUnregister(texture);
        return;
    }
    *entry = Entry{nullptr, m_Frame, instanceID};
    (m_LastFree != nullptr ? m_LastFree->next : m_FirstFree) = entry;
    m_LastFree = entry;
}

void TempRenderTexturePool::Update()
{
    ++m_Frame;
    Entry* previous = nullptr;
    for (Entry* entry = m_FirstFree; entry != nullptr;)
    {
        Entry* next = entry->next;
        // A texture released at frame 10 survives frame 25 with age 15 and is destroyed at frame
        // 26 with age 16. A negative age, from a release stamp ahead of the counter, also counts
        // as too old.
        const int age = m_Frame - entry->releaseFrame;
        if (age > kMaxFreeFrames || age < 0)
        {
            // The id is copied out because RemoveEntry frees the entry before the texture is
            // destroyed.
            const int instanceID = entry->instanceID;
            RemoveEntry(previous, entry);
            Destroy(instanceID);
        }
        else
        {
            // Only a kept entry becomes previous; after a removal the one before it stays the
            // predecessor.
            previous = entry;
        }
        entry = next;
    }
}

void TempRenderTexturePool::ReleaseAll()
{
    // Destroying can run code that reaches the pool: work on detached lists.
    std::vector<int> taken;
    taken.swap(m_Taken);
    for (int instanceID : taken)
        Destroy(instanceID);
    // The head is read afresh on each pass, so entries added while a texture is being destroyed
    // are drained too.
    while (m_FirstFree != nullptr)
    {
        const int instanceID = m_FirstFree->instanceID;
        RemoveEntry(nullptr, m_FirstFree);
        Destroy(instanceID);
    }
}

TempRenderTexturePool* GetTempRenderTexturePool()
{
    return s_Pool.get();
}

void CreateTempRenderTexturePool()
{
    if (s_Pool == nullptr)
        s_Pool = std::make_unique<TempRenderTexturePool>();
}

void DestroyTempRenderTexturePool()
{
    // The pointer becomes null before the pool's destructor runs, so code reached while textures
    // are destroyed already gets null from GetTempRenderTexturePool.
    s_Pool.reset();
}
} // namespace Tarne
