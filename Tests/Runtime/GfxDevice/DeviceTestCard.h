#pragma once
// A test card any device can draw, through GfxDevice operations only: over a clear colour, a red
// triangle from a small built-in "!!GLES" program in the left third of the target and a white
// sphere lit fixed-function by one directional light from the left in the middle third, both from
// static vertex buffers. The right third holds the texture rows, drawn through one fixed-function
// texture stage with nearest sampling: an RGBA32 checker above, and below it one small quad per
// format the device decodes in software (PVRTC 2 and 4 bits RGB and RGBA, ATC RGB and RGBA, DXT5,
// ETC1), each texture a solid colour. The card is drawn into a render texture of the target's size
// and that texture onto the target through an immediate-mode quad; a device without render
// textures draws the card straight onto the target. A person looks at the PNG the tests write;
// Check compares the picture with what the scene must show.

#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GLQueryOverrides.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/TextureStage.h"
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

    // The driver's own DXT and ETC1 extensions masked: installed while a device fills its caps, the
    // card's DXT5 and ETC1 quads go through the software decoders like the formats Mesa lacks.
    static GLQueryOverrides SoftwareDecodingOverrides();
    // The compressed formats of the card's quads, which all need the software decoders then.
    static std::vector<int32_t> DecodedFormats();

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
    // False on a device that makes no render textures: Draw then draws straight onto the target.
    bool UsesRenderTexture() const { return m_Color.IsValid(); }

    // Clears and draws the card over a width x height target (the current one), by way of the
    // render texture, which is made on the first call and again when the size changes.
    void Draw(int width, int height);
    // Reads the target back through the device: ReadbackImage, else CaptureScreenshot.
    bool Read(int width, int height, TestCardPicture& picture, std::string& error) const;
    // Reads the render texture the last Draw drew into; the current target is set back after.
    bool ReadRenderTexture(TestCardPicture& picture, std::string& error);
    // What the picture gets wrong; empty when it shows the card.
    static std::vector<std::string> Check(const TestCardPicture& picture);

private:
    // A texture of the card with the property sheet that binds it to the one texture stage; one
    // sheet per texture, as a device may skip rebinding for the sheet it saw last.
    struct CardTexture
    {
        TextureID texture;
        ZaredeDar::PropertySheet sheet;
    };

    void MakeTextures();
    void DrawScene(int width, int height);
    bool MakeRenderTexture(int width, int height);
    void DestroyRenderTexture();
    // The render texture over the whole current target of width x height, as one immediate-mode
    // quad.
    void DrawRenderTexture(int width, int height);
    void BindTexture(const CardTexture& texture);

    GfxDevice& m_Device;
    std::string m_Error;
    std::unique_ptr<SubProgram> m_Program;
    VBO* m_Triangle = nullptr;
    VBO* m_Sphere = nullptr;
    uint32_t m_SphereIndexCount = 0;
    uint32_t m_SphereVertexCount = 0;
    ChannelAssigns m_TriangleChannels;
    ChannelAssigns m_SphereChannels;

    // Four vertices a quad: the checker first, then the decoded quads.
    VBO* m_Quads = nullptr;
    ChannelAssigns m_QuadChannels;
    TextureStage m_Stage;
    TextureCombinersHandle* m_Combiners = nullptr;
    std::vector<CardTexture> m_Textures; // the checker first, then the decoded quads in order
    CardTexture m_Target;                // the render texture's colour, bound as a texture
    RenderSurfaceHandle m_Color;
    RenderSurfaceHandle m_Depth;
    int m_TargetWidth = 0;
    int m_TargetHeight = 0;
};
} // namespace Tarne::TestSupport
