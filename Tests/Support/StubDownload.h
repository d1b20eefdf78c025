#pragma once
// A download double over the engine's web streams: no bytes, done at once, no error. Tests
// derive from it and override only what their download does differently.

#include "Runtime/Misc/EngineWWWHooks.h"
#include "Runtime/Utilities/WWW.h"

#include <cstddef>
#include <cstdint>

namespace Tarne::TestSupport
{
class StubDownload : public WWW
{
public:
    const uint8_t* GetData() const override { return nullptr; }
    const uint8_t* GetBuffer() const override { return nullptr; }
    size_t GetSize() const override { return 0; }
    size_t GetPartialSize() const override { return 0; }
    double GetETA() const override { return 0.0; }
    void LockPartialData() override {}
    void UnlockPartialData() override {}
    void Cancel() override {}
    float GetProgress() const override { return IsDone() ? 1.0f : 0.0f; }
    float GetUploadProgress() const override { return 1.0f; }
    const char* GetError() const override { return nullptr; }
    const char* GetUrl() const override { return "http://127.0.0.1/"; }
    bool IsDone() const override { return true; }
    void WaitForStream() override {}
    int GetDownloadKind() const override { return 0; }
    bool IsFinished() const override { return IsDone(); }
    size_t GetExpectedSize() const override { return 0; }

protected:
    StubDownload() : WWW(GetEngineWWWHooks(), false, 0, 0) {}
    ~StubDownload() override = default;
};
} // namespace Tarne::TestSupport
