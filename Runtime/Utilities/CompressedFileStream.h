#pragma once
// Payload stores of "TarneWeb" streams: the payload is one LZMA stream (5 property bytes, an
// 8-byte little-endian uncompressed size, the compressed data) decoded in steps of at most
// kOutputBufferSize bytes into one reused buffer; each step is handed to ProcessDecompressed.

#include "Runtime/Utilities/FileStream.h"
#include "Runtime/Utilities/LzmaDecoder.h"

#include <atomic>
#include <memory>

namespace Tarne
{
class CompressedFileStream : public FileStream
{
public:
    static constexpr size_t kLzmaHeaderSize = 13;
    static constexpr size_t kOutputBufferSize = 262144;

    void FeedData(const uint8_t* data, size_t length) override;
    // Releases the decoder and its output buffer.
    void Finish() override;
    uint64_t GetTotalSize() const override { return m_TotalSize; }
    uint64_t GetProcessedSize() const override { return m_ProcessedSize.load(std::memory_order_acquire); }

protected:
    // Consumes length new bytes at the start of the output buffer; they belong at payload
    // position GetProcessedSize().
    virtual void ProcessDecompressed(size_t length) = 0;
    const uint8_t* GetOutputBuffer() const { return m_OutputBuffer.get(); }
    void ReleaseDecoder();

private:
    // Returns the bytes consumed, 0 on failure.
    size_t ReadLzmaHeader(const uint8_t* data, size_t length);
    void Decompress(const uint8_t* data, size_t length);

    bool m_DecoderReady = false;
    LzmaDecoder m_Decoder;
    uint32_t m_TotalSize = 0; // from the LZMA header
    std::atomic<uint64_t> m_ProcessedSize{0};
    std::unique_ptr<uint8_t[]> m_OutputBuffer; // kOutputBufferSize bytes while decoding
};

// Keeps the decoded payload in memory blocks.
class CompressedFileStreamMemory : public CompressedFileStream
{
public:
    // Lists an entry only once all its bytes are decoded.
    void AddFile(const std::string& name, uint32_t start, uint32_t end) override;
    // Final directory read, CRC check, then the decoder is released.
    void Finish() override;
    Type GetType() const override { return kCompressedMemory; }

    // The per-frame directory re-read (streaming) or the final one.
    bool UpdateDirectory(bool streaming) { return UpdateDirectoryFromBlocks(m_Blocks, streaming); }
    const FileStreamBlocks& GetBlocks() const { return m_Blocks; }

protected:
    void ProcessDecompressed(size_t length) override;

private:
    FileStreamBlocks m_Blocks;
};
} // namespace Tarne
