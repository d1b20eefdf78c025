#pragma once
// A GL ES device of either kind over a 32 × 32 headless context, with an orthographic view of
// -2..2 in x and y (a pixel is 1/8 unit, the centre is pixel 16), no depth test, back faces culled
// and a white fixed-function material lit from +x under a dim ambient. There are no materials yet:
// the draws rely on that device state.

#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/GfxDeviceShell.h"
#include "Tests/Support/HeadlessGLContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

namespace Tarne::TestSupport
{
struct DeviceKind
{
    const char* name;
    GLESAPI api;
    GfxDevice* (*create)();
};
// ES 2.0, then ES 1.1.
extern const DeviceKind kHeadlessDevices[2];
inline void PrintTo(const DeviceKind& kind, std::ostream* out) { *out << kind.name; }
inline std::string DeviceKindName(const ::testing::TestParamInfo<DeviceKind>& info) { return info.param.name; }

inline int Brightness(const HeadlessGLContext::RGBA& p) { return int(p.r) + int(p.g) + int(p.b); }

class HeadlessMeshScene : public ::testing::TestWithParam<DeviceKind>
{
protected:
    using RGBA = HeadlessGLContext::RGBA;
    static constexpr int kSize = 32;
    static constexpr float kHalfView = 2.0f;

    // False (the test is skipped) without a headless context of the kind.
    bool SetUpDevice();
    void TearDownDevice();

    void Clear() { m_Device->Clear(kGfxClearAll, ColorRGBAf(0, 0, 0, 1), 1.0f, 0); }
    std::vector<RGBA> Pixels() const;
    bool Covered(int x, int y) const { return Brightness(m_GL->ReadPixel(x, y)) > 0; }
    // The pixel a point of the view lands on.
    static int PixelOf(float coordinate) { return int((coordinate + kHalfView) * (kSize / (2 * kHalfView))); }

    DeviceCaps m_SavedCaps;
    std::unique_ptr<HeadlessGLContext> m_GL;
    std::unique_ptr<GfxDevice> m_Device;
    ChannelAssigns m_Channels; // position and normal
};
} // namespace Tarne::TestSupport
