#pragma once
// A test card any device can draw, through GfxDevice operations only: over a clear colour, a red
// triangle from a small built-in "!!GLES" program in the left third of the target and a white
// sphere lit fixed-function by one directional light from the left in the middle third, both from
// static vertex buffers. The right third stays clear. A person looks at the PNG the tests write;
// Check compares the picture with what the scene must show.

#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Utilities/ColorRGBAf.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Tarne
{
class SubProgram;
}

namespace Tarne::TestSupport
{
// RGBA8 pixels, bottom row first (as GL reads them).
struct TestCardPicture
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    const uint8_t* At(int x, int y) const { return &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
};

class DeviceTestCard
{
public:
    static constexpr ColorRGBAf kClearColor{0.125f, 0.25f, 0.5f, 1.0f};

    // Makes the program and the buffers on device; a device that cannot make a vertex buffer leaves
    // the card not ready (Error says so). Without a usable "!!GLES" program the triangle is drawn
    // fixed-function in red, as a shader falls back to its last subshader.
    explicit DeviceTestCard(GfxDevice& device);
    ~DeviceTestCard();
    DeviceTestCard(const DeviceTestCard&) = delete;
    DeviceTestCard& operator=(const DeviceTestCard&) = delete;

    bool IsReady() const { return m_Error.empty(); }
    const std::string& Error() const { return m_Error; }
    bool UsesProgram() const { return m_Program != nullptr; }

    // Clears and draws the card over a width x height target (the current one).
    void Draw(int width, int height);
    // Reads the target back through the device: ReadbackImage, else CaptureScreenshot.
    bool Read(int width, int height, TestCardPicture& picture, std::string& error) const;
    // What the picture gets wrong; empty when it shows the card.
    static std::vector<std::string> Check(const TestCardPicture& picture);

private:
    GfxDevice& m_Device;
    std::string m_Error;
    std::unique_ptr<SubProgram> m_Program;
    VBO* m_Triangle = nullptr;
    VBO* m_Sphere = nullptr;
    uint32_t m_SphereIndexCount = 0;
    uint32_t m_SphereVertexCount = 0;
    ChannelAssigns m_TriangleChannels;
    ChannelAssigns m_SphereChannels;
};
} // namespace Tarne::TestSupport
