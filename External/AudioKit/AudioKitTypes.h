#pragma once
// The audio kit's numbers: result codes, mode flags, sound types and formats, time units, output
// types and speaker modes, the creation record and the callback shapes. The engine stores and passes
// these numbers as they are, so each keeps its value.

#include <cstddef>
#include <cstdint>

namespace AudioKit
{
class Sound;
class DSP;
class System;
class Channel;

enum Result : int
{
    kOK = 0,
    kErrAlreadyLocked = 1,
    kErrBadCommand = 2,
    kErrChannelAlloc = 3,
    kErrFileBad = 4,
    kErrFileNotFound = 5,
    kErrInitialization = 6,
    kErrInitialized = 7,
    kErrMemory = 8,
    kErrNotReady = 9,
    kErrOutputInit = 10,
    kErrOutputFormat = 11,
    kErrUnsupported = 12,
    kErrNeedsSoftware = 13,
    kErrFormat = 25,
    kErrInvalidHandle = 36,
    kErrInvalidParam = 37,
    kErrInvalidSpeaker = 38,
    kErrFileEOF = 39,
    kErrOutputDriverCall = 40,
};

// The kit's text for a result; "Unknown error." for codes it does not define.
const char* ResultText(int result);

// Sound and channel mode bits.
enum Mode : uint32_t
{
    kModeDefault = 0x0,
    kModeLoopOff = 0x1,
    kModeLoopNormal = 0x2,
    kMode2D = 0x8,
    kMode3D = 0x10,
    kModeSoftware = 0x40,
    kModeCreateStream = 0x80,
    kModeCreateSample = 0x100,
    kModeCreateCompressedSample = 0x200,
    kModeOpenUser = 0x400,
    kModeOpenMemory = 0x800,
    kModeAccurateTime = 0x4000,
    kModeMpegSearch = 0x8000,
    kModeUnicode = 0x1000000,
    kMode3DCustomRolloff = 0x4000000,
    kModeOpenMemoryPoint = 0x10000000,
};

enum SoundType : int
{
    kSoundTypeUnknown = 0, // sniff the header
    kSoundTypeAIFF = 1,
    kSoundTypeOggVorbis = 12,
    kSoundTypeMPEG = 13,
    kSoundTypeUser = 18,
    kSoundTypeWAV = 19,
    kSoundTypeHardwareDecoder = 24, // a hardware decoder this kit does not have: answers kErrFormat
};

enum SoundFormat : int
{
    kFormatNone = 0,
    kFormatPCM8 = 1, // signed
    kFormatPCM16 = 2,
    kFormatPCM24 = 3, // three bytes, little-endian
    kFormatPCM32 = 4,
    kFormatPCMFloat = 5,
};

// Bytes of one sample of a PCM format; 0 for other formats.
int BytesPerSample(int format);

enum TimeUnit : uint32_t
{
    kTimeUnitMS = 1,
    kTimeUnitPCM = 2,
    kTimeUnitPCMBytes = 4,
    kTimeUnitRawBytes = 8,
};

enum OutputType : int
{
    kOutputAutodetect = 0, // SDL audio
    kOutputNoSound = 2,    // mixes into nothing at the pace of the real-time clock
    kOutputCapture = 3,    // mixes in System::update what the clock advanced, into a WAV file
    kOutputOffline = 4,    // mixes only when pulled (System::mixOffline)
};

enum SpeakerMode : int
{
    kSpeakerModeRaw = 0,
    kSpeakerModeMono = 1,
    kSpeakerModeStereo = 2,
    kSpeakerModeQuad = 3,
    kSpeakerModeSurround = 4,
    kSpeakerMode5Point1 = 5,
    kSpeakerMode7Point1 = 6,
    kSpeakerModeProLogic = 7,
};

enum DelayType : int
{
    kDelayDSPClockStart = 1,
};

enum SystemCallbackType : int
{
    kSystemCallbackDeviceListChanged = 0,
};

struct Vector
{
    float x = 0, y = 0, z = 0;
};

using PCMReadCallback = Result (*)(Sound* sound, void* data, unsigned int dataBytes);
using PCMSetPositionCallback = Result (*)(Sound* sound, int subsound, unsigned int position, TimeUnit unit);
using SystemCallback = Result (*)(System* system, int type, void* data1, void* data2);
// Gain of a channel at a distance; called from System::update on its caller's thread.
using RolloffCallback = float (*)(Channel* channel, float distance);
using AllocCallback = void* (*)(unsigned int size, uint32_t type);
using ReallocCallback = void* (*)(void* block, unsigned int size, uint32_t type);
using FreeCallback = void (*)(void* block, uint32_t type);

// The sound creation record. Fields the caller leaves zero take their defaults.
struct CreateSoundExInfo
{
    int cbsize = sizeof(CreateSoundExInfo);
    unsigned int length = 0;     // bytes of memory data, of the file range, or of a user sound
    unsigned int fileOffset = 0; // start of the file range
    int numChannels = 0;         // user sounds
    int defaultFrequency = 0;    // user sounds
    int format = kFormatNone;    // user sounds
    unsigned int decodeBufferSize = 0;
    int initialSubsound = 0;
    int numSubsounds = 0;
    PCMReadCallback pcmReadCallback = nullptr;
    PCMSetPositionCallback pcmSetPosCallback = nullptr;
    void* userData = nullptr;
    int suggestedSoundType = kSoundTypeUnknown;
    // Streams only: 0 asks for a hardware decoder, 1 for the kit's software decoder.
    int decoderPolicy = 0;
};

struct DSPState;
using DSPReadCallback = Result (*)(DSPState* state, float* inBuffer, float* outBuffer, unsigned int length,
                                   int inChannels, int outChannels);

struct DSPDescription
{
    char name[32] = {};
    int channels = 0; // 0: the output's channel count
    DSPReadCallback read = nullptr;
    void* userData = nullptr;
};

// What a read callback receives; instance is the unit it runs for.
struct DSPState
{
    DSP* instance = nullptr;
    void* pluginData = nullptr;
};
} // namespace AudioKit
