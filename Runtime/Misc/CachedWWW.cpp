/*
 * Makes a finished download out of a bundle already in the cache: Open reads the entry into a
 * stream and passes its one reference to the new object, whose destructor releases it.
 */
#include "Runtime/Misc/CachedWWW.h"

#include "Runtime/Misc/CachedBundleStream.h"
#include "Runtime/Misc/EngineWWWHooks.h"
#include "Runtime/Misc/WebStreamData.h"

#include <new>

namespace Tarne
{
WWW* CachedWWW::Open(const char* url, int version, uint32_t crc)
{
    WebStreamData* stream = OpenCachedBundleStream(url, version, false);
    if (stream == nullptr)
        return nullptr;
    return new CachedWWW(url, version, crc, stream);
}

CachedWWW::CachedWWW(const char* url, int version, uint32_t crc, WebStreamData* stream)
    : WWW(GetEngineWWWHooks(), true, version, crc), m_Url(url), m_Stream(stream)
{
}

CachedWWW::~CachedWWW()
{
    m_Stream->Release();
}
} // namespace Tarne
