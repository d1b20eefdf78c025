#pragma once
// What a download object needs of two subsystems built after this library: the web streams
// (Runtime/Misc) and the delayed calls (Runtime/BaseClasses). Runtime/Misc fills one table in
// (GetEngineWWWHooks, Runtime/Misc/EngineWWWHooks.h); a download is given the table when it is
// made, and tests hand it a double.

#include <cstddef>
#include <cstdint>

namespace Tarne
{
class Object;
class WebStreamData;

struct WWWHooks
{
    // The header test of the bytes received so far; the values are those of
    // WebStreamHeader::ParseResult.
    enum StreamHeaderTest
    {
        kStreamHeaderComplete = 0,
        kStreamHeaderNeedsMoreBytes = 1,
        kNotAStream = 2,
    };

    // ---- web streams
    StreamHeaderTest (*testStreamHeader)(const uint8_t* data, size_t size);
    // cacheUrl null: the payload stays in memory. The stream's worker starts at once; the caller
    // holds no reference until it retains. Null when the stream cannot be made.
    WebStreamData* (*createStream)(const char* cacheUrl, int cacheVersion, uint32_t crc);
    void (*retainStream)(WebStreamData* stream);
    // The last release destroys the stream.
    void (*releaseStream)(WebStreamData* stream);
    void (*feedStream)(WebStreamData* stream, const uint8_t* data, size_t size, bool isLast);
    bool (*isStreamReady)(const WebStreamData* stream);
    // Whether the stream has ended with an error; it then answers ready too.
    bool (*isStreamFailed)(const WebStreamData* stream);
    // Whether the stream still writes into the disk cache.
    bool (*isStreamCached)(const WebStreamData* stream);
    // The whole stream's declared size once its header is parsed, else 0.
    uint32_t (*getStreamSize)(const WebStreamData* stream);
    void (*setStreamThreadPriority)(WebStreamData* stream, int priority);

    // ---- delayed calls
    using DelayedCall = void (*)(Object* object, void* userData);
    using DelayedCleanup = void (*)(void* userData);
    using DelayedCallMatch = bool (*)(void* callUserData, void* cancelUserData);
    // Registers a call for object (null: none) with the delayed-call manager's delay, repeat
    // rate and mode. False when there is no manager: nothing was registered.
    bool (*callDelayed)(DelayedCall call, Object* object, float delay, void* userData, float repeatRate,
                        DelayedCleanup cleanup, int mode);
    // Cancels the calls of the object with that instance id whose function is call and whose
    // user data match; nothing when the object is gone (its calls then drop at the next update).
    void (*cancelCallDelayed)(int instanceID, DelayedCall call, DelayedCallMatch match, void* userData);
    // 0 for null.
    int (*getInstanceID)(const Object* object);
};
} // namespace Tarne
