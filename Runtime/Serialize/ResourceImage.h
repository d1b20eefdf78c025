#pragma once
// A companion file of a serialized file that holds large raw payloads. "resG" and "res" are read
// whole when the serialized file opens; "resS" is streamed later, so only its path is kept.

#include "Runtime/Serialize/LabelledBuffer.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Tarne
{
enum ResourceImageIndex
{
    kResourceImageGPU = 0,      // "resG"
    kResourceImageDefault = 1,  // "res"
    kResourceImageStreamed = 2, // "resS"
    kResourceImageCount = 3,
};

class ResourceImage
{
public:
    ResourceImage(const std::string& path, bool streamed);

    // Null for a streamed image.
    const uint8_t* GetData() const { return m_Data.get(); }
    // 0 for a streamed image.
    int32_t GetSize() const { return m_Size; }
    const std::string& GetPath() const { return m_Path; }
    bool IsStreamed() const { return m_Data == nullptr; }

private:
    LabelledBuffer<kMemResource> m_Data;
    int32_t m_Size = 0;
    std::string m_Path;
};

// The extension of each image, by index.
const char* GetResourceImageExtension(int index);

// The three images beside a serialized file, null where the companion file does not exist.
struct ResourceImageGroup
{
    std::unique_ptr<ResourceImage> images[kResourceImageCount];

    static ResourceImageGroup Open(const std::string& serializedFilePath);
    ResourceImage* Get(int index) const { return images[index].get(); }
};

// A region of an image kept for streaming.
struct ResourceImageReference
{
    uint32_t offset = 0;
    uint32_t size = 0;
    std::string path;
};
} // namespace Tarne
