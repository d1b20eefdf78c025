/*
 * Decodes one LZMA stream that arrives in chunks and passes the output on step by step. FeedData
 * takes the header from the first chunk, then Decompress fills the single output buffer and calls
 * ProcessDecompressed, which in the memory class writes the bytes into blocks. One atomic counter
 * gives both the write position and the bytes still expected. An error text, once set, stops
 * further decoding.
 */
#include "Runtime/Utilities/CompressedFileStream.h"

#include "Runtime/Utilities/StringUtility.h"

#include <new>

namespace Tarne
{
namespace
{
uint32_t ReadLittleEndian32(const uint8_t* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
} // namespace

void CompressedFileStream::FeedData(const uint8_t* data, size_t length)
{
    if (!m_ErrorText.empty())
        return;
    if (!m_DecoderReady)
    {
        const size_t consumed = ReadLzmaHeader(data, length);
        if (consumed == 0)
            return;
        data += consumed;
        length -= consumed;
    }
    Decompress(data, length);
}

size_t CompressedFileStream::ReadLzmaHeader(const uint8_t* data, size_t length)
{
    // The header must arrive whole in the first chunk, as nothing is gathered across calls: a
    // first chunk of 12 bytes fails even if more would follow.
    if (length < kLzmaHeaderSize)
    {
        m_ErrorText = Format("Invalid Tarne Web File (LZMA header to short, got %d, needed %d).", static_cast<int>(length),
                             static_cast<int>(kLzmaHeaderSize));
        return 0;
    }
    const uint8_t (&properties)[LzmaDecoder::kPropertiesSize] =
        *reinterpret_cast<const uint8_t (*)[LzmaDecoder::kPropertiesSize]>(data);
    const int result = m_Decoder.Allocate(properties);
    if (result != LzmaDecoder::kOK)
    {
        m_ErrorText = Format("Invalid Tarne Web File (Couldn't Decode LZMA Header, Error %d, props: %02x%02x%02x%02x%02x)",
                             result, data[0], data[1], data[2], data[3], data[4]);
        return 0;
    }
    m_Decoder.Init();
    // Only the low word of the 8-byte size is used. The high word must be 0: the "size unknown"
    // marker (all ones) or a size beyond 32 bits would let the decoder run past the payload.
    const uint32_t low = ReadLittleEndian32(data + 5);
    const uint32_t high = ReadLittleEndian32(data + 9);
    if (high != 0)
    {
        m_ErrorText = Format("Invalid Tarne Web File (LZMA size unknown or too large, %08x%08x).", high, low);
        // m_DecoderReady is still false here, so ReleaseDecoder would not free the decoder later;
        // this path has to do it.
        m_Decoder.Free();
        return 0;
    }
    m_TotalSize = low;
    m_OutputBuffer.reset(new (std::nothrow) uint8_t[kOutputBufferSize]);
    if (m_OutputBuffer == nullptr)
    {
        m_ErrorText = Format("Invalid Tarne Web File (Decompression Failure).");
        m_Decoder.Free();
        return 0;
    }
    m_DecoderReady = true;
    return kLzmaHeaderSize;
}

void CompressedFileStream::Decompress(const uint8_t* data, size_t length)
{
    while (length > 0)
    {
        const uint64_t processed = GetProcessedSize();
        size_t outLength = kOutputBufferSize;
        LzmaDecoder::FinishMode mode = LzmaDecoder::kFinishAny;
        // With a total of 300000, the first step may produce up to 262144 bytes in any-finish
        // mode; once those are done, 37856 remain and the decoder is told to end there.
        if (m_TotalSize - processed <= kOutputBufferSize)
        {
            outLength = static_cast<size_t>(m_TotalSize - processed);
            mode = LzmaDecoder::kFinishEnd;
        }
        // Both lengths go in as capacities and come back as the amounts used, so they are set
        // afresh for each step.
        size_t inLength = length;
        LzmaDecoder::Status status = LzmaDecoder::kStatusNotSpecified;
        const int result = m_Decoder.DecodeToBuf(m_OutputBuffer.get(), &outLength, data, &inLength, mode, &status);
        // Input that makes no progress is data behind the end of the LZMA stream; refusing it keeps
        // the loop from spinning.
        if (result != LzmaDecoder::kOK || (inLength == 0 && outLength == 0))
        {
            m_ErrorText = "Invalid Tarne Web File (Decompression Failure).";
            return;
        }
        data += inLength;
        length -= inLength;
        ProcessDecompressed(outLength);
        if (!m_ErrorText.empty())
            return;
        // Advanced only after ProcessDecompressed, which uses the old count as its write position.
        // The release store pairs with the acquire load in GetProcessedSize, so a thread that sees
        // the new count also sees the bytes written before it.
        m_ProcessedSize.store(processed + outLength, std::memory_order_release);
    }
}

void CompressedFileStream::ReleaseDecoder()
{
    m_OutputBuffer.reset();
    if (m_DecoderReady)
        m_Decoder.Free();
    // A repeated call finds the flag cleared and does not free the decoder twice.
    m_DecoderReady = false;
}

void CompressedFileStream::Finish()
{
    ReleaseDecoder();
}

void CompressedFileStreamMemory::AddFile(const std::string& name, uint32_t start, uint32_t end)
{
    // An entry ending at 500 is skipped at 499 decoded bytes and listed at 500.
    if (GetProcessedSize() >= end)
        AppendEntry(name, start, end, m_Blocks.Get());
}

void CompressedFileStreamMemory::ProcessDecompressed(size_t length)
{
    // Reserved on the first decoded step, since the total size is known only once the header has
    // been read.
    if (!m_Blocks.IsReserved() && !m_Blocks.Reserve(GetTotalSize()))
    {
        m_ErrorText = BlockArrayAllocationError(GetTotalSize());
        return;
    }
    if (!m_Blocks.Write(GetProcessedSize(), GetOutputBuffer(), length))
        m_ErrorText = BlockAllocationError();
}

void CompressedFileStreamMemory::Finish()
{
    UpdateDirectory(false);
    CheckCRC();
    CompressedFileStream::Finish();
}
} // namespace Tarne
