/*
 * Turns audio data into kit sounds and playable channels, from a byte array, a range of a resource
 * file, or samples that a script produces on demand. Loading fills the fields, awaking calls
 * LoadSound, and CreateChannel starts playback. GetKitMode and BuildExtendedInfo derive the
 * creation arguments from the fields, so these must be set before CreateSoundFromData runs. A
 * stream without hardware keeps one sound per simultaneous playback in m_StreamInstances, where
 * LoadSound and InitScriptClip also enter m_Sound; ReleaseSounds relies on that. The kit's
 * callbacks find their clip through the sound's user data.
 */
#include "Runtime/Audio/AudioClip.h"

#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/KitThreadAttachment.h"
#include "Runtime/BaseClasses/TransferOverrides.h"
#include "Runtime/Mono/ScriptRuntime.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingThreadAttachment.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/MainThread.h"
#include "Runtime/Utilities/StringUtility.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/object.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <mutex>

namespace Tarne
{
using namespace AudioKit;

namespace
{
constexpr uint32_t kTypeTreeMetaFlag = 0x10;

// Script-made clips share the one reader array of the pool: one call at a time uses it.
std::mutex s_ReaderArrayLock;

// The user data is the clip pointer that BuildExtendedInfo stored, so a clip must release its
// sounds before it goes away; the destructor does so.
AudioClip* ClipOf(Sound* sound)
{
    void* user = nullptr;
    if (sound == nullptr || sound->getUserData(&user) != kOK)
        return nullptr;
    return static_cast<AudioClip*>(user);
}

// Reports success even when no clip is found or the script fails, so the kit is never told of an
// error here.
Result AudioClipPCMReadCallback(Sound* sound, void* data, unsigned int bytes)
{
    if (AudioClip* clip = ClipOf(sound))
        clip->ReadPCM(data, bytes);
    return kOK;
}

Result AudioClipPCMSetPositionCallback(Sound* sound, int, unsigned int position, TimeUnit)
{
    if (AudioClip* clip = ClipOf(sound))
        clip->SetPCMPosition(position);
    return kOK;
}

// A paused channel counts as busy, since its owner may resume it. Both flags start as false, so a
// query that writes nothing leaves the channel idle.
bool ChannelIsBusy(Channel channel)
{
    bool playing = false, paused = false;
    channel.isPlaying(&playing);
    channel.getPaused(&paused);
    return playing || paused;
}

// Saturating conversions: 2^(bits-1) for full scale both ways, so that 1.0 stays the largest
// value of the width and the sign is kept for every width.
template <class T>
T ToInteger(float x, double scale, int64_t lowest, int64_t highest)
{
    // NaN has to go first: clamp would pass it through, and converting it to an integer is
    // undefined. The clamp happens in double, before the cast: for 8 bits, 1.0 gives 128 and is
    // stored as 127, while -1.0 gives -128 and fits.
    const double v = std::isnan(x) ? 0.0 : std::trunc(double(x) * scale);
    return T(std::clamp<double>(v, double(lowest), double(highest)));
}

// Counts single samples, not frames. The output may be unaligned for its width, so wider values
// are copied bytewise. An unlisted format ends the call with nothing written.
void WriteSamples(int format, const float* in, size_t count, uint8_t* out)
{
    for (size_t i = 0; i < count; ++i)
    {
        switch (format)
        {
        case kFormatPCM8: out[i] = uint8_t(ToInteger<int8_t>(in[i], 128.0, -128, 127)); break;
        case kFormatPCM16:
        {
            const int16_t v = ToInteger<int16_t>(in[i], 32768.0, -32768, 32767);
            std::memcpy(out + 2 * i, &v, 2);
            break;
        }
        case kFormatPCM24:
        {
            // There is no three-byte integer type, so the low three bytes are stored by hand,
            // lowest first: 0.5 gives 4194304, or 0x400000, stored as 00 00 40.
            const int32_t v = ToInteger<int32_t>(in[i], 8388608.0, -8388608, 8388607);
            out[3 * i] = uint8_t(v);
            out[3 * i + 1] = uint8_t(v >> 8);
            out[3 * i + 2] = uint8_t(v >> 16);
            break;
        }
        case kFormatPCM32:
        {
            const int32_t v = ToInteger<int32_t>(in[i], 2147483648.0, INT32_MIN, INT32_MAX);
            std::memcpy(out + 4 * i, &v, 4);
            break;
        }
        case kFormatPCMFloat: std::memcpy(out + 4 * i, in + i, 4); break;
        default: return;
        }
    }
}
} // namespace

AudioClip::~AudioClip() { ReleaseSounds(); }

// Clears the fields only; sounds that already exist stay until ReleaseSounds, which InitScriptClip
// calls right after this.
void AudioClip::Reset()
{
    Super::Reset();
    format = 0;
    type = 0;
    is3D = true;
    useHardware = false;
    loadMode = 0;
    audioData.clear();
    m_Resource = ResourceImageReference();
    m_ScriptCreated = false;
    m_ScriptLength = 0;
    m_ScriptStream = true;
    m_Frequency = m_Channels = m_BitsPerSample = 0;
}

// Reads or writes the sample bytes. Only a binary read can take the resource file path, and it
// depends on loadMode, which Transfer must therefore have read already.
template <class TransferFunction>
void AudioClip::TransferAudioData(TransferFunction& transfer)
{
    if constexpr (std::is_same_v<TransferFunction, BinaryReadTransfer>)
    {
        // The image for streamed data is preferred, with the default one as fallback.
        ResourceImage* image = transfer.GetResourceImage(kResourceImageStreamed);
        if (image == nullptr)
            image = transfer.GetResourceImage(kResourceImageDefault);
        if (loadMode == 2 && image != nullptr)
        {
            // The array's place holds where the bytes lie in the resource file.
            uint32_t size = 0, offset = 0;
            transfer.ReadOffset32(size);
            transfer.ReadOffset32(offset);
            audioData.clear();
            std::error_code error;
            const uintmax_t fileSize = std::filesystem::file_size(image->GetPath(), error);
            // The error is tested first because file_size then returns no usable size. The sum is
            // made in 64 bits: offset 4294967290 plus size 10 would wrap to 4 in 32 bits and pass
            // the check.
            if (error || size == 0 || uint64_t(offset) + size > fileSize)
            {
                ErrorAtLine(Format("AudioClip '%s': its audio data %u + %u lies outside the resource file '%s' (%llu bytes)",
                                   GetName(), offset, size, image->GetPath().c_str(),
                                   static_cast<unsigned long long>(error ? 0 : fileSize)),
                            __LINE__, GetInstanceID());
                // A path with size 0 marks the refusal: CreateSoundFromData returns null for it,
                // and LoadSound sees no data and so reports no second error.
                m_Resource = ResourceImageReference();
                m_Resource.path = image->GetPath(); // a refused range: no sound, and no fallback to the array
                m_Resource.size = 0;
                return;
            }
            m_Resource = ResourceImageReference{offset, size, image->GetPath()};
            return;
        }
        // Drops a range kept from an earlier read; otherwise CreateSoundFromData would go on
        // preferring the file to the array.
        m_Resource = ResourceImageReference();
    }
    transfer.Transfer(audioData, "m_AudioData");
    transfer.Align();
}

template <class TransferFunction>
void AudioClip::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(4);
    transfer.Transfer(format, "m_Format", kTypeTreeMetaFlag);
    transfer.Transfer(type, "m_Type", kTypeTreeMetaFlag);
    transfer.Transfer(is3D, "m_3D", kTypeTreeMetaFlag);
    transfer.Transfer(useHardware, "m_UseHardware", kTypeTreeMetaFlag);
    // The two flags before this share one alignment step, so the order of these transfers is part
    // of the stored layout.
    transfer.Align();
    // The stored name differs from the field: m_Stream holds the load mode, not a flag.
    transfer.Transfer(loadMode, "m_Stream", kTypeTreeMetaFlag);
    // Sample bytes contain no object references, so a remapping pass has nothing to do in them.
    if constexpr (!TransferFunction::IsRemapping())
        TransferAudioData(transfer);
}
TARNE_IMPLEMENT_TRANSFERS(AudioClip)

void AudioClip::AwakeFromLoad(int awakeMode)
{
    // With bit 0x2 set the sound is not loaded here; AwakeFromLoadThreaded loads it without
    // looking at any mode.
    Super::AwakeFromLoad(awakeMode);
    if (!(awakeMode & 0x2))
        LoadSound();
}

void AudioClip::AwakeFromLoadThreaded()
{
    Super::AwakeFromLoadThreaded();
    LoadSound();
}

// The source is chosen in a fixed order: script, resource file, then the array by loadMode.
// CreateSoundFromData tests in the same order, and the two must stay in step or the mode would not
// fit the data passed with it.
uint32_t AudioClip::GetKitMode() const
{
    uint32_t mode = is3D ? 0x4008052u : 0x400804Au;
    // Each set bit of the mask selects one type: 2, 9, 10, 12, 13, 17, 20, 21 and 22. The range
    // test must come first, since shifting by a negative or too large count is undefined.
    const bool typeBit = type >= 0 && type <= 22 && ((0x723604u >> type) & 1u);
    if (m_ScriptCreated)
        mode |= m_ScriptStream ? 0x480u : 0x400u;
    else if (!m_Resource.path.empty())
        mode |= kModeCreateStream;
    else if (loadMode != 1)
        mode |= kModeOpenMemory;
    else
        mode |= typeBit ? 0xA00u : 0x880u;
    // The same kind of mask, here for types 10, 12, 13, 17 and 21, whatever the source of the
    // data.
    if (type >= 0 && type <= 21 && ((0x223400u >> type) & 1u))
        mode |= kModeAccurateTime;
    return mode;
}

CreateSoundExInfo AudioClip::BuildExtendedInfo() const
{
    CreateSoundExInfo info;
    // Length in bytes. A script clip holds 4-byte floats: 2 channels of 44100 samples give 352800.
    // InitScriptClip limits this product to INT32_MAX, so it cannot overflow here.
    info.length = m_ScriptCreated         ? unsigned(m_Channels) * unsigned(m_ScriptLength) * 4u
                  : !m_Resource.path.empty() ? m_Resource.size
                                             : unsigned(audioData.size());
    info.fileOffset = m_Resource.path.empty() ? 0 : m_Resource.offset;
    info.numChannels = m_Channels;
    info.defaultFrequency = m_Frequency;
    info.format = format;
    if (m_ScriptCreated)
    {
        info.pcmReadCallback = &AudioClipPCMReadCallback;
        info.pcmSetPosCallback = &AudioClipPCMSetPositionCallback;
    }
    // The callbacks get the clip back from this pointer through ClipOf. It is set for clips from
    // every source, though only script clips install callbacks.
    info.userData = const_cast<AudioClip*>(this);
    info.suggestedSoundType = type;
    return info;
}

// Makes a new sound on each call and leaves it to the caller to store and release. Null means no
// manager, no data or a refusal by the kit.
Sound* AudioClip::CreateSoundFromData()
{
    AudioManager* manager = GetAudioManagerPtr();
    if (manager == nullptr)
        return nullptr;
    const uint32_t mode = GetKitMode();
    CreateSoundExInfo info = BuildExtendedInfo();
    if (m_ScriptCreated)
        return manager->CreateSound(GetName(), mode, &info, useHardware);
    if (m_Resource.path.empty())
    {
        if (audioData.empty())
            return nullptr;
        // The first argument changes meaning with the source: the clip's name for a script, the
        // address of the bytes here, and the file path for a resource.
        Sound* sound = manager->CreateSound(reinterpret_cast<const char*>(audioData.data()), mode, &info, useHardware);
        // Swapping with an empty vector also frees the capacity, which clear would keep. A stream
        // keeps its array, because the kit goes on reading from it. Once the array is gone, Reload
        // has to go to disk.
        if (sound != nullptr && !(mode & kModeCreateStream))
            std::vector<uint8_t>().swap(audioData); // the kit keeps its own copy
        return sound;
    }
    if (m_Resource.size == 0)
        return nullptr;
    return manager->CreateSound(m_Resource.path.c_str(), mode, &info, useHardware);
}

bool AudioClip::LoadSound()
{
    ReleaseSounds();
    // Noted before the creation, which may empty audioData; it tells a refused clip from one that
    // simply has no data.
    const bool hadData = !audioData.empty() || m_Resource.size > 0;
    m_Sound = CreateSoundFromData();
    if (m_Sound == nullptr)
    {
        // Without a running audio system the failure is not the clip's, so nothing is logged.
        if (hadData && GetAudioManagerPtr() != nullptr && GetAudioManager().GetKitSystem() != nullptr)
            ErrorAtLine(Format("AudioClip '%s' has audio data the audio system refused; it plays no sound", GetName()),
                        __LINE__, GetInstanceID());
        return false;
    }
    const bool stream = (GetKitMode() & kModeCreateStream) != 0;
    // The first sound becomes the first playback slot, still without channel or owner, so the
    // first play needs no second sound.
    if (stream && !useHardware)
        m_StreamInstances.push_back({m_Sound, Channel(), nullptr});
    int soundType = 0, sampleFormat = 0, channels = 0, bits = 0;
    m_Sound->getFormat(&soundType, &sampleFormat, &channels, &bits);
    // A stored type or format wins and only a zero is filled in, while channels, bits, frequency
    // and the 3D flag always take the kit's answer.
    if (type == 0)
        type = soundType;
    if (format == 0)
        format = sampleFormat;
    m_Channels = channels;
    m_BitsPerSample = bits;
    float frequency = 0;
    m_Sound->getDefaults(&frequency, nullptr);
    m_Frequency = int(frequency);
    uint32_t soundMode = 0;
    m_Sound->getMode(&soundMode);
    is3D = (soundMode & kMode3D) != 0;
    if (stream && useHardware)
    {
        // The sound was needed only for its properties. CreateChannel makes a new one for each
        // play, and until then length queries give 0. The load still counts as a success.
        m_Sound->release();
        m_Sound = nullptr;
    }
    return true;
}

// When the instance list is in use, m_Sound is one of its entries. It is released either through
// the list or on its own, never both, since a second release would hit a dead sound.
void AudioClip::ReleaseSounds()
{
    if (m_StreamInstances.empty())
    {
        if (m_Sound != nullptr)
            m_Sound->release();
    }
    else
    {
        for (StreamInstance& instance : m_StreamInstances)
        {
            // The channel stops before the sound it plays is released.
            instance.channel.stop();
            instance.sound->release();
        }
        m_StreamInstances.clear();
    }
    m_Sound = nullptr;
}

// Loads again from what is still in memory: the array, the script callbacks or the file range. A
// clip whose array was given up after loading goes through the persistent manager.
void AudioClip::Reload()
{
    if (!audioData.empty() || m_ScriptCreated || m_Resource.size > 0)
        LoadSound();
    else if (PersistentManager* persistent = GetPersistentManagerPtr())
        persistent->ReloadFromDisk(*this);
}

// Starts playback in one of three ways. A plain clip plays its one sound on any number of
// channels, a stream without hardware takes a slot of its own, and a hardware stream is made anew.
// An empty channel means that playback did not start.
Channel AudioClip::CreateChannel(AudioSourceEntry* owner)
{
    AudioManager* manager = GetAudioManagerPtr();
    if (manager == nullptr)
        return Channel();
    Channel channel;
    if (!IsStream())
        channel = m_Sound != nullptr ? manager->PlaySound(m_Sound) : Channel();
    else if (!useHardware)
        channel = GetStreamChannel(owner);
    else
    {
        // There is only one hardware stream at a time: a new play releases the sound of the play
        // before it.
        ReleaseSounds();
        m_Sound = CreateSoundFromData();
        channel = m_Sound != nullptr ? manager->PlaySound(m_Sound) : Channel();
    }
    if (channel)
        channel.setMode(is3D ? kMode3D : kMode2D);
    return channel;
}

// A streamed sound has one read position, so overlapping plays need separate sounds. Two sources
// playing at once take two slots; when one of them stops, its slot serves the next play. The list
// grows to the highest overlap and shrinks only in ReleaseSounds.
Channel AudioClip::GetStreamChannel(AudioSourceEntry* owner)
{
    AudioManager& manager = GetAudioManager();
    for (StreamInstance& instance : m_StreamInstances)
    {
        if (instance.channel && ChannelIsBusy(instance.channel))
            continue;
        // The former owner is told before its slot gets a new channel, so that it does not go on
        // steering another source's playback.
        if (instance.owner != nullptr && instance.owner != owner)
            instance.owner->OnChannelReleased();
        instance.channel = manager.PlaySound(instance.sound);
        instance.owner = owner;
        return instance.channel;
    }
    Sound* sound = CreateSoundFromData();
    if (sound == nullptr)
        return Channel();
    const Channel channel = manager.PlaySound(sound);
    m_StreamInstances.push_back({sound, channel, owner});
    return channel;
}

// Instances hold plain pointers to their owners, so an owner must call this before it goes away,
// or GetStreamChannel would later call into a dead object. The sounds and channels stay for reuse.
void AudioClip::ForgetOwner(const AudioSourceEntry* owner)
{
    for (StreamInstance& instance : m_StreamInstances)
        if (instance.owner == owner)
            instance.owner = nullptr;
}

// Counts samples per channel, the same unit as the frames in SetData and GetData; 0 without a
// sound.
unsigned int AudioClip::GetSampleCount() const
{
    unsigned int length = 0;
    if (m_Sound != nullptr)
        m_Sound->getLength(&length, kTimeUnitPCM);
    return length;
}

// The kit answers in whole milliseconds, so 2500 gives 2.5 and finer parts are lost.
float AudioClip::GetLengthSeconds() const
{
    unsigned int ms = 0;
    if (m_Sound != nullptr)
        m_Sound->getLength(&ms, kTimeUnitMS);
    return float(ms) / 1000.0f;
}

// Asks the sound instead of reading the format field, which may hold a stored value; the
// conversions must match the real layout of the locked memory.
int AudioClip::KitSampleFormat() const
{
    int sampleFormat = kFormatNone;
    if (m_Sound != nullptr)
        m_Sound->getFormat(nullptr, &sampleFormat, nullptr, nullptr);
    return sampleFormat;
}

// Asks the sound for its real mode. A clip without a sound fails silently, a stream with the
// caller's message.
bool AudioClip::CheckSampleAccess(const char* streamError)
{
    if (m_Sound == nullptr)
        return false;
    uint32_t mode = 0;
    m_Sound->getMode(&mode);
    if (mode & kModeCreateStream)
    {
        ErrorAtLine(streamError, __LINE__, GetInstanceID());
        return false;
    }
    return true;
}

// Works in bytes towards the kit and in single samples towards the use function. With 2 channels
// of 16 bits a frame is 4 bytes, so offset 100 starts at byte 400. Only the first locked block is
// passed on, so callers must clip the range to the sound first.
template <class Use>
void AudioClip::WithLockedFrames(unsigned int frames, unsigned int offsetFrames, Use&& use)
{
    const size_t frameBytes = size_t(m_Channels) * size_t(m_BitsPerSample / 8);
    void* p1 = nullptr;
    void* p2 = nullptr;
    unsigned int l1 = 0, l2 = 0;
    const Result locked = m_Sound->lock(unsigned(offsetFrames * frameBytes), unsigned(frames * frameBytes), &p1, &p2, &l1, &l2);
    if (locked != kOK)
    {
        ErrorAtLine(ResultText(locked), __LINE__, GetInstanceID());
        return;
    }
    use(p1, size_t(frames) * size_t(m_Channels));
    // Unlocks with exactly the pointers and lengths that lock returned.
    m_Sound->unlock(p1, p2, l1, l2);
}

void AudioClip::SetData(const float* samples, unsigned int frames, unsigned int offsetFrames)
{
    if (!CheckSampleAccess("Cannot set data on streamed sample"))
        return;
    const unsigned int n = GetSampleCount();
    // The comparison keeps the unsigned subtraction from wrapping. With 1000 samples, offset 900
    // and 200 frames, room is 100 and 100 frames are discarded; an offset of 1000 or more leaves
    // no room.
    const unsigned int room = offsetFrames < n ? n - offsetFrames : 0;
    if (frames > room)
    {
        WarningAtLine(Format("Data too long to fit the audioclip: %s. %i sample(s) discarded", GetName(), int(frames - room)),
                      __LINE__, GetInstanceID());
        frames = room;
    }
    if (frames == 0)
        return;
    const int sampleFormat = KitSampleFormat();
    WithLockedFrames(frames, offsetFrames, [&](void* bytes, size_t count) {
        WriteSamples(sampleFormat, samples, count, static_cast<uint8_t*>(bytes));
    });
}

void AudioClip::GetData(float* samples, unsigned int frames, unsigned int offsetFrames)
{
    if (!CheckSampleAccess("Cannot get data from streamed sample"))
        return;
    const unsigned int n = GetSampleCount();
    const unsigned int room = offsetFrames < n ? n - offsetFrames : 0;
    if (frames > room)
    {
        WarningAtLine(Format("Data longer than the AudioClip: %s. %i sample(s) copied", GetName(), int(room)), __LINE__,
                      GetInstanceID());
        // The rest of the caller's buffer stays as it was.
        frames = room;
    }
    if (frames == 0)
        return;
    const int sampleFormat = KitSampleFormat();
    // Checked before locking, so an unsupported format gives an error and leaves the buffer
    // untouched.
    if (BytesPerSample(sampleFormat) == 0)
    {
        ErrorAtLine("Conversion from this format NOT supported", __LINE__, GetInstanceID());
        return;
    }
    WithLockedFrames(frames, offsetFrames,
                     [&](void* bytes, size_t count) { ConvertToFloat(sampleFormat, bytes, count, samples); });
}

// Turns the object into a script clip, dropping what it held before. If the arguments are refused
// it stays an empty, named clip. A false result can also mean that the kit made no sound.
bool AudioClip::InitScriptClip(const char* name, int lengthSamples, int channels, int frequency, bool threeD, bool stream)
{
    Reset();
    ReleaseSounds();
    SetName(name);
    // Checked before anything divides by the channel count or sizes a buffer from these.
    if (channels < 1 || channels > kMaxScriptChannels || frequency <= 0 || frequency > kMaxFrequency ||
        lengthSamples <= 0 || uint64_t(lengthSamples) * uint64_t(channels) * 4u > uint64_t(INT32_MAX))
    {
        // The size is multiplied in 64 bits, after the tests for positive values: 300000000
        // samples in 2 channels need 2400000000 bytes, which is over the limit and ends here.
        ErrorAtLine(Format("AudioClip '%s' cannot be made: %d channel(s) (1 to %d), %d Hz and %d sample(s) per channel "
                           "do not make a clip",
                           name, channels, kMaxScriptChannels, frequency, lengthSamples),
                    __LINE__, GetInstanceID());
        return false;
    }
    m_ScriptCreated = true;
    m_ScriptLength = lengthSamples;
    m_ScriptStream = stream;
    m_Channels = channels;
    m_Frequency = frequency;
    is3D = threeD;
    format = kFormatPCMFloat;
    m_BitsPerSample = 32;
    // Both methods are looked up before the sound is made, because creating it hands the kit the
    // callbacks that use them. Without a script object they stay null and the callbacks return
    // early.
    m_ReaderMethod = m_PositionMethod = nullptr;
    if (GetCachedScriptingObject() != nullptr)
        if (ScriptingManager* scripting = GetScriptingManagerPtr())
        {
            ScriptingMethodRegistry& methods = scripting->GetMethodRegistry();
            m_ReaderMethod = methods.GetMethod("TarneEngine", "AudioClip", "InvokePCMReaderCallback_Internal", 0);
            m_PositionMethod = methods.GetMethod("TarneEngine", "AudioClip", "InvokePCMSetPositionCallback_Internal", 0);
        }
    m_Sound = CreateSoundFromData();
    if (m_Sound != nullptr && stream && !useHardware)
        m_StreamInstances.push_back({m_Sound, Channel(), nullptr});
    return m_Sound != nullptr;
}

// Runs the script's reader on the shared array and copies the result out. The lock is held across
// the script call, since another clip would otherwise overwrite the samples before they are
// copied. If something needed is missing or the script throws, the kit's buffer is not written.
void AudioClip::ReadPCM(void* data, unsigned int bytes)
{
    std::lock_guard<std::mutex> lock(s_ReaderArrayLock);
    KitThreadAttachment attachment;
    AudioManager* manager = GetAudioManagerPtr();
    ScriptAudioBufferPool* pool = manager != nullptr ? manager->GetScriptBufferPool() : nullptr;
    ScriptingObjectPtr self = GetCachedScriptingObject();
    if (pool == nullptr || self == nullptr || m_ReaderMethod == nullptr || !Scripting::IsCurrentThreadAttached())
        return;
    // The kit counts bytes and the array floats: 4096 bytes ask for 1024 elements.
    ScriptingArrayPtr array = pool->GetReaderArray(bytes / 4);
    if (array == nullptr)
        return;
    // The array is shared by every script clip: a reader that leaves it alone gives silence, not
    // the samples of the clip read before.
    std::memset(mono_array_addr_with_size(array, sizeof(float), 0), 0, bytes / 4 * sizeof(float));
    ScriptingInvocation invocation(m_ReaderMethod);
    invocation.object = self;
    invocation.logContextInstanceID = GetInstanceID();
    invocation.Arguments().AddArray(array);
    ScriptingExceptionPtr exception = nullptr;
    invocation.Invoke(&exception);
    if (exception == nullptr)
        std::memcpy(data, mono_array_addr_with_size(array, sizeof(float), 0), bytes / 4 * sizeof(float));
}

// Passes the new position to the script. It takes no lock, as the shared array is not involved.
void AudioClip::SetPCMPosition(unsigned int position)
{
    KitThreadAttachment attachment;
    ScriptingObjectPtr self = GetCachedScriptingObject();
    if (self == nullptr || m_PositionMethod == nullptr || !Scripting::IsCurrentThreadAttached())
        return;
    ScriptingInvocation invocation(m_PositionMethod);
    invocation.object = self;
    invocation.logContextInstanceID = GetInstanceID();
    // The script side takes a signed integer, so larger positions stop at INT32_MAX instead of
    // turning negative.
    invocation.Arguments().AddInt(int32_t(std::min<unsigned int>(position, INT32_MAX)));
    ScriptingExceptionPtr exception = nullptr;
    invocation.Invoke(&exception);
}

// An estimate by load mode: kit memory for 0, the system-wide stream buffer size for 2. For mode 1
// the type decides whether the array, the kit's memory or both count.
int AudioClip::GetRuntimeMemorySize() const
{
    unsigned int memory = 0;
    if (m_Sound != nullptr)
        m_Sound->getMemoryUsed(&memory);
    size_t total = sizeof(AudioClip);
    switch (loadMode)
    {
    case 0: total += memory; break;
    case 2:
    {
        unsigned int streamBuffer = 0;
        AudioManager* manager = GetAudioManagerPtr();
        if (manager != nullptr && manager->GetKitSystem() != nullptr)
            manager->GetKitSystem()->getStreamBufferSize(&streamBuffer, nullptr);
        total += streamBuffer;
        break;
    }
    case 1: total += (type == 9 || type == 22) ? audioData.capacity() : type == 14 ? audioData.capacity() + memory : memory; break;
    default: break;
    }
    // Summed as size_t and capped, so a large total does not come out negative.
    return int(std::min<size_t>(total, INT_MAX));
}
} // namespace Tarne
