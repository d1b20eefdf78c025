/*
 * Controls the life of the mixer and of its sounds, channels, groups and DSPs; the mixing itself
 * is reached through Mix. createSound decodes or opens the data without the lock and then
 * publishes the sound in m_Sounds; playSound ties it to a slot of m_Channels and returns a handle
 * carrying that slot's generation. Speaker mode, sample rate and block size are fixed once init
 * has run. init builds the shared state under m_Mutex before the output starts, and close takes
 * the output and the stream thread down outside that lock before it frees the state.
 */
#include "External/AudioKit/System.h"

#include "External/AudioKit/SystemDetail.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace AudioKit
{
namespace
{
// Live System objects, counted by the constructor and destructor; Memory_Initialize reads it so
// that the allocator is not swapped underneath one.
std::atomic<int> s_SystemCount{0};

// Decoded samples and read file ranges larger than this are refused as out of memory.
constexpr size_t kMaxSoundBytes = size_t(256) << 20;
constexpr int kMaxInitChannels = 4093;

// Stops at the terminator or after 4096 units. A surrogate pair is joined first: D83D DE00 gives
// 0x10000 + 0xF400 + 0x200 = 0x1F600, written as F0 9F 98 80. Looking at text[i + 1] reads no
// further than the terminator, because text[i] is not zero.
std::string Utf16ToUtf8(const char16_t* text)
{
    std::string out;
    for (size_t i = 0; text[i] != 0 && i < 4096; ++i)
    {
        uint32_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        if (c < 0x80)
            out += char(c);
        else if (c < 0x800)
            out += {char(0xC0 | (c >> 6)), char(0x80 | (c & 0x3F))};
        else if (c < 0x10000)
            out += {char(0xE0 | (c >> 12)), char(0x80 | ((c >> 6) & 0x3F)), char(0x80 | (c & 0x3F))};
        else
            out += {char(0xF0 | (c >> 18)), char(0x80 | ((c >> 12) & 0x3F)), char(0x80 | ((c >> 6) & 0x3F)),
                    char(0x80 | (c & 0x3F))};
    }
    return out;
}

// The byte range [offset, offset + length) of a file; length 0 reads to its end.
Result ReadFileRange(const std::string& path, unsigned int offset, unsigned int length, std::vector<uint8_t>& bytes)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return kErrFileNotFound;
    Result result = kOK;
    long size = -1;
    // If seeking fails, size stays -1 and the test below reports the file as bad.
    if (std::fseek(file, 0, SEEK_END) == 0)
        size = std::ftell(file);
    if (size < 0 || uint64_t(offset) > uint64_t(size))
        result = kErrFileBad;
    else
    {
        // The subtraction cannot wrap, since offset was checked against size. For a 100-byte file
        // and offset 40, 60 bytes are available: length 0 reads those 60, while length 70 is
        // refused rather than shortened.
        const uint64_t available = uint64_t(size) - offset;
        const uint64_t wanted = length == 0 ? available : length;
        if (wanted > available)
            result = kErrFileBad;
        else if (wanted > kMaxSoundBytes)
            result = kErrMemory;
        else
        {
            bytes.resize(size_t(wanted));
            if (std::fseek(file, long(offset), SEEK_SET) != 0 || std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size())
                result = kErrFileBad;
        }
    }
    std::fclose(file);
    return result;
}
} // namespace

Result System_Create(System** system)
{
    if (system == nullptr)
        return kErrInvalidParam;
    *system = new System();
    return kOK;
}

Result Memory_Initialize(void*, int, AllocCallback alloc, ReallocCallback, FreeCallback free, uint32_t)
{
    if (s_SystemCount.load() > 0)
        return kErrInitialized;
    // Both callbacks or neither: with one alone, memory would be allocated by one allocator and
    // freed by another. The pool, the realloc callback and the memory types are ignored.
    if ((alloc == nullptr) != (free == nullptr))
        return kErrInvalidParam;
    SetKitAllocator(alloc, free);
    return kOK;
}

Result Debug_SetLevel(uint32_t) { return kOK; }

System::System() { ++s_SystemCount; }

System::~System() { --s_SystemCount; }

// Deletes the system, so the pointer is dead once this returns. close runs first, which ends the
// output and the stream thread before the objects they work on are released.
Result System::release()
{
    close();
    {
        std::lock_guard<std::recursive_mutex> lock(m_Mutex);
        // Each release erases its entry from the set, so the loops take the first element again
        // instead of keeping an iterator that the erase would invalidate.
        while (!m_Sounds.empty())
            ReleaseSound(*m_Sounds.begin());
        while (!m_DSPs.empty())
            ReleaseDSP(*m_DSPs.begin());
        while (!m_Groups.empty())
            ReleaseGroup(*m_Groups.begin());
    }
    // A count of 0 or more means that getNumDrivers acquired SDL audio for this system, so it is
    // given back once here. The lock's scope has ended by now, since m_Mutex must not be held when
    // it is destroyed with the object.
    if (m_KnownDriverCount >= 0)
        ReleaseSDLAudio();
    delete this;
    return kOK;
}

Result System::setOutput(int output)
{
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    if (m_Initialized)
        return kErrInitialized;
    if (output != kOutputAutodetect && output != kOutputNoSound && output != kOutputCapture && output != kOutputOffline)
        return kErrUnsupported;
    m_OutputType = output;
    return kOK;
}

Result System::getOutput(int* output)
{
    if (output == nullptr)
        return kErrInvalidParam;
    *output = m_OutputType;
    return kOK;
}

Result System::setCaptureFile(const char* path)
{
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    if (m_Initialized)
        return kErrInitialized;
    m_CapturePath = path != nullptr ? path : "";
    return kOK;
}

Result System::setClock(ClockCallback clock, void* user)
{
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    if (m_Initialized)
        return kErrInitialized;
    m_Clock = clock;
    m_ClockUser = user;
    return kOK;
}

Result System::getNumDrivers(int* count)
{
    if (count == nullptr)
        return kErrInvalidParam;
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    // The outputs that do not use SDL report a single driver and leave SDL alone.
    if (m_OutputType != kOutputAutodetect)
    {
        *count = 1;
        return kOK;
    }
    // -1 means SDL audio has not been acquired yet. A failed attempt reports no drivers but leaves
    // the -1, so the next call tries again; after a success, later calls just count the devices
    // anew.
    if (m_KnownDriverCount < 0)
    {
        if (!AcquireSDLAudio())
        {
            *count = 0;
            return kOK;
        }
        m_KnownDriverCount = 0;
    }
    *count = m_KnownDriverCount = SDLDriverCount();
    return kOK;
}

Result System::getDriver(int* driver)
{
    if (driver == nullptr)
        return kErrInvalidParam;
    *driver = m_Driver;
    return kOK;
}

Result System::setDriver(int driver)
{
    int count = 0;
    getNumDrivers(&count);
    // Driver 0 is accepted even when no device is present; with three devices the range is 0 to 2.
    if (driver < 0 || driver >= std::max(count, 1))
        return kErrInvalidParam;
    m_Driver = driver;
    return kOK;
}

Result System::getDriverInfo(int driver, char* name, int nameLength)
{
    int count = 0;
    getNumDrivers(&count);
    if (driver < 0 || driver >= count || name == nullptr || nameLength <= 0)
        return kErrInvalidParam;
    const char* text = m_OutputType == kOutputAutodetect ? SDLDriverName(driver) : "No sound";
    // A name that does not fit is cut to nameLength - 1 bytes and still terminated.
    std::snprintf(name, size_t(nameLength), "%s", text != nullptr ? text : "");
    return kOK;
}

Result System::getDriverCaps(int driver, uint32_t* caps, int* controlPanelRate, int* speakerMode)
{
    int count = 0;
    getNumDrivers(&count);
    if (driver < 0 || driver >= count)
        return kErrInvalidParam;
    if (caps)
        *caps = 0;
    if (controlPanelRate)
        *controlPanelRate = 0;
    if (speakerMode)
        *speakerMode = kSpeakerModeStereo;
    return kOK;
}

Result System::setSpeakerMode(int speakerMode)
{
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    if (m_Initialized)
        return kErrInitialized;
    if (speakerMode != kSpeakerModeMono && speakerMode != kSpeakerModeStereo)
        return kErrInvalidSpeaker;
    m_SpeakerMode = speakerMode;
    return kOK;
}

Result System::getSpeakerMode(int* speakerMode)
{
    if (speakerMode == nullptr)
        return kErrInvalidParam;
    *speakerMode = m_SpeakerMode;
    return kOK;
}

int System::OutputChannels() const { return m_SpeakerMode == kSpeakerModeMono ? 1 : 2; }

// The format and output channel arguments are ignored: getSoftwareFormat reports float, and the
// channel count follows the speaker mode. A maxInputChannels of 0 keeps the current value.
Result System::setSoftwareFormat(int sampleRate, int, int, int maxInputChannels)
{
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    if (m_Initialized)
        return kErrInitialized;
    if (sampleRate < 8000 || sampleRate > 192000 || maxInputChannels < 0 || maxInputChannels > kMaxChannels)
        return kErrInvalidParam;
    m_SampleRate = sampleRate;
    if (maxInputChannels > 0)
        m_MaxInputChannels = maxInputChannels;
    return kOK;
}

Result System::getSoftwareFormat(int* sampleRate, int* format, int* numOutputChannels, int* maxInputChannels, int* bits)
{
    if (sampleRate)
        *sampleRate = m_SampleRate;
    if (format)
        *format = kFormatPCMFloat;
    if (numOutputChannels)
        *numOutputChannels = OutputChannels();
    if (maxInputChannels)
        *maxInputChannels = m_MaxInputChannels;
    if (bits)
        *bits = 32;
    return kOK;
}

// length counts frames, not bytes. init sizes m_Scratch and the master's buffer from it, which is
// why it cannot change while the system is initialized.
Result System::setDSPBufferSize(unsigned int length, int numBuffers)
{
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    if (m_Initialized)
        return kErrInitialized;
    if (length < 64 || length > 8192 || numBuffers < 2 || numBuffers > 16)
        return kErrInvalidParam;
    m_DSPBufferLength = length;
    m_DSPBufferCount = numBuffers;
    return kOK;
}

Result System::getDSPBufferSize(unsigned int* length, int* numBuffers)
{
    if (length)
        *length = m_DSPBufferLength;
    if (numBuffers)
        *numBuffers = m_DSPBufferCount;
    return kOK;
}

// May be called while the system runs, because a stream takes its ring size when it is created;
// streams that already exist keep theirs.
Result System::setStreamBufferSize(unsigned int size, TimeUnit unit)
{
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    if ((unit != kTimeUnitRawBytes && unit != kTimeUnitPCMBytes) || size < 1024 || size > (16u << 20))
        return kErrInvalidParam;
    m_StreamBufferBytes = size;
    m_StreamBufferUnit = unit;
    return kOK;
}

Result System::getStreamBufferSize(unsigned int* size, TimeUnit* unit)
{
    if (size)
        *size = m_StreamBufferBytes;
    if (unit)
        *unit = m_StreamBufferUnit;
    return kOK;
}

Result System::setCallback(SystemCallback callback)
{
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    m_SystemCallback = callback;
    return kOK;
}

Result System::set3DRolloffCallback(RolloffCallback callback)
{
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    m_RolloffCallback = callback;
    return kOK;
}

Result System::set3DSettings(float dopplerScale, float distanceFactor, float rolloffScale)
{
    // The comparisons are negated so that NaN is refused as well: NaN >= 0 is false, so its
    // negation is true. The distance factor must be above zero, while the two scales may be zero.
    if (!(dopplerScale >= 0) || !(distanceFactor > 0) || !(rolloffScale >= 0) || !std::isfinite(dopplerScale) ||
        !std::isfinite(distanceFactor) || !std::isfinite(rolloffScale))
        return kErrInvalidParam;
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    m_DopplerScale = dopplerScale;
    m_DistanceFactor = distanceFactor;
    m_RolloffScale = rolloffScale;
    return kOK;
}

Result System::get3DSettings(float* dopplerScale, float* distanceFactor, float* rolloffScale)
{
    if (dopplerScale)
        *dopplerScale = m_DopplerScale;
    if (distanceFactor)
        *distanceFactor = m_DistanceFactor;
    if (rolloffScale)
        *rolloffScale = m_RolloffScale;
    return kOK;
}

// Works in three steps: shared state under the lock, the output's start without it, then the
// output and stream thread stored under it again. A failed start is rolled back through close.
Result System::init(int maxChannels, uint32_t, void*)
{
    {
        std::lock_guard<std::recursive_mutex> lock(m_Mutex);
        if (m_Initialized)
            return kErrInitialized;
        if (maxChannels < 1 || maxChannels > kMaxInitChannels)
            return kErrInvalidParam;
        int drivers = 0;
        getNumDrivers(&drivers);
        if (drivers == 0)
            return kErrOutputInit;
        m_Channels.clear();
        m_Channels.resize(size_t(maxChannels));
        m_DSPClock = 0;
        // One block of interleaved samples: 1024 frames in stereo make 2048 floats. Group buffers
        // copy this size, so it must be set before the master is built.
        m_Scratch.assign(size_t(m_DSPBufferLength) * size_t(OutputChannels()), 0.0f);
        m_Master = new ChannelGroup(this, "Master");
        m_Master->m_Buffer.assign(m_Scratch.size(), 0.0f);
        // User groups survive close, which leaves the master's direct children without a parent.
        // Those are hung under the new master here; nested groups still have their own parent and
        // are passed over.
        for (ChannelGroup* group : m_Groups)
            if (group->m_Parent == nullptr)
            {
                group->m_Parent = m_Master;
                m_Master->m_Children.push_back(group);
            }
        // Set before the output starts, because the close call after a failed start returns early
        // unless this flag is set, and the master would then stay behind.
        m_Initialized = true;
    }
    std::unique_ptr<Output> output = m_OutputType == kOutputAutodetect ? MakeSDLOutput()
                                     : m_OutputType == kOutputOffline  ? MakeOfflineOutput()
                                                                       : MakeClockedOutput(m_Clock, m_ClockUser,
                                                                                           m_OutputType == kOutputCapture ? m_CapturePath : "");
    // Started without the lock: SDL's thread may already be waiting for it in the mixer.
    const Result started = output->Start(*this);
    if (started != kOK)
    {
        // The output is still a local here and close finds m_Output empty, so it has to be
        // destroyed by hand, before close deletes the master.
        output.reset();
        close();
        return started;
    }
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    m_Output = std::move(output);
    m_StreamThread = std::make_unique<StreamThread>();
    // Streams can already be in the set: those that outlived an earlier close, and those created
    // since the flag was set, for which createSound found no thread to add them to.
    for (Sound* sound : m_Sounds)
        if (sound->m_Stream)
            m_StreamThread->Add(sound);
    return kOK;
}

// Calling it on a system that is not initialized does nothing and succeeds. Sounds, user groups
// and DSPs stay allocated; release or their own release methods free them.
Result System::close()
{
    std::unique_ptr<Output> output;
    std::unique_ptr<StreamThread> streams;
    {
        std::lock_guard<std::recursive_mutex> lock(m_Mutex);
        if (!m_Initialized)
            return kOK;
        // Cleared in the same locked section that moves the two members out, so a second close
        // returns early and new plays are refused while the teardown goes on.
        m_Initialized = false;
        output = std::move(m_Output);
        streams = std::move(m_StreamThread);
    }
    // Outside the lock: closing an SDL device waits for its callback, which takes the lock.
    if (output)
        output->Stop();
    output.reset();
    // Destroying the StreamThread joins it, so no refill is running after this line.
    streams.reset();
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    for (ChannelState& channel : m_Channels)
        if (channel.active)
            FreeChannel(channel);
    // The master's children and DSPs outlive it, so their pointers to it are cleared before the
    // delete. The next init looks for the null parent to attach the groups again.
    for (ChannelGroup* child : m_Master->m_Children)
        child->m_Parent = nullptr;
    for (DSP* dsp : m_Master->m_DSPs)
        dsp->m_Group = nullptr;
    delete m_Master;
    m_Master = nullptr;
    return kOK;
}

Result System::update()
{
    Output* output = nullptr;
    {
        std::lock_guard<std::recursive_mutex> lock(m_Mutex);
        if (!m_Initialized)
            return kErrInitialization;
        Update3D();
        if (m_OutputType == kOutputAutodetect && m_KnownDriverCount >= 0)
        {
            // getNumDrivers overwrites m_KnownDriverCount, so the old value is saved first. Going
            // from 2 devices to 3 calls the callback once; the next update compares 3 with 3 and
            // stays quiet.
            const int known = m_KnownDriverCount;
            int now = 0;
            getNumDrivers(&now);
            if (now != known && m_SystemCallback != nullptr)
                m_SystemCallback(this, kSystemCallbackDeviceListChanged, nullptr, nullptr);
        }
        output = m_Output.get();
    }
    if (output != nullptr)
        output->Update(*this);
    return kOK;
}

Result System::set3DListenerAttributes(int listener, const Vector* position, const Vector* velocity,
                                       const Vector* forward, const Vector* up)
{
    if (listener != 0)
        return kErrInvalidParam;
    // All the vectors are checked before one is stored, so a bad value leaves the listener as it
    // was. A null pointer skips its vector and keeps the stored one.
    for (const Vector* v : {position, velocity, forward, up})
        if (v != nullptr && !(std::isfinite(v->x) && std::isfinite(v->y) && std::isfinite(v->z)))
            return kErrInvalidParam;
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    if (position)
        m_ListenerPosition = *position;
    if (velocity)
        m_ListenerVelocity = *velocity;
    if (forward)
        m_ListenerForward = *forward;
    if (up)
        m_ListenerUp = *up;
    return kOK;
}

Result System::createStream(const char* nameOrData, uint32_t mode, CreateSoundExInfo* info, Sound** sound)
{
    return createSound(nameOrData, mode | kModeCreateStream, info, sound);
}

Result System::createSound(const char* nameOrData, uint32_t mode, CreateSoundExInfo* info, Sound** sound)
{
    if (sound == nullptr)
        return kErrInvalidParam;
    *sound = nullptr;
    {
        std::lock_guard<std::recursive_mutex> lock(m_Mutex);
        if (!m_Initialized)
            return kErrInitialization;
    }
    // cbsize must match this build's structure exactly, or the fields read later would not line up
    // with the caller's.
    if (info != nullptr && info->cbsize != int(sizeof(CreateSoundExInfo)))
        return kErrInvalidParam;
    auto* created = new Sound(this, mode);
    // Decoded without the lock: a user sound's reader runs here, and the mixer must not wait for it.
    const Result result = LoadSound(nameOrData, mode, info, *created);
    if (result != kOK)
    {
        delete created;
        return result;
    }
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    // The sound becomes known to the system here, fully loaded. Until then playSound refuses it
    // and the stream thread has not seen it, so a failed load can simply delete it.
    m_Sounds.insert(created);
    if (created->m_Stream && m_StreamThread)
        m_StreamThread->Add(created);
    *sound = created;
    return kOK;
}

// Fills in one of three kinds. A stream keeps its decoder and a ring of floats, a compressed
// sample keeps the encoded bytes and decodes per play, and a plain sample is decoded here in full.
// On failure the caller deletes the partly filled sound.
Result System::LoadSound(const char* nameOrData, uint32_t mode, const CreateSoundExInfo* info, Sound& sound)
{
    CreateSoundExInfo defaults;
    const CreateSoundExInfo& ex = info != nullptr ? *info : defaults;
    // Stored before a decoder is opened, since OpenUserDecoder is handed this sound.
    sound.m_UserData = ex.userData;
    sound.m_Info = ex;
    const bool stream = (mode & kModeCreateStream) != 0;
    std::unique_ptr<Decoder> decoder;
    Result result = kOK;
    if (mode & kModeOpenUser)
    {
        if (info == nullptr)
            return kErrInvalidParam;
        if (ex.length > kMaxSoundBytes)
            return kErrMemory;
        decoder = OpenUserDecoder(&sound, ex, result);
    }
    else
    {
        auto bytes = std::make_shared<std::vector<uint8_t>>();
        if (mode & (kModeOpenMemory | kModeOpenMemoryPoint))
        {
            if (nameOrData == nullptr || info == nullptr || ex.length == 0)
                return kErrInvalidParam;
            if (ex.length > kMaxSoundBytes)
                return kErrMemory;
            // Both memory modes copy the data, so the caller may free its buffer once this
            // returns.
            bytes->assign(reinterpret_cast<const uint8_t*>(nameOrData), reinterpret_cast<const uint8_t*>(nameOrData) + ex.length);
        }
        else
        {
            if (nameOrData == nullptr)
                return kErrInvalidParam;
            const std::string path = (mode & kModeUnicode) ? Utf16ToUtf8(reinterpret_cast<const char16_t*>(nameOrData)) : nameOrData;
            result = ReadFileRange(path, ex.fileOffset, ex.length, *bytes);
            if (result != kOK)
                return result;
        }
        decoder = OpenDecoder(bytes, ex.suggestedSoundType, (mode & kModeMpegSearch) != 0, result);
        // The bytes are shared with the decoder just opened and kept for the decoders that later
        // plays open. The stream flag wins when both flags are set.
        if (decoder && (mode & kModeCreateCompressedSample) && !stream)
            sound.m_Encoded = std::move(bytes);
    }
    if (!decoder)
        return result;
    sound.m_Type = decoder->Type();
    sound.m_Format = decoder->Format();
    sound.m_Channels = decoder->Channels();
    sound.m_Frequency = decoder->Frequency();
    sound.m_LengthFrames = decoder->DeclaredFrames();
    const size_t frameBytes = size_t(sound.FrameBytes());

    if (stream)
    {
        sound.m_Kind = Sound::Kind::Stream;
        sound.m_Stream = std::make_unique<Sound::StreamState>();
        Sound::StreamState& s = *sound.m_Stream;
        s.decoder = std::move(decoder);
        // Looping is the play's: the first chunks stop at the data's end.
        s.loop = false;
        // The byte setting is divided by the size of a source frame: 16384 bytes at 4 bytes a
        // frame give 4096 frames. At 32 bytes a frame the result would be 512, so the floor of
        // 1024 applies.
        s.capacityFrames = std::max<size_t>(1024, m_StreamBufferBytes / frameBytes);
        s.ring.assign(s.capacityFrames * size_t(sound.m_Channels), 0.0f);
        sound.FillStream(true); // the first chunks on the caller's thread, so a play starts with data
        return kOK;
    }
    if (sound.m_Encoded)
    {
        // A compressed sample's length must be known to play it; a stream of unknown length is
        // counted once through.
        sound.m_Kind = Sound::Kind::Compressed;
        // Counting uses this decoder up, which does no harm because playSound opens a new one. An
        // error ends the count just as the end of the data does; with nothing decoded the sound is
        // refused.
        if (sound.m_LengthFrames == 0)
        {
            std::vector<uint8_t> scratch(frameBytes * 4096);
            uint64_t frames = 0;
            for (int64_t got; (got = decoder->Read(scratch.data(), 4096)) > 0;)
                frames += uint64_t(got);
            sound.m_LengthFrames = frames;
        }
        return sound.m_LengthFrames > 0 ? kOK : kErrFileBad;
    }
    // A sample: every frame decoded now, into memory of the kit's own.
    sound.m_Kind = Sound::Kind::Sample;
    const size_t chunkFrames = std::max<size_t>(1, kMaxPCMReadBytes / frameBytes);
    uint64_t frames = 0;
    const uint64_t declared = decoder->DeclaredFrames();
    // Only spares regrowth while decoding. A declared length that is too large is not reserved,
    // and the loop below enforces the limit on what is really read.
    if (declared > 0 && declared * frameBytes <= kMaxSoundBytes)
        sound.m_PCM.reserve(size_t(declared * frameBytes));
    for (;;)
    {
        // Tested before the buffer grows by a full chunk, so decoding is refused as soon as
        // another whole chunk would pass the limit, even if less data is left.
        if ((frames + chunkFrames) * frameBytes > kMaxSoundBytes)
            return kErrMemory;
        sound.m_PCM.resize(size_t(frames + chunkFrames) * frameBytes);
        const int64_t got = decoder->Read(sound.m_PCM.data() + frames * frameBytes, uint32_t(chunkFrames));
        if (got < 0)
            return kErrFileBad;
        frames += uint64_t(got);
        // A user sound stops at its declared length, without waiting for its source to run dry;
        // other decoders are read until they return 0. The resize after the loop trims the unused
        // part of the last chunk.
        if (got == 0 || (decoder->Type() == kSoundTypeUser && frames >= declared))
            break;
    }
    sound.m_PCM.resize(size_t(frames) * frameBytes);
    if (decoder->DeclaredIsExact() && frames < declared)
        return kErrFileBad; // the data ends before its header says
    if (frames == 0)
        return kErrFileBad;
    sound.m_LengthFrames = frames;
    return kOK;
}

// The handle is reset first, so a failed call leaves the caller with an empty one rather than a
// stale one.
Result System::playSound(int channelIndex, Sound* sound, bool paused, Channel* channel)
{
    if (channel == nullptr)
        return kErrInvalidParam;
    *channel = Channel();
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    if (!m_Initialized)
        return kErrInitialization;
    // Looks up the pointer without following it, so a sound that was already released is refused
    // instead of being read.
    if (sound == nullptr || m_Sounds.count(sound) == 0)
        return kErrInvalidHandle;
    std::unique_ptr<Decoder> decoder;
    if (sound->m_Kind == Sound::Kind::Compressed)
    {
        Result result = kOK;
        // Each play gets its own decoder over the shared bytes, so several channels can be at
        // different positions. It is opened before a channel is acquired, so a failure here takes
        // no voice from another sound.
        decoder = OpenDecoder(sound->m_Encoded, sound->m_Type, false, result);
        if (!decoder)
            return result;
    }
    if (sound->m_Kind == Sound::Kind::Stream)
    {
        // A stream plays once at a time; a new play takes over and starts from the beginning.
        StopChannelsOf(sound, nullptr);
        // The first play uses the chunks LoadSound put into the ring; later plays have to rewind.
        if (sound->m_Stream->played)
            sound->RewindStream();
        sound->m_Stream->played = true;
    }
    uint32_t index = 0;
    const Result acquired = AcquireChannel(channelIndex, 128, index);
    if (acquired != kOK)
        return acquired;
    ChannelState& c = m_Channels[index];
    c.active = true;
    c.sound = sound;
    c.group = m_Master;
    c.paused = paused;
    c.frequency = float(sound->m_Frequency);
    const uint32_t mode = sound->m_Mode;
    // kModeLoopOff beats kModeLoopNormal when both are set. Besides looping, just the 3D and
    // custom rolloff flags carry over from the sound.
    c.mode = ((mode & kModeLoopNormal) && !(mode & kModeLoopOff) ? uint32_t(kModeLoopNormal) : 0u) | (mode & kMode3D) |
             (mode & kMode3DCustomRolloff);
    if (sound->m_Stream)
        sound->m_Stream->loop = (c.mode & kModeLoopNormal) != 0;
    c.decoder = std::move(decoder);
    *channel = Channel(this, index, c.generation);
    return kOK;
}

// A second play does not stop the first, so one DSP can hold several channels; ReleaseDSP frees
// them together.
Result System::playDSP(int channelIndex, DSP* dsp, bool paused, Channel* channel)
{
    if (channel == nullptr)
        return kErrInvalidParam;
    *channel = Channel();
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    if (!m_Initialized)
        return kErrInitialization;
    if (dsp == nullptr || m_DSPs.count(dsp) == 0)
        return kErrInvalidHandle;
    uint32_t index = 0;
    const Result acquired = AcquireChannel(channelIndex, 128, index);
    if (acquired != kOK)
        return acquired;
    ChannelState& c = m_Channels[index];
    c.active = true;
    c.dsp = dsp;
    c.group = m_Master;
    c.paused = paused;
    c.frequency = float(m_SampleRate);
    c.mode = kModeLoopNormal;
    *channel = Channel(this, index, c.generation);
    return kOK;
}

// A given index is taken whatever plays there, without comparing priorities; -1 searches. A larger
// number means less important. With voices at 64, 200 and 200 and a new play at 128, the first 200
// gives way; if the largest were 100, the call would fail. Equal priority gives way too.
Result System::AcquireChannel(int channelIndex, int priority, uint32_t& index)
{
    if (channelIndex >= int(m_Channels.size()) || channelIndex < -1)
        return kErrInvalidParam;
    if (channelIndex >= 0)
    {
        if (m_Channels[size_t(channelIndex)].active)
            FreeChannel(m_Channels[size_t(channelIndex)]);
        index = uint32_t(channelIndex);
        return kOK;
    }
    ChannelState* weakest = nullptr;
    for (size_t i = 0; i < m_Channels.size(); ++i)
    {
        ChannelState& c = m_Channels[i];
        if (!c.active)
        {
            index = uint32_t(i);
            return kOK;
        }
        if (weakest == nullptr || c.priority > weakest->priority)
            weakest = &c;
    }
    // Every voice is busy: the least important one gives way, unless it matters more than the new play.
    if (weakest == nullptr || weakest->priority < priority)
        return kErrChannelAlloc;
    FreeChannel(*weakest);
    index = uint32_t(weakest - m_Channels.data());
    return kOK;
}

// Resets the slot but raises its generation, so handles to the old play stop resolving once the
// slot is reused: a handle holding 4 no longer matches a slot at 5.
void System::FreeChannel(ChannelState& state)
{
    const uint32_t generation = state.generation + 1;
    state = ChannelState();
    state.generation = generation;
}

// Returns a pointer into m_Channels, or null for a handle of another system, an index out of
// range, or a play that has ended. The pointer is good while the lock is held.
System::ChannelState* System::Resolve(const Channel& handle)
{
    if (handle.m_System != this || handle.m_Index >= m_Channels.size())
        return nullptr;
    ChannelState& state = m_Channels[handle.m_Index];
    return state.active && state.generation == handle.m_Generation ? &state : nullptr;
}

void System::StopChannelsOf(const Sound* sound, const DSP* dsp)
{
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    // The null tests matter: without them a call for a DSP would also match channels that have no
    // sound.
    for (ChannelState& c : m_Channels)
        if (c.active && ((sound != nullptr && c.sound == sound) || (dsp != nullptr && c.dsp == dsp)))
            FreeChannel(c);
}

// Matches direct members; channels in child groups play on.
void System::StopChannelsIn(const ChannelGroup* group)
{
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    for (ChannelState& c : m_Channels)
        if (c.active && c.group == group)
            FreeChannel(c);
}

// Erasing first makes a repeated release a no-op that does not touch the pointer.
void System::ReleaseSound(Sound* sound)
{
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    if (m_Sounds.erase(sound) == 0)
        return;
    // Remove may wait for a running refill while the system lock is held here, so FillStream must
    // not need that lock.
    if (sound->m_Stream && m_StreamThread)
        m_StreamThread->Remove(sound);
    // Channels hold the raw pointer, so they are freed before the sound is.
    StopChannelsOf(sound, nullptr);
    delete sound;
}

Result System::createChannelGroup(const char* name, ChannelGroup** group)
{
    if (group == nullptr)
        return kErrInvalidParam;
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    if (!m_Initialized)
        return kErrInitialization;
    auto* created = new ChannelGroup(this, name);
    created->m_Buffer.assign(m_Scratch.size(), 0.0f);
    created->m_Parent = m_Master;
    m_Master->m_Children.push_back(created);
    m_Groups.insert(created);
    *group = created;
    return kOK;
}

Result System::getMasterChannelGroup(ChannelGroup** group)
{
    if (group == nullptr)
        return kErrInvalidParam;
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    *group = m_Master;
    return m_Master != nullptr ? kOK : kErrInitialization;
}

// With A over B over C, releasing B puts C under A, while channels playing in B move to the
// master. After close there may be no parent and no master; the children are then left without a
// parent until init.
void System::ReleaseGroup(ChannelGroup* group)
{
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    // The master belongs to the system and goes with close.
    if (group == nullptr || group == m_Master || m_Groups.erase(group) == 0)
        return;
    ChannelGroup* heir = group->m_Parent != nullptr ? group->m_Parent : m_Master;
    for (ChannelState& c : m_Channels)
        if (c.active && c.group == group)
            c.group = m_Master;
    // Walks a copy, because detaching a child may change the group's own list during the loop.
    for (ChannelGroup* child : std::vector<ChannelGroup*>(group->m_Children))
    {
        child->Detach();
        if (heir != nullptr)
        {
            child->m_Parent = heir;
            heir->m_Children.push_back(child);
        }
    }
    for (DSP* dsp : group->m_DSPs)
        dsp->m_Group = nullptr;
    group->Detach();
    delete group;
}

// Works before init as well, unlike createChannelGroup, which needs the master to attach to.
Result System::createDSP(const DSPDescription* description, DSP** dsp)
{
    if (description == nullptr || dsp == nullptr || description->channels < 0 || description->channels > kMaxChannels)
        return kErrInvalidParam;
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    auto* created = new DSP(this, *description);
    m_DSPs.insert(created);
    *dsp = created;
    return kOK;
}

void System::ReleaseDSP(DSP* dsp)
{
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    if (m_DSPs.erase(dsp) == 0)
        return;
    // Channels playing the DSP go first, then its place in a group, and the object last, so
    // nothing is left pointing at it.
    StopChannelsOf(nullptr, dsp);
    dsp->remove();
    delete dsp;
}

// Counts frames and restarts at 0 with init: at 48000 Hz, 96000 is two seconds of mixed output.
Result System::getDSPClock(uint64_t* clock)
{
    if (clock == nullptr)
        return kErrInvalidParam;
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    *clock = m_DSPClock;
    return kOK;
}

// Paused channels count too, since pausing leaves active set.
Result System::getChannelsPlaying(int* count)
{
    if (count == nullptr)
        return kErrInvalidParam;
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    *count = int(std::count_if(m_Channels.begin(), m_Channels.end(), [](const ChannelState& c) { return c.active; }));
    return kOK;
}

// out needs room for frames times the output channels: 1024 frames in stereo take 2048 floats. The
// lock is released after the checks, and Mix takes it again itself.
Result System::mixOffline(unsigned int frames, float* out)
{
    if (out == nullptr)
        return kErrInvalidParam;
    {
        std::lock_guard<std::recursive_mutex> lock(m_Mutex);
        if (!m_Initialized)
            return kErrInitialization;
        if (!m_Output || !m_Output->PullsOffline())
            return kErrUnsupported;
    }
    Mix(out, frames);
    return kOK;
}
} // namespace AudioKit
