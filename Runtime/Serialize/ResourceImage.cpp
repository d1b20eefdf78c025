#include "Runtime/Serialize/ResourceImage.h"

#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/FileSystem.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <cstring>
#include <limits>

namespace Tarne
{
ResourceImage::ResourceImage(const std::string& path, bool streamed) : m_Path(path)
{
    if (streamed)
        return;
    const int64_t length = GetFileLength(path);
    // Offsets into an image are 32-bit; a longer file cannot be addressed by any field.
    const bool addressable = length >= 0 && length <= std::numeric_limits<int32_t>::max();
    m_Size = addressable ? static_cast<int32_t>(length) : 0;
    m_Data = TryAllocateLabelledBuffer<kMemResource>(static_cast<size_t>(m_Size));
    if (m_Data == nullptr)
    {
        // Out of memory (reported by the memory manager): an empty image, not a streamed one.
        m_Size = 0;
        m_Data = AllocateLabelledBuffer<kMemResource>(1);
    }
    if (!addressable || m_Data == nullptr || !ReadFromFile(path, m_Data.get(), static_cast<size_t>(m_Size)))
    {
        ErrorAtLine("Resource image couldn't be loaded completely", 0);
        // The contents are not valid, but never uninitialised.
        if (m_Data != nullptr)
            std::memset(m_Data.get(), 0, m_Size > 0 ? m_Size : 1);
    }
}

const char* GetResourceImageExtension(int index)
{
    static const char* const kExtensions[kResourceImageCount] = {"resG", "res", "resS"};
    return index >= 0 && index < kResourceImageCount ? kExtensions[index] : "";
}

ResourceImageGroup ResourceImageGroup::Open(const std::string& serializedFilePath)
{
    ResourceImageGroup group;
    for (int i = 0; i < kResourceImageCount; ++i)
    {
        const std::string path = AppendPathNameExtension(serializedFilePath, GetResourceImageExtension(i));
        if (IsFileCreated(path))
            group.images[i] = std::make_unique<ResourceImage>(path, i == kResourceImageStreamed);
    }
    return group;
}
} // namespace Tarne
