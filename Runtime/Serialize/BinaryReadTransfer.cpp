/*
 * Reads counts, raw blocks and resource image regions for the field visitor, checking stored sizes
 * before they are used. Values come from the CachedReader in stored order. A field kept in a
 * resource image has a count and an offset in the stream instead of its data: the class routine
 * selects the image, the field's read consumes the pair, and the selection is cleared.
 */
#include "Runtime/Serialize/BinaryReadTransfer.h"

#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/StringUtility.h"

namespace Tarne
{
BinaryReadTransfer::BinaryReadTransfer(uint32_t options, void* userData, ResourceImage* const* images)
    : TransferBase(options, userData)
{
    // Without an array the member initializers stand and all the slots stay null.
    if (images != nullptr)
    {
        for (int i = 0; i < kResourceImageCount; ++i)
            m_ResourceImages[i] = images[i];
    }
}

bool BinaryReadTransfer::ReadCheckedCount(int32_t& count, size_t minimumElementSize)
{
    // Taken before the count is read, so that the error below can name the place where the
    // elements begin.
    const size_t position = m_Cache.GetPosition();
    ReadCount32(count);
    // An element size of 0 would let any count pass, so it is treated as 1.
    const size_t elementSize = minimumElementSize > 0 ? minimumElementSize : 1;
    // Unsigned, so that a negative count reads as an impossible size.
    const size_t needed = static_cast<size_t>(static_cast<uint32_t>(count)) * elementSize;
    // Five elements of at least 12 bytes need 60 remaining bytes; with 59 left the count is
    // refused.
    if (count >= 0 && needed <= m_Cache.GetRemainingBytes())
        return true;
    // If reading the count itself ran past the range, that has been reported already and a second
    // report is left out.
    if (!m_Cache.IsOutOfBounds())
        m_Cache.OutOfBoundsError(position + sizeof(int32_t), needed);
    // Callers size their containers from count without looking at the result, so it has to be 0
    // after a failure.
    count = 0;
    return false;
}

void BinaryReadTransfer::TransferTypeless(uint32_t* byteCount, const char*, uint32_t)
{
    int32_t count;
    ReadCheckedCount(count, 1);
    *byteCount = static_cast<uint32_t>(count);
}

void BinaryReadTransfer::TransferTypelessData(uint32_t byteCount, void* data, uint32_t)
{
    // An empty block returns before the alignment, so the position does not move.
    if (byteCount == 0)
        return;
    if (data == nullptr)
        m_Cache.Skip(byteCount);
    else
        m_Cache.Read(data, byteCount);
    Align();
}

void BinaryReadTransfer::SetActiveResourceImage(int index)
{
    m_ActiveResourceImage = GetResourceImage(index);
    // Kept apart from the pointer: when the chosen image is missing, the field still counts as
    // stored in an image and its pair is read from the stream, not mistaken for inline data.
    m_ResourceImageSelected = true;
}

void BinaryReadTransfer::ClearActiveResourceImage()
{
    m_ActiveResourceImage = nullptr;
    m_ResourceImageSelected = false;
}

ResourceImage* BinaryReadTransfer::GetResourceImage(int index) const
{
    return index >= 0 && index < kResourceImageCount ? m_ResourceImages[index] : nullptr;
}

void BinaryReadTransfer::ReportMissingResourceImage()
{
    const std::string path = m_Cache.GetCacher() != nullptr ? m_Cache.GetCacher()->GetPathName() : std::string();
    ErrorAtLine("Resource image for '" + path + "' couldn't be loaded!", 0);
}

const uint8_t* BinaryReadTransfer::GetResourceImageData(uint32_t offset, uint32_t size)
{
    const ResourceImage* image = m_ActiveResourceImage;
    if (image == nullptr)
    {
        ReportMissingResourceImage();
        return nullptr;
    }
    if (image->IsStreamed())
    {
        ErrorAtLine("Resource image '" + image->GetPath() + "' is streamed and has no data in memory", 0);
        return nullptr;
    }
    // A damaged file can name any region; only regions inside the image are handed out.
    const uint64_t end = static_cast<uint64_t>(offset) + size;
    // The sum is 64 bits wide. Offset 0xFFFFFFF0 plus size 0x20 would wrap to 0x10 in 32 bits and
    // pass.
    if (end > static_cast<uint64_t>(image->GetSize()))
    {
        ErrorAtLine(Format("Resource image '%s' is corrupted! [Region %u + %u out of bounds of %d bytes]",
                           image->GetPath().c_str(), offset, size, image->GetSize()),
                    0);
        return nullptr;
    }
    return image->GetData() + offset;
}

bool BinaryReadTransfer::GetResourceImageReference(uint32_t offset, uint32_t size, ResourceImageReference& out)
{
    if (m_ActiveResourceImage == nullptr)
    {
        ReportMissingResourceImage();
        return false;
    }
    // Only the location and the path are handed out, so this also works for a streamed image,
    // which has no data in memory.
    out.offset = offset;
    out.size = size;
    out.path = m_ActiveResourceImage->GetPath();
    return true;
}

void BinaryReadTransfer::ReadFieldFromResourceImage(size_t elementSize)
{
    uint32_t count, offset;
    ReadOffset32(count);
    ReadOffset32(offset);
    // Widened before multiplying: 1073741824 elements of 4 bytes make 4294967296, one more than 32
    // bits hold.
    const uint64_t bytes = static_cast<uint64_t>(count) * elementSize;
    if (bytes > UINT32_MAX)
    {
        ErrorAtLine(Format("Resource image field of %u elements is too large", count), 0);
    }
    else
    {
        GetResourceImageData(offset, static_cast<uint32_t>(bytes));
    }
    // Runs after the error as well; a selection left behind would make the next string or
    // container read as an image field.
    ClearActiveResourceImage();
}
} // namespace Tarne
