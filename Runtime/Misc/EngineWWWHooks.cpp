/*
 * Fills the table of function pointers through which the download object reaches the engine.
 * Stream hooks forward to WebStreamData, and the timing hooks forward to the delayed-call manager
 * when there is one.
 */
#include "Runtime/Misc/EngineWWWHooks.h"

#include "Runtime/BaseClasses/DelayedCallManager.h"
#include "Runtime/Misc/WebStreamData.h"
#include "Runtime/Misc/WebStreamHeader.h"

#include <new>

namespace Tarne
{
namespace
{
// TestStreamHeader casts one enum straight to the other, so their values must stay equal; a change
// on one side stops the build here.
static_assert(int(WWWHooks::kStreamHeaderComplete) == int(WebStreamHeader::kParsed));
static_assert(int(WWWHooks::kStreamHeaderNeedsMoreBytes) == int(WebStreamHeader::kNeedMoreData));
static_assert(int(WWWHooks::kNotAStream) == int(WebStreamHeader::kNotAWebStream));

// Parses into a temporary header, so the test leaves no state behind and can be repeated as more
// bytes arrive.
WWWHooks::StreamHeaderTest TestStreamHeader(const uint8_t* data, size_t size)
{
    WebStreamHeader header;
    return static_cast<WWWHooks::StreamHeaderTest>(header.Parse(data, data + size));
}

// Returns null when memory for the stream cannot be allocated, so the caller must check.
WebStreamData* CreateStream(const char* cacheUrl, int cacheVersion, uint32_t crc)
{
    return new (std::nothrow) WebStreamData(cacheUrl, cacheVersion, crc);
}

// 0 means the size is not known yet, as the header has not been parsed.
uint32_t GetStreamSize(const WebStreamData* stream)
{
    return stream->IsHeaderParsed() ? stream->GetHeader().completeFileSize : 0;
}

// On false nothing was scheduled and cleanup was not called, so userData is still the caller's.
bool CallDelayed(WWWHooks::DelayedCall call, Object* object, float delay, void* userData, float repeatRate,
                 WWWHooks::DelayedCleanup cleanup, int mode)
{
    DelayedCallManager* manager = GetDelayedCallManager();
    if (manager == nullptr)
        return false;
    manager->CallDelayed(call, object, delay, userData, repeatRate, cleanup, mode);
    return true;
}

// Id 0 means a call made without an object and is passed on as null. A nonzero id whose object is
// no longer loaded cancels nothing; otherwise it would turn into null too and be taken for id 0.
void CancelCallDelayed(int instanceID, WWWHooks::DelayedCall call, WWWHooks::DelayedCallMatch match, void* userData)
{
    DelayedCallManager* manager = GetDelayedCallManager();
    Object* object = instanceID != 0 ? Object::FindLoadedObject(instanceID) : nullptr;
    if (manager != nullptr && (object != nullptr || instanceID == 0))
        manager->CancelCallDelayed(object, call, match, userData);
}

// The entries are matched to the members of WWWHooks by position, so both must keep the same
// order. The lambdas capture nothing, which lets them convert to plain function pointers.
const WWWHooks kEngineHooks = {
    &TestStreamHeader,
    &CreateStream,
    [](WebStreamData* stream) { stream->Retain(); },
    [](WebStreamData* stream) { stream->Release(); },
    [](WebStreamData* stream, const uint8_t* data, size_t size, bool isLast) { stream->FeedData(data, size, isLast); },
    [](const WebStreamData* stream) { return stream->IsReady(); },
    [](const WebStreamData* stream) { return stream->IsFailed(); },
    [](const WebStreamData* stream) { return stream->IsCached(); },
    &GetStreamSize,
    [](WebStreamData* stream, int priority) { stream->SetThreadPriority(priority); },
    &CallDelayed,
    &CancelCallDelayed,
    [](const Object* object) { return object != nullptr ? object->GetInstanceID() : 0; },
};
} // namespace

const WWWHooks& GetEngineWWWHooks()
{
    return kEngineHooks;
}
} // namespace Tarne
