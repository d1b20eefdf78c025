#pragma once
// Payload store of "TarneRaw" streams: the payload arrives as stored and is copied into memory
// blocks. Its size comes from the web stream header (whole file size minus header size).

#include "Runtime/Utilities/FileStream.h"

#include <atomic>

namespace Tarne
{
class UncompressedFileStream : public FileStream
{
public:
    // Set once, before the first bytes. A header without a file size (older stream versions)
    // gives a negative difference, which leaves the size 0: every byte is then more than expected.
    void SetTotalSize(int64_t size) { m_TotalSize = size > 0 ? uint64_t(size) : 0; }

    void AddFile(const std::string& name, uint32_t start, uint32_t end) override;
    void Finish() override;
    void FeedData(const uint8_t* data, size_t length) override;
    Type GetType() const override { return kUncompressedMemory; }
    uint64_t GetTotalSize() const override { return m_TotalSize; }
    uint64_t GetProcessedSize() const override { return m_ProcessedSize.load(std::memory_order_acquire); }

    bool UpdateDirectory(bool streaming) { return UpdateDirectoryFromBlocks(m_Blocks, streaming); }
    const FileStreamBlocks& GetBlocks() const { return m_Blocks; }

protected:
    // False, with the error logged and the bytes counted, when length more bytes go past the total
    // size. Otherwise the caller stores them and then counts them: the main thread reads only
    // bytes that are already counted.
    bool CheckRoom(size_t length);
    void AddProcessed(size_t length) { m_ProcessedSize.fetch_add(length, std::memory_order_acq_rel); }

private:
    uint64_t m_TotalSize = 0;
    std::atomic<uint64_t> m_ProcessedSize{0};
    FileStreamBlocks m_Blocks;
};
} // namespace Tarne
