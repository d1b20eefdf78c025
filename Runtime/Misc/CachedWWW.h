#pragma once
// A download served from the bundle cache (download kind 2): the committed entry of its URL and
// version is read back when it is made, so it is done at once and nothing goes over the
// network. It has no bytes for scripts, only its asset bundle.

#include "Runtime/Utilities/WWW.h"

#include <string>

namespace Tarne
{
class CachedWWW final : public WWW
{
public:
    static constexpr int kDownloadKind = 2;

    // Null when the cache has no readable entry for (url, version): the caller downloads.
    static WWW* Open(const char* url, int version, uint32_t crc);

    const uint8_t* GetData() const override { return nullptr; }
    const uint8_t* GetBuffer() const override { return nullptr; }
    size_t GetSize() const override { return 0; }
    size_t GetPartialSize() const override { return 0; }
    double GetETA() const override { return 0.0; }
    void LockPartialData() override {}
    void UnlockPartialData() override {}
    void Cancel() override {}
    float GetProgress() const override { return 1.0f; }
    float GetUploadProgress() const override { return 1.0f; }
    const char* GetError() const override { return nullptr; }
    const char* GetUrl() const override { return m_Url.c_str(); }
    bool IsDone() const override { return true; }
    void WaitForStream() override {}
    int GetDownloadKind() const override { return kDownloadKind; }
    // The entry's files as a finished memory stream.
    WebStreamData* GetWebStream() const override { return m_Stream; }
    bool IsFinished() const override { return true; }
    size_t GetExpectedSize() const override { return 0; }

private:
    CachedWWW(const char* url, int version, uint32_t crc, WebStreamData* stream);
    ~CachedWWW() override;

    std::string m_Url;
    WebStreamData* m_Stream; // one reference held
};
} // namespace Tarne
