/*
 * Stores a payload as it arrives and registers its files. FeedData reserves blocks for the total
 * size when none are reserved yet, writes each chunk at the processed count and only then raises
 * that count, which AddFile compares with a file's end offset.
 */
#include "Runtime/Utilities/UncompressedFileStream.h"

#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/StringUtility.h"

namespace Tarne
{
void UncompressedFileStream::AddFile(const std::string& name, uint32_t start, uint32_t end)
{
    if (GetProcessedSize() >= end)
        AppendEntry(name, start, end, m_Blocks.Get());
}

bool UncompressedFileStream::CheckRoom(size_t length)
{
    const uint64_t processed = GetProcessedSize() + length;
    if (processed > m_TotalSize)
    {
        // Counted though not stored, so the count stays past the total and later chunks are
        // refused as well.
        AddProcessed(length);
        ErrorAtLine(Format("Processing more than expected, %d < %d", static_cast<int>(processed),
                           static_cast<int>(m_TotalSize)),
                    259);
        return false;
    }
    return true;
}

void UncompressedFileStream::FeedData(const uint8_t* data, size_t length)
{
    if (!m_ErrorText.empty())
        return;
    if (!m_Blocks.IsReserved() && !m_Blocks.Reserve(m_TotalSize))
    {
        m_ErrorText = BlockArrayAllocationError(m_TotalSize);
        return;
    }
    if (!CheckRoom(length))
        return;
    if (!m_Blocks.Write(GetProcessedSize(), data, length))
    {
        m_ErrorText = BlockAllocationError();
        return;
    }
    AddProcessed(length);
}

void UncompressedFileStream::Finish()
{
    UpdateDirectory(false);
    CheckCRC();
}
} // namespace Tarne
