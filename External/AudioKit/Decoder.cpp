/*
 * Turns encoded bytes in memory, or a user's PCM callback, into frames of one fixed PCM format
 * behind the Decoder interface. OpenDecoder sniffs the header, picks the class and calls its Open,
 * which checks the header values and fills the base class fields; on failure the caller gets null
 * and the reason in result. The library-backed decoders each hold a MemoryReader, a position of
 * their own over bytes that several decoders may share. Read and Seek rely on a successful Open or
 * Check. ConvertToFloat is the later step from a decoder's output to float samples.
 */
#include "External/AudioKit/Decoder.h"

#include <mpg123.h>
#include <sndfile.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>
#include <mutex>

namespace AudioKit
{
namespace
{
// A read position over shared bytes; the callbacks of all three libraries go through it.
struct MemoryReader
{
    SharedBytes bytes;
    size_t position = 0;

    size_t Size() const { return bytes->size(); }
    size_t ReadInto(void* out, size_t count)
    {
        // position never passes Size(), here or in SeekTo, so the subtraction cannot wrap; at the
        // end n is 0 and the libraries see the end of the data.
        const size_t n = std::min(count, Size() - position);
        if (n > 0)
            std::memcpy(out, bytes->data() + position, n);
        position += n;
        return n;
    }
    // whence as for fseek; -1 for a position outside the bytes.
    int64_t SeekTo(int64_t offset, int whence)
    {
        int64_t base = whence == SEEK_CUR ? int64_t(position) : whence == SEEK_END ? int64_t(Size()) : 0;
        // Bounding offset by the size first keeps base + offset from overflowing, whatever a
        // damaged file asks for. With 100 bytes and position 40, SEEK_CUR by -50 gives -10 and is
        // refused, and position stays at 40.
        if (offset > int64_t(Size()) || offset < -int64_t(Size()))
            return -1;
        const int64_t target = base + offset;
        if (target < 0 || target > int64_t(Size()))
            return -1;
        position = size_t(target);
        return target;
    }
};

// The top byte is widened to unsigned before its shift, because 0x80 or more shifted by 24 would
// reach the sign bit of an int.
uint32_t ReadLE32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint32_t ReadBE32(const uint8_t* p) { return (uint32_t(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3]; }

// Walks the chunks of a RIFF or IFF file: the sample data chunk must be present and fit the bytes,
// so a file cut inside its data is refused rather than played short.
bool ChunkedDataFits(const uint8_t* data, size_t size, bool bigEndian, const char* dataChunk)
{
    // The first 12 bytes are the file id, its size and the form type; the chunks follow. The guard
    // ends the walk after 4096 chunks, and a file whose data chunk lies beyond them is refused.
    size_t offset = 12;
    for (int guard = 0; guard < 4096 && offset + 8 <= size; ++guard)
    {
        const uint32_t length = bigEndian ? ReadBE32(data + offset + 4) : ReadLE32(data + offset + 4);
        // Each chunk passed must fit, not just the data. In a 100-byte file a chunk at offset 36
        // has 100 - 36 - 8 = 56 bytes at most, so a length of 60 is refused. The loop condition
        // keeps the subtraction from wrapping.
        if (length > size - offset - 8)
            return false;
        if (std::memcmp(data + offset, dataChunk, 4) == 0)
            return true;
        // Chunks are padded to an even length: a length of 5 moves on by 8 + 5 + 1 = 14.
        offset += 8 + length + (length & 1);
    }
    return false;
}

// libsndfile keeps the address of m_Reader while the file is open, so the object must stay where
// it is; OpenDecoder holds it by unique_ptr. The destructor closes the file before the members,
// the reader among them, are destroyed.
class SndfileDecoder : public Decoder
{
public:
    SndfileDecoder(SharedBytes bytes, int type) : m_Reader{std::move(bytes)} { m_Type = type; }
    ~SndfileDecoder() override
    {
        if (m_File != nullptr)
            sf_close(m_File);
    }

    Result Open()
    {
        const uint8_t* data = m_Reader.bytes->data();
        const size_t size = m_Reader.Size();
        const bool aiff = m_Type == kSoundTypeAIFF;
        if (!ChunkedDataFits(data, size, aiff, aiff ? "SSND" : "data"))
            return kErrFileBad;
        SF_VIRTUAL_IO io{};
        io.get_filelen = [](void* user) -> sf_count_t { return sf_count_t(static_cast<MemoryReader*>(user)->Size()); };
        io.seek = [](sf_count_t offset, int whence, void* user) -> sf_count_t {
            const int64_t at = static_cast<MemoryReader*>(user)->SeekTo(offset, whence);
            return at < 0 ? static_cast<MemoryReader*>(user)->position : at;
        };
        io.read = [](void* out, sf_count_t count, void* user) -> sf_count_t {
            return count <= 0 ? 0 : sf_count_t(static_cast<MemoryReader*>(user)->ReadInto(out, size_t(count)));
        };
        io.write = [](const void*, sf_count_t, void*) -> sf_count_t { return 0; };
        io.tell = [](void* user) -> sf_count_t { return sf_count_t(static_cast<MemoryReader*>(user)->position); };
        SF_INFO info{};
        m_File = sf_open_virtual(&io, SFM_READ, &info, &m_Reader);
        if (m_File == nullptr)
            return kErrFileBad;
        const int major = info.format & SF_FORMAT_TYPEMASK;
        if ((aiff && major != SF_FORMAT_AIFF) || (!aiff && major != SF_FORMAT_WAV))
            return kErrFormat;
        if (info.channels < 1 || info.channels > kMaxChannels || info.samplerate < 1 || info.samplerate > kMaxFrequency ||
            info.frames < 0)
            return kErrFileBad;
        m_Channels = info.channels;
        m_Frequency = info.samplerate;
        m_DeclaredFrames = uint64_t(info.frames);
        m_DeclaredIsExact = true;
        switch (info.format & SF_FORMAT_SUBMASK)
        {
        case SF_FORMAT_PCM_S8:
        case SF_FORMAT_PCM_U8: m_Format = kFormatPCM8; break;
        case SF_FORMAT_PCM_16: m_Format = kFormatPCM16; break;
        case SF_FORMAT_PCM_24: m_Format = kFormatPCM24; break;
        case SF_FORMAT_PCM_32: m_Format = kFormatPCM32; break;
        default: m_Format = kFormatPCMFloat; break;
        }
        return kOK;
    }

    int64_t Read(void* out, uint32_t frames) override
    {
        switch (m_Format)
        {
        case kFormatPCM16: return sf_readf_short(m_File, static_cast<short*>(out), frames);
        case kFormatPCM32: return sf_readf_int(m_File, static_cast<int*>(out), frames);
        case kFormatPCMFloat: return sf_readf_float(m_File, static_cast<float*>(out), frames);
        default: break;
        }
        // 8 and 24 bits: read wider and keep the top bytes.
        m_Wide.resize(size_t(frames) * m_Channels);
        const sf_count_t got = sf_readf_int(m_File, m_Wide.data(), frames);
        auto* bytes = static_cast<uint8_t*>(out);
        for (sf_count_t i = 0; i < got * m_Channels; ++i)
        {
            // libsndfile scales narrow samples up to the full signed int range, so the top bytes
            // are the sample. An 8-bit WAV byte of 192 arrives as 0x40000000 and is stored as 64,
            // while a 24-bit 0x123456 arrives as 0x12345600 and is stored as 56 34 12, lowest byte
            // first.
            const uint32_t v = uint32_t(m_Wide[size_t(i)]);
            if (m_Format == kFormatPCM8)
                bytes[i] = uint8_t(v >> 24);
            else
            {
                bytes[3 * i] = uint8_t(v >> 8);
                bytes[3 * i + 1] = uint8_t(v >> 16);
                bytes[3 * i + 2] = uint8_t(v >> 24);
            }
        }
        return got;
    }
    bool Seek(uint64_t frame) override { return sf_seek(m_File, sf_count_t(frame), SEEK_SET) >= 0; }

private:
    MemoryReader m_Reader;
    SNDFILE* m_File = nullptr;
    std::vector<int> m_Wide;
};

class VorbisDecoder : public Decoder
{
public:
    explicit VorbisDecoder(SharedBytes bytes) : m_Reader{std::move(bytes)} { m_Type = kSoundTypeOggVorbis; }
    ~VorbisDecoder() override
    {
        if (m_Open)
            ov_clear(&m_File);
    }

    Result Open()
    {
        ov_callbacks callbacks{};
        callbacks.read_func = [](void* out, size_t size, size_t count, void* user) -> size_t {
            if (size == 0)
                return 0;
            // Like fread, this returns whole items, not bytes. Capping count at SIZE_MAX / size
            // keeps the product from overflowing.
            return static_cast<MemoryReader*>(user)->ReadInto(out, size * std::min(count, SIZE_MAX / size)) / size;
        };
        callbacks.seek_func = [](void* user, ogg_int64_t offset, int whence) -> int {
            return static_cast<MemoryReader*>(user)->SeekTo(offset, whence) < 0 ? -1 : 0;
        };
        callbacks.close_func = nullptr;
        callbacks.tell_func = [](void* user) -> long { return long(static_cast<MemoryReader*>(user)->position); };
        if (ov_open_callbacks(&m_Reader, &m_File, nullptr, 0, callbacks) != 0)
            return kErrFileBad;
        // Set only once the open has succeeded, so the destructor never clears a file that was not
        // opened.
        m_Open = true;
        const vorbis_info* info = ov_info(&m_File, -1);
        if (info == nullptr || info->channels < 1 || info->channels > kMaxChannels || info->rate < 1 ||
            info->rate > kMaxFrequency)
            return kErrFileBad;
        m_Channels = info->channels;
        m_Frequency = int(info->rate);
        m_Format = kFormatPCM16;
        const ogg_int64_t total = ov_pcm_total(&m_File, -1);
        m_DeclaredFrames = total > 0 ? uint64_t(total) : 0;
        m_DeclaredIsExact = total > 0;
        return kOK;
    }

    int64_t Read(void* out, uint32_t frames) override
    {
        const int frameBytes = FrameBytes();
        char* at = static_cast<char*>(out);
        int64_t bytesLeft = int64_t(frames) * frameBytes;
        int64_t done = 0;
        while (bytesLeft > 0)
        {
            int section = 0;
            // ov_read often returns fewer bytes than asked, hence the loop. The 1 << 20 cap keeps
            // the length within an int; 0, 2, 1 ask for little-endian, 16-bit, signed samples,
            // which is kFormatPCM16.
            const long got = ov_read(&m_File, at, int(std::min<int64_t>(bytesLeft, 1 << 20)), 0, 2, 1, &section);
            if (got == 0)
                break;
            // Any error, a gap in the stream included, fails the whole call; what was decoded
            // before it in this call is not reported.
            if (got < 0)
                return -1;
            // A chained stream that changes its layout cannot continue in this sound's format.
            const vorbis_info* info = ov_info(&m_File, section);
            if (info == nullptr || info->channels != m_Channels || info->rate != m_Frequency)
                return -1;
            at += got;
            done += got;
            bytesLeft -= got;
        }
        return done / frameBytes;
    }
    bool Seek(uint64_t frame) override { return ov_pcm_seek(&m_File, ogg_int64_t(frame)) == 0; }

private:
    MemoryReader m_Reader;
    OggVorbis_File m_File{};
    bool m_Open = false;
};

class MpegDecoder : public Decoder
{
public:
    explicit MpegDecoder(SharedBytes bytes) : m_Reader{std::move(bytes)} { m_Type = kSoundTypeMPEG; }
    ~MpegDecoder() override
    {
        if (m_Handle != nullptr)
        {
            mpg123_close(m_Handle);
            mpg123_delete(m_Handle);
        }
    }

    // The reader callbacks must be in place before mpg123_open_handle, and the format list before
    // mpg123_getformat, which reads up to the first frame to learn the rate and layout. With
    // scanLength the whole stream is walked, so that the length rests on its frames rather than on
    // an estimate.
    Result Open(bool scanLength)
    {
        static std::once_flag once;
        std::call_once(once, [] { mpg123_init(); });
        int error = 0;
        m_Handle = mpg123_new(nullptr, &error);
        if (m_Handle == nullptr)
            return kErrMemory;
        mpg123_param(m_Handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
        mpg123_replace_reader_handle(
            m_Handle,
            [](void* user, void* out, size_t count) -> ssize_t {
                return ssize_t(static_cast<MemoryReader*>(user)->ReadInto(out, count));
            },
            [](void* user, off_t offset, int whence) -> off_t {
                return off_t(static_cast<MemoryReader*>(user)->SeekTo(offset, whence));
            },
            nullptr);
        if (mpg123_open_handle(m_Handle, &m_Reader) != MPG123_OK)
            return kErrFileBad;
        // One output encoding for every rate the library offers; the rate and layout come from the file.
        mpg123_format_none(m_Handle);
        const long* rates = nullptr;
        size_t rateCount = 0;
        mpg123_rates(&rates, &rateCount);
        for (size_t i = 0; i < rateCount; ++i)
            mpg123_format(m_Handle, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
        long rate = 0;
        int channels = 0, encoding = 0;
        if (mpg123_getformat(m_Handle, &rate, &channels, &encoding) != MPG123_OK)
            return kErrFileBad;
        if (channels < 1 || channels > 2 || rate < 1 || rate > kMaxFrequency || encoding != MPG123_ENC_SIGNED_16)
            return kErrFileBad;
        // From here only the file's own rate and layout stay on the list, so the output keeps the
        // frame size that FrameBytes() reports.
        mpg123_format_none(m_Handle);
        mpg123_format(m_Handle, rate, channels, MPG123_ENC_SIGNED_16);
        m_Channels = channels;
        m_Frequency = int(rate);
        m_Format = kFormatPCM16;
        if (scanLength)
            mpg123_scan(m_Handle);
        // The length may be an estimate or an error code below 0, so m_DeclaredIsExact stays false
        // for MPEG.
        const off_t length = mpg123_length(m_Handle);
        m_DeclaredFrames = length > 0 ? uint64_t(length) : 0;
        return kOK;
    }

    int64_t Read(void* out, uint32_t frames) override
    {
        auto* at = static_cast<unsigned char*>(out);
        const size_t wanted = size_t(frames) * FrameBytes();
        size_t total = 0;
        for (int guard = 0; total < wanted && guard < 1 << 16; ++guard)
        {
            size_t done = 0;
            const int status = mpg123_read(m_Handle, at + total, wanted - total, &done);
            // Output can arrive together with a status other than MPG123_OK, so it is counted
            // before the status is looked at.
            total += done;
            if (status == MPG123_DONE)
                break;
            if (status == MPG123_NEW_FORMAT)
            {
                long rate = 0;
                int channels = 0, encoding = 0;
                mpg123_getformat(m_Handle, &rate, &channels, &encoding);
                if (rate != m_Frequency || channels != m_Channels)
                    return -1;
                continue;
            }
            // An error after some output returns the frames so far; a call that produced nothing
            // returns -1.
            if (status != MPG123_OK)
                return total > 0 ? int64_t(total / FrameBytes()) : -1;
        }
        return int64_t(total / FrameBytes());
    }
    bool Seek(uint64_t frame) override { return mpg123_seek(m_Handle, off_t(frame), SEEK_SET) >= 0; }

private:
    MemoryReader m_Reader;
    mpg123_handle* m_Handle = nullptr;
};

class UserDecoder : public Decoder
{
public:
    UserDecoder(Sound* sound, const CreateSoundExInfo& info) : m_Sound(sound), m_Info(info)
    {
        m_Type = kSoundTypeUser;
        m_Format = info.format;
        m_Channels = info.numChannels;
        m_Frequency = info.defaultFrequency;
    }

    // Must succeed before Read or Seek: it makes sure FrameBytes() is not 0 and sets
    // m_DeclaredFrames. length counts bytes, so 176400 bytes of 16-bit stereo are 176400 / 4 =
    // 44100 frames; a partial frame at the end is dropped.
    Result Check()
    {
        if (m_Info.pcmReadCallback == nullptr || m_Channels < 1 || m_Channels > kMaxChannels || m_Frequency < 1 ||
            m_Frequency > kMaxFrequency || BytesPerSample(m_Format) == 0)
            return kErrInvalidParam;
        m_DeclaredFrames = m_Info.length / FrameBytes();
        return kOK;
    }

    int64_t Read(void* out, uint32_t frames) override
    {
        const uint64_t left = m_DeclaredFrames - std::min(m_DeclaredFrames, m_Position);
        const uint32_t maxFrames = std::max(1u, kMaxPCMReadBytes / unsigned(FrameBytes()));
        auto* at = static_cast<uint8_t*>(out);
        uint32_t done = 0;
        while (done < frames && done < left)
        {
            // For 16-bit stereo maxFrames is 16384 / 4 = 4096, so a request for 10000 frames
            // becomes calls of 4096, 4096 and 1808, cut short when fewer are left.
            const uint32_t n = uint32_t(std::min<uint64_t>({frames - done, maxFrames, left - done}));
            // A failing callback ends the read: its block is not counted, and if it was the first
            // the result is 0, which reads as the end, not as an error.
            if (m_Info.pcmReadCallback(m_Sound, at + size_t(done) * FrameBytes(), n * FrameBytes()) != kOK)
                break;
            done += n;
        }
        m_Position += done;
        return done;
    }
    bool Seek(uint64_t frame) override
    {
        // A target past the end lands on the end, so the next Read returns 0. The user's callback
        // gets the clamped position, and its own result is not looked at.
        m_Position = std::min(frame, m_DeclaredFrames);
        if (m_Info.pcmSetPosCallback != nullptr)
            m_Info.pcmSetPosCallback(m_Sound, 0, unsigned(m_Position), kTimeUnitPCM);
        return true;
    }

private:
    Sound* m_Sound;
    CreateSoundExInfo m_Info;
    uint64_t m_Position = 0;
};
} // namespace

int SniffSoundType(const uint8_t* data, size_t size)
{
    if (size >= 12 && std::memcmp(data, "RIFF", 4) == 0 && std::memcmp(data + 8, "WAVE", 4) == 0)
        return kSoundTypeWAV;
    if (size >= 12 && std::memcmp(data, "FORM", 4) == 0 &&
        (std::memcmp(data + 8, "AIFF", 4) == 0 || std::memcmp(data + 8, "AIFC", 4) == 0))
        return kSoundTypeAIFF;
    if (size >= 4 && std::memcmp(data, "OggS", 4) == 0)
        return kSoundTypeOggVorbis;
    if (size >= 3 && std::memcmp(data, "ID3", 3) == 0)
        return kSoundTypeMPEG;
    // An MPEG frame opens with eleven set bits: 0xFF, then a byte whose top three bits are set. FF
    // FB passes, FF 1F does not.
    if (size >= 2 && data[0] == 0xFF && (data[1] & 0xE0) == 0xE0)
        return kSoundTypeMPEG;
    return kSoundTypeUnknown;
}

std::unique_ptr<Decoder> OpenDecoder(SharedBytes bytes, int type, bool scanLength, Result& result)
{
    if (bytes == nullptr || bytes->empty())
    {
        result = kErrFileBad;
        return nullptr;
    }
    // A named type must also be what the header shows, so no decoder reads another format.
    const int sniffed = SniffSoundType(bytes->data(), bytes->size());
    if (type == kSoundTypeUnknown)
        type = sniffed;
    else if (type != sniffed)
        type = -1;
    // A mismatch, now -1, falls to default: MPEG bytes offered as WAV give kErrFormat, not
    // kErrFileBad.
    switch (type)
    {
    case kSoundTypeWAV:
    case kSoundTypeAIFF:
    {
        auto decoder = std::make_unique<SndfileDecoder>(std::move(bytes), type);
        // When Open fails the decoder is destroyed on return, and its destructor closes whatever
        // had been opened.
        result = decoder->Open();
        return result == kOK ? std::move(decoder) : nullptr;
    }
    case kSoundTypeOggVorbis:
    {
        auto decoder = std::make_unique<VorbisDecoder>(std::move(bytes));
        result = decoder->Open();
        return result == kOK ? std::move(decoder) : nullptr;
    }
    case kSoundTypeMPEG:
    {
        auto decoder = std::make_unique<MpegDecoder>(std::move(bytes));
        result = decoder->Open(scanLength);
        return result == kOK ? std::move(decoder) : nullptr;
    }
    default: result = kErrFormat; return nullptr;
    }
}

std::unique_ptr<Decoder> OpenUserDecoder(Sound* sound, const CreateSoundExInfo& info, Result& result)
{
    auto decoder = std::make_unique<UserDecoder>(sound, info);
    result = decoder->Check();
    return result == kOK ? std::move(decoder) : nullptr;
}

void ConvertToFloat(int format, const void* source, size_t count, float* destination)
{
    const auto* bytes = static_cast<const uint8_t*>(source);
    switch (format)
    {
    case kFormatPCM8:
        // Bytes are signed: 64 gives 0.5 and -128 gives -1. SndfileDecoder writes its 8-bit
        // samples in this form.
        for (size_t i = 0; i < count; ++i)
            destination[i] = float(int8_t(bytes[i])) * (1.0f / 128.0f);
        break;
    case kFormatPCM16:
        for (size_t i = 0; i < count; ++i)
        {
            int16_t v;
            std::memcpy(&v, bytes + 2 * i, 2);
            destination[i] = float(v) * (1.0f / 32768.0f);
        }
        break;
    case kFormatPCM24:
        for (size_t i = 0; i < count; ++i)
        {
            // The three bytes go into the top of the word so that the shift back by 8 carries the
            // sign down: 00 00 80 becomes 0x80000000, then -8388608, then -1.
            const int32_t v = int32_t(uint32_t(bytes[3 * i]) << 8 | uint32_t(bytes[3 * i + 1]) << 16 |
                                      uint32_t(bytes[3 * i + 2]) << 24) >>
                              8;
            destination[i] = float(v) * (1.0f / 8388608.0f);
        }
        break;
    case kFormatPCM32:
        for (size_t i = 0; i < count; ++i)
        {
            int32_t v;
            std::memcpy(&v, bytes + 4 * i, 4);
            destination[i] = float(double(v) * (1.0 / 2147483648.0));
        }
        break;
    case kFormatPCMFloat:
        for (size_t i = 0; i < count; ++i)
            destination[i] = SanitizedFloat(bytes + 4 * i);
        break;
    default: std::fill(destination, destination + count, 0.0f); break;
    }
}
} // namespace AudioKit
