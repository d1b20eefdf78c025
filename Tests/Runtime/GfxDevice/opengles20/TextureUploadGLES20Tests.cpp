// Texture upload on the OpenGL ES 2.0 device over a headless Mesa context: the caps are filled
// from the context, with extensions masked where a test needs the software decoders.

#include "Runtime/GfxDevice/GLQueryOverrides.h"
#include "Runtime/GfxDevice/opengles20/CapsGLES20.h"
#include "Runtime/GfxDevice/opengles20/TexturesGLES20.h"
#include "Runtime/Textures/TextureFormat.h"
#include "Runtime/Utilities/GPUAllocation.h"
#include "Tests/Runtime/GfxDevice/opengles20/DeviceGLES20Test.h"
#include "Tests/Support/GLCallLog.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TextureSampling.h"

#include <GLES2/gl2ext.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace Tarne
{
namespace
{
using TestSupport::GLCall;
using TestSupport::GLCallLog;
using TestSupport::LogCapture;
using Bytes = std::vector<uint8_t>;

// Each of these names can announce some form of DXT support, so a test that needs the software
// decoder has to hide them together.
const char* const kDXTExtensions[] = {"GL_EXT_texture_compression_s3tc", "GL_EXT_texture_compression_dxt1",
                                      "GL_CHROMIUM_texture_compression_dxt3", "GL_CHROMIUM_texture_compression_dxt5"};

// Gives each test one texture name and caps read anew from the context. Tests overwrite single
// caps to force a path, and the next SetUp fills them again.
class TextureUploadGLES20 : public DeviceGLES20Test
{
protected:
    void SetUp() override
    {
        DeviceGLES20Test::SetUp();
        // Needs the context that the base SetUp provides, because the caps are queried from GL.
        FillCaps({});
        m_Texture = m_Device->CreateTextureID();
    }
    void TearDown() override
    {
        // Has to come before the base TearDown, while the device can still delete the texture.
        m_Device->DeleteTexture(m_Texture);
        DeviceGLES20Test::TearDown();
    }

    // The caps as the device creation fills them, without the given extensions.
    static void FillCaps(const std::vector<std::string>& masked)
    {
        GLQueryOverrides overrides;
        overrides.maskedExtensions.insert(masked.begin(), masked.end());
        SetGLQueryOverrides(&overrides);
        InitCapsGLES20(GetDeviceCaps());
        // The overrides are a local object, so the registered pointer must be cleared before the
        // function returns or later GL queries would read a dead object.
        SetGLQueryOverrides(nullptr);
    }
    static void MaskDXT() { FillCaps({std::begin(kDXTExtensions), std::end(kDXTExtensions)}); }

    static std::vector<GLCall> CallsNamed(const GLCallLog& log, const char* name)
    {
        // Keeps the order of the log, so an index into the result is also the order in which the
        // levels were sent.
        std::vector<GLCall> calls;
        for (const GLCall& call : log.Calls())
            if (call.name == name)
                calls.push_back(call);
        return calls;
    }

    // Passes the buffer's true size, which lets a test trigger the bounds checks simply by handing
    // over a short buffer.
    void Upload2D(const Bytes& data, int width, int height, int32_t format, int mips, int skip = 0,
                  TextureColorSpace colorSpace = kTexColorSpaceLinear)
    {
        m_Device->UploadTexture2D(m_Texture, kTexDim2D, data.data(), int(data.size()), width, height,
                                  TextureFormat(format), mips, 0, skip, colorSpace);
    }

    // A difference of 2 per channel is allowed for rounding in the decoders and in drawing.
    static void ExpectNear(const uint8_t* actual, const uint8_t (&expected)[4], const std::string& where)
    {
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(int(actual[c]), int(expected[c]), 2) << where << " channel " << c;
    }

    TextureID m_Texture;
};

// A 4 x 4 block of one colour for DXT5: alpha end points 255, all indices 0; colour end points
// pure red (0xF800) and black, all indices 0.
Bytes RedDXT5Block()
{
    // End points are stored low byte first, so 0x00, 0xF8 reads as 0xF800, with all five red bits
    // set. Index 0 selects the first end point for colour and for alpha, which makes every texel
    // opaque red.
    return {0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0x00, 0xF8, 0x00, 0x00, 0, 0, 0, 0};
}

TEST_F(TextureUploadGLES20, CompressedFormatsWithoutSupportAreDecodedWithOneWarningEach)
{
    struct Case
    {
        int32_t format;
        const char* warning;
    };
    const Case cases[] = {
        {kTexFormatPVRTC_RGB4, "WARNING: PVRTC texture format is not supported, decompressing texture\n"},
        {kTexFormatDXT5, "WARNING: DXT texture format is not supported, decompressing texture\n"},
        {kTexFormatETC_RGB4, "WARNING: ETC texture format is not supported, decompressing texture\n"},
        {kTexFormatATC_RGBA8, "WARNING: ATC texture format is not supported, decompressing texture\n"},
    };
    MaskDXT();
    // Must follow MaskDXT, because filling the caps rewrites this table and would switch ETC1 on
    // again.
    GetDeviceCaps().supportsTextureFormat[kTexFormatETC_RGB4] = false; // Mesa has ETC1
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.format);
        // The bytes are an arbitrary pattern: only the calls and the warning are checked here, not
        // the decoded colours.
        const Bytes data(size_t(CalculateImageMipMapSize(8, 8, c.format)), 0x5A);
        // Created inside the loop, so each case counts its own warning and not those of earlier
        // formats.
        LogCapture console;
        GLCallLog log;
        Upload2D(data, 8, 8, c.format, 4);
        const std::string text = console.Text();
        // Counts the occurrences instead of testing for one, since a warning repeated for each of
        // the four levels would also satisfy Contains. The search resumes one character past each
        // hit, so it always moves forward.
        EXPECT_EQ(1u, [&] {
            size_t n = 0;
            for (size_t at = text.find(c.warning); at != std::string::npos; at = text.find(c.warning, at + 1))
                ++n;
            return n;
        }());
        EXPECT_EQ(0, log.Count("CompressedTexImage2D"));
        const std::vector<GLCall> levels = CallsNamed(log, "TexImage2D");
        ASSERT_EQ(4u, levels.size()) << log.Describe();
        // The levels measure 8, 4, 2 and 1 a side, all as plain RGBA bytes. The last value, 0,
        // sits where the call takes its pixel pointer.
        for (int level = 0; level < 4; ++level)
            EXPECT_EQ((std::vector<double>{GL_TEXTURE_2D, double(level), GL_RGBA, double(8 >> level),
                                           double(8 >> level), 0, GL_RGBA, GL_UNSIGNED_BYTE, 0}),
                      levels[size_t(level)].args);
        EXPECT_EQ(GLenum(GL_NO_ERROR), GetGLES().GetError());
    }
}

TEST_F(TextureUploadGLES20, SupportedCompressedFormatsGoToGLAsTheyAre)
{
    ASSERT_TRUE(GetDeviceCaps().SupportsTextureFormat(kTexFormatDXT1)) << "Mesa offers DXT1";
    const Bytes data(size_t(CalculateImageMipMapSize(8, 8, kTexFormatDXT1)), 0x33);
    LogCapture console;
    GLCallLog log;
    Upload2D(data, 8, 8, kTexFormatDXT1, 4);
    EXPECT_FALSE(console.Contains("decompressing"));
    EXPECT_EQ(0, log.Count("TexImage2D"));
    // DXT1 takes 8 bytes per 4 x 4 block: the 8 x 8 level has four blocks, 32 bytes, and the 1 x 1
    // level still fills one whole block, 8 bytes.
    EXPECT_TRUE(log.Has("CompressedTexImage2D", {GL_TEXTURE_2D, 0, GL_COMPRESSED_RGB_S3TC_DXT1_EXT, 8, 8, 0, 32, 0}));
    EXPECT_TRUE(log.Has("CompressedTexImage2D", {GL_TEXTURE_2D, 3, GL_COMPRESSED_RGB_S3TC_DXT1_EXT, 1, 1, 0, 8, 0}));
    EXPECT_EQ(GLenum(GL_NO_ERROR), GetGLES().GetError());
}

TEST_F(TextureUploadGLES20, CompressedImageSizesCountWholeBlocks)
{
    struct Case
    {
        int32_t format;
        bool sRGB;
        int width, height;
        // Zero means that the format has no GL form in the requested colour space.
        GLenum internalFormat;
        int size;
    };
    // Sizes round up to whole blocks: DXT5 at 5 x 4 is two blocks by one at 16 bytes each, so 32.
    // PVRTC has a minimum size instead: 16 x 8 texels at 2 bits and 8 x 8 at 4 bits both come to
    // 32 bytes, even for a 4 x 4 image.
    const Case cases[] = {
        {kTexFormatDXT3, false, 8, 8, GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, 64},
        {kTexFormatDXT1, true, 1, 1, GL_COMPRESSED_SRGB_S3TC_DXT1_EXT, 8},
        {kTexFormatDXT5, true, 5, 4, GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT5_EXT, 32},
        {kTexFormatPVRTC_RGB2, false, 4, 4, GL_COMPRESSED_RGB_PVRTC_2BPPV1_IMG, 32},
        {kTexFormatPVRTC_RGBA4, false, 4, 4, GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG, 32},
        {kTexFormatPVRTC_RGBA4, true, 4, 4, 0, 32},
        // Two blocks a side: the GL size, where the rounded bit count gave 18.
        {kTexFormatETC_RGB4, false, 6, 6, GL_ETC1_RGB8_OES, 32},
        {kTexFormatATC_RGB4, false, 4, 8, GL_ATC_RGB_AMD, 16},
        {kTexFormatATC_RGBA8, false, 4, 4, GL_ATC_RGBA_INTERPOLATED_ALPHA_AMD, 16},
    };
    for (const Case& c : cases)
    {
        const CompressedImageSize size = GetCompressedImageSize(c.format, c.sRGB, c.width, c.height);
        EXPECT_EQ(c.internalFormat, size.internalFormat) << c.format;
        EXPECT_EQ(c.size, size.size) << c.format;
    }
}

TEST_F(TextureUploadGLES20, ETC1LevelOfSixBySixIsTakenByGL)
{
    ASSERT_TRUE(GetDeviceCaps().SupportsTextureFormat(kTexFormatETC_RGB4)) << "Mesa offers ETC1";
    // Two by two blocks of 8 bytes. GL checks the size argument itself and raises an error for any
    // other value, which the GetError check below would show.
    const Bytes data(32, 0);
    GLCallLog log;
    Upload2D(data, 6, 6, kTexFormatETC_RGB4, 1);
    EXPECT_TRUE(log.Has("CompressedTexImage2D", {GL_TEXTURE_2D, 0, GL_ETC1_RGB8_OES, 6, 6, 0, 32, 0}));
    EXPECT_EQ(GLenum(GL_NO_ERROR), GetGLES().GetError());
}

TEST_F(TextureUploadGLES20, LevelsAboveTheSizeLimitAreDroppedAndLaterLevelsMoveUp)
{
    // Lowered below the 8 x 8 top level, so that level is too large while the 4 x 4 one just fits.
    GetDeviceCaps().maxTextureSize = 4;
    const Bytes data(size_t(CalculateImageMipMapSize(8, 8, kTexFormatRGBA32)), 0x10);
    GLCallLog log;
    Upload2D(data, 8, 8, kTexFormatRGBA32, 4);
    const std::vector<GLCall> levels = CallsNamed(log, "TexImage2D");
    ASSERT_EQ(3u, levels.size()) << log.Describe();
    // GL levels are numbered from 0 again after the drop: the chain's 4 x 4 level becomes level 0.
    // Without this shift the texture would have no base level and be incomplete.
    for (int level = 0; level < 3; ++level)
    {
        EXPECT_EQ(level, levels[size_t(level)].args[1]);
        EXPECT_EQ(4 >> level, levels[size_t(level)].args[3]);
    }
    // Dropped levels still count: the caller's chain is what was handed over.
    EXPECT_EQ(size_t(data.size()), GetRegisteredGPUAllocationSize(uint64_t(m_Texture.id)));
}

TEST_F(TextureUploadGLES20, LevelSkipDropsTopLevelsAndKeepsTheMaximumLevel)
{
    // Forced on so that the maximum level is sent whatever the context offers.
    GetDeviceCaps().hasMipMaxLevel = true;
    const Bytes data(size_t(CalculateImageMipMapSize(8, 8, kTexFormatRGB565)), 0x10);
    GLCallLog log;
    Upload2D(data, 8, 8, kTexFormatRGB565, 4, 1);
    // The value comes from the chain's four levels, 4 - 1 = 3, and is not lowered by the skip,
    // although only levels 0 to 2 are sent.
    EXPECT_TRUE(log.Has("TexParameteri", {GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL_APPLE, 3}));
    const std::vector<GLCall> levels = CallsNamed(log, "TexImage2D");
    ASSERT_EQ(3u, levels.size()) << log.Describe();
    for (int level = 0; level < 3; ++level)
        EXPECT_EQ((std::vector<double>{GL_TEXTURE_2D, double(level), GL_RGB, double(4 >> level), double(4 >> level), 0,
                                       GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 0}),
                  levels[size_t(level)].args);
    // A skip past the chain keeps the last level.
    log.Clear();
    // Nine skipped levels of a chain of four are held to three, so the 1 x 1 level goes out alone
    // as level 0.
    Upload2D(data, 8, 8, kTexFormatRGB565, 4, 9);
    ASSERT_EQ(1, log.Count("TexImage2D"));
    EXPECT_TRUE(log.Has("TexImage2D", {GL_TEXTURE_2D, 0, GL_RGB, 1, 1, 0, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 0}));
}

TEST_F(TextureUploadGLES20, FloatPixelsAreConvertedToRGBA32AndWalkedAtSixteenBytes)
{
    ASSERT_TRUE(GetDeviceCaps().SupportsTextureFormat(kTexFormatARGBFloat));
    // Sixteen bytes per pixel: 64 for the 2 x 2 level and 16 for the 1 x 1 level, 80 in all.
    const Bytes data(size_t(4 * 16 + 16), 0);
    GLCallLog log;
    Upload2D(data, 2, 2, kTexFormatARGBFloat, 2);
    // GL receives 4 bytes per pixel, but the source must be stepped at 16: the second level starts
    // at byte 64, where a walk at the converted size would start it at byte 16.
    EXPECT_TRUE(log.Has("TexImage2D", {GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, 0}));
    EXPECT_TRUE(log.Has("TexImage2D", {GL_TEXTURE_2D, 1, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, 0}));
    // Counts the 80 source bytes handed over, not the 20 bytes of converted pixels.
    EXPECT_EQ(data.size(), GetRegisteredGPUAllocationSize(uint64_t(m_Texture.id)));
    EXPECT_EQ(GLenum(GL_NO_ERROR), GetGLES().GetError());
}

TEST_F(TextureUploadGLES20, ColourSpaceSelectsTheSRGBColumnOrStops)
{
    const Bytes rgba(size_t(CalculateImageSize(4, 4, kTexFormatRGBA32)), 0x80);
    {
        GLCallLog log;
        // The expected call names the sRGB format twice because OpenGL ES 2.0 requires the
        // internal format and the pixel format to match.
        Upload2D(rgba, 4, 4, kTexFormatRGBA32, 1, 0, kTexColorSpaceSRGB);
        EXPECT_TRUE(log.Has("TexImage2D",
                            {GL_TEXTURE_2D, 0, GL_SRGB_ALPHA_EXT, 4, 4, 0, GL_SRGB_ALPHA_EXT, GL_UNSIGNED_BYTE, 0}));
    }
    // PVRTC taken natively has no sRGB form: nothing is sent.
    GetDeviceCaps().supportsTextureFormat[kTexFormatPVRTC_RGB4] = true;
    const Bytes pvrtc(size_t(CalculateImageMipMapSize(8, 8, kTexFormatPVRTC_RGB4)), 0);
    LogCapture console;
    GLCallLog log;
    Upload2D(pvrtc, 8, 8, kTexFormatPVRTC_RGB4, 4, 0, kTexColorSpaceSRGB);
    EXPECT_TRUE(console.Contains("Format not supported: 32!")) << console.Text();
    EXPECT_EQ(0, log.Count("CompressedTexImage2D"));
    EXPECT_EQ(0, log.Count("TexImage2D"));
}

TEST_F(TextureUploadGLES20, WrongDimensionAndThreeDimensionsAreRefused)
{
    // 64 bytes are exactly right for 4 x 4 and for 2 x 2 x 4 pixels of RGBA32, so the size cannot
    // be the reason for either refusal.
    const Bytes data(64, 0);
    LogCapture console;
    GLCallLog log;
    m_Device->UploadTexture2D(m_Texture, kTexDim3D, data.data(), 64, 4, 4, kTexFormatRGBA32, 1, 0, 0,
                              kTexColorSpaceLinear);
    m_Device->UploadTexture3D(m_Texture, data.data(), 64, 2, 2, 4, kTexFormatRGBA32, 1, 0);
    EXPECT_TRUE(console.Contains("Incorrect texture dimension! (dimension = 3)")) << console.Text();
    EXPECT_TRUE(console.Contains("3D textures are not supported by OpenGLES!")) << console.Text();
    // Counts calls of every name, so a refused upload may not even bind the texture.
    EXPECT_EQ(0, log.Count()) << log.Describe();
}

TEST_F(TextureUploadGLES20, LevelsPastTheDataStopTheUploadAndKeepTheLevelsBefore)
{
    // Two of four RGBA levels of 8 x 8: 256 + 64 bytes, and half of the third.
    const Bytes data(256 + 64 + 8, 0x20);
    LogCapture console;
    GLCallLog log;
    Upload2D(data, 8, 8, kTexFormatRGBA32, 4);
    EXPECT_EQ(2, log.Count("TexImage2D")) << log.Describe();
    EXPECT_TRUE(console.Contains("Texture data ends before mip level 2 (328 bytes given)")) << console.Text();
    // Here only the bytes of the two levels sent are registered, 256 + 64, unlike levels dropped
    // for the size limit, which still count.
    EXPECT_EQ(size_t(320), GetRegisteredGPUAllocationSize(uint64_t(m_Texture.id)));
    // No data at all for a chain.
    log.Clear();
    // Null data with a size of 0 sends no level, and the earlier 320 bytes must be replaced by 0
    // instead of staying registered.
    m_Device->UploadTexture2D(m_Texture, kTexDim2D, nullptr, 0, 8, 8, kTexFormatRGBA32, 1, 0, 0,
                              kTexColorSpaceLinear);
    EXPECT_EQ(0, log.Count("TexImage2D"));
    EXPECT_EQ(size_t(0), GetRegisteredGPUAllocationSize(uint64_t(m_Texture.id)));
}

TEST_F(TextureUploadGLES20, MemoryBookkeepingFollowsUploadsAndDeletion)
{
    const Bytes data(size_t(CalculateImageMipMapSize(4, 4, kTexFormatRGBA32)), 0);
    LogCapture console;
    Upload2D(data, 4, 4, kTexFormatRGBA32, 3);
    // Uploading again to the same texture has to replace its registration. Adding a second one
    // would log the warning checked below, and summing both would give 168 bytes instead of 84.
    Upload2D(data, 4, 4, kTexFormatRGBA32, 3);
    EXPECT_FALSE(console.Contains("already registered")) << console.Text();
    EXPECT_EQ(data.size(), GetRegisteredGPUAllocationSize(uint64_t(m_Texture.id)));
    // The id stays in m_Texture, so it can still be looked up below. TearDown deletes the same id
    // again, which means a repeated deletion has to be tolerated.
    m_Device->DeleteTexture(m_Texture);
    EXPECT_EQ(size_t(0), GetRegisteredGPUAllocationSize(uint64_t(m_Texture.id)));
}

TEST_F(TextureUploadGLES20, DecodedDXT5ReadsBackRedIn2DAndOnEveryCubeFace)
{
    MaskDXT();
    // If DXT5 still counted as supported, GL would decode the block and the software decoder would
    // go untested.
    ASSERT_FALSE(GetDeviceCaps().SupportsTextureFormat(kTexFormatDXT5));
    const uint8_t red[4] = {255, 0, 0, 255};
    const Bytes block = RedDXT5Block();
    Upload2D(block, 4, 4, kTexFormatDXT5, 1);
    // Draws whatever is bound, so this relies on the upload leaving its texture bound.
    const Bytes flat = TestSupport::DrawBoundTexture2D(kSize, kSize);
    ExpectNear(&flat[0], red, "2D");

    Bytes faces;
    for (int face = 0; face < 6; ++face)
        faces.insert(faces.end(), block.begin(), block.end());
    const TextureID cube = m_Device->CreateTextureID();
    // Each face holds one 16-byte block, so 16 is the distance from one face to the next in the
    // 96-byte buffer.
    m_Device->UploadTextureCube(cube, faces.data(), int(faces.size()), 16, 4, kTexFormatDXT5, 1, 0,
                                kTexColorSpaceLinear);
    for (int face = 0; face < 6; ++face)
    {
        const Bytes pixels = TestSupport::DrawBoundCubeFace(face, kSize, kSize);
        // Reads pixel (4, 4), away from the face's edges, at four bytes per pixel.
        ExpectNear(&pixels[(4 * kSize + 4) * 4], red, "face " + std::to_string(face));
    }
    EXPECT_EQ(GLenum(GL_NO_ERROR), GetGLES().GetError());
    // The fixture deletes only m_Texture, so the cube texture has to be deleted here.
    m_Device->DeleteTexture(cube);
}

TEST_F(TextureUploadGLES20, DecodedTwoByTwoLevelShowsItsFourTexels)
{
    MaskDXT();
    // Colour end points red and blue (four-colour mode); texel indices row by row, two bits each:
    // row 0 = 0, 1, 0, 0 and row 1 = 2, 3, 0, 0. Read at the block's own width, the second row
    // would repeat texels 2 and 3 of the first (red, red).
    const Bytes block = {0x00, 0xF8, 0x1F, 0x00, 0x04, 0x0E, 0x00, 0x00};
    Upload2D(block, 2, 2, kTexFormatDXT1, 1);
    const Bytes pixels = TestSupport::DrawBoundTexture2D(kSize, kSize);
    // Indices 2 and 3 blend the end points by thirds: two parts red to one part blue gives 170 and
    // 85, and the reverse gives 85 and 170. The first end point, 0xF800, is greater than 0x001F,
    // which is what selects this mode.
    const uint8_t expected[2][2][4] = {{{255, 0, 0, 255}, {0, 0, 255, 255}}, {{170, 0, 85, 255}, {85, 0, 170, 255}}};
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 2; ++column)
        {
            // Samples at 2 and 6 on each axis, near the middle of a texel drawn four pixels wide,
            // so that neighbouring texels do not bleed in.
            const int x = column * 4 + 2, y = row * 4 + 2;
            ExpectNear(&pixels[size_t(y * kSize + x) * 4], expected[row][column],
                       "texel " + std::to_string(column) + "," + std::to_string(row));
        }
}

TEST_F(TextureUploadGLES20, CubeFacesGetTheSizeLimitAndFormatChecks)
{
    GetDeviceCaps().maxCubeMapSize = 4;
    const int faceBytes = CalculateImageMipMapSize(8, 8, kTexFormatRGBA32);
    const Bytes faces(size_t(faceBytes) * 6, 0x40);
    {
        GLCallLog log;
        m_Device->UploadTextureCube(m_Texture, faces.data(), int(faces.size()), faceBytes, 8, kTexFormatRGBA32, 4, 0,
                                    kTexColorSpaceLinear);
        const std::vector<GLCall> levels = CallsNamed(log, "TexImage2D");
        // Six faces of three levels each, since the 8 x 8 level of every face is over the limit.
        ASSERT_EQ(18u, levels.size()) << log.Describe();
        // Faces go out one after another with all their levels, so the sixth face starts at index
        // 5 * 3 = 15.
        EXPECT_EQ((std::vector<double>{GL_TEXTURE_CUBE_MAP_POSITIVE_X + 5, 0, GL_RGBA, 4, 4, 0, GL_RGBA,
                                       GL_UNSIGNED_BYTE, 0}),
                  levels[15].args);
        // As with 2D textures the dropped levels count: six faces of 340 bytes, 2040 in all.
        EXPECT_EQ(size_t(faces.size()), GetRegisteredGPUAllocationSize(uint64_t(m_Texture.id)));
    }
    // Makes the cube path take PVRTC natively, where the missing sRGB form stops it before any
    // face is sent.
    GetDeviceCaps().supportsTextureFormat[kTexFormatPVRTC_RGB4] = true;
    const int pvrtcFace = CalculateImageSize(4, 4, kTexFormatPVRTC_RGB4);
    const Bytes pvrtc(size_t(pvrtcFace) * 6, 0);
    LogCapture console;
    GLCallLog log;
    m_Device->UploadTextureCube(m_Texture, pvrtc.data(), int(pvrtc.size()), pvrtcFace, 4, kTexFormatPVRTC_RGB4, 1, 0,
                                kTexColorSpaceSRGB);
    EXPECT_TRUE(console.Contains("Format not supported: 32!")) << console.Text();
    EXPECT_EQ(0, log.Count("CompressedTexImage2D"));
}

TEST_F(TextureUploadGLES20, CubeFacesPastTheDataStopTheUpload)
{
    const int faceBytes = CalculateImageSize(4, 4, kTexFormatRGBA32);
    struct Case
    {
        int dataSize;     // of a buffer of six faces
        int faceDataSize; // as the caller claims
        // Equals the number of TexImage2D calls, because each face has a single level.
        int facesSent;
        const char* message;
    };
    // A face needs 64 bytes. The first case gives 330, enough for five faces with 10 bytes left
    // for the sixth. The last claims more per face than the whole buffer holds, and its message
    // shows that the buffer is checked before the face's own levels. A claim that large would also
    // overflow an int offset when multiplied by the face number.
    const Case cases[] = {
        {faceBytes * 5 + 10, faceBytes, 5, "Cubemap data ends before face 5"},
        // Faces that claim fewer bytes than their level needs.
        {faceBytes * 6, faceBytes - 1, 0, "Cubemap face 0 data ends before mip level 0"},
        {faceBytes * 6, -1, 0, "Cubemap face 0 data ends before mip level 0"},
        {faceBytes * 6, INT32_MAX, 0, "Cubemap data ends before face 0"},
    };
    // The buffer really holds six faces and only the claimed sizes are wrong, so an upload that
    // ignored them would succeed and show up in the call count.
    const Bytes faces(size_t(faceBytes) * 6, 0x40);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.message);
        LogCapture console;
        GLCallLog log;
        m_Device->UploadTextureCube(m_Texture, faces.data(), c.dataSize, c.faceDataSize, 4, kTexFormatRGBA32, 1, 0,
                                    kTexColorSpaceLinear);
        EXPECT_EQ(c.facesSent, log.Count("TexImage2D")) << log.Describe();
        EXPECT_TRUE(console.Contains(c.message)) << console.Text();
    }
}

TEST_F(TextureUploadGLES20, SubImagesAreConvertedAndBoundedByTheirData)
{
    const Bytes base(size_t(CalculateImageSize(4, 4, kTexFormatRGBA32)), 0);
    // Allocates the level first, since a sub-image can only update a level that already exists.
    Upload2D(base, 4, 4, kTexFormatRGBA32, 1);
    // ARGB32 has no GL form: the 2 x 2 region is converted to RGBA first.
    const Bytes argb = {255, 10, 20, 30, 255, 10, 20, 30, 255, 10, 20, 30, 255, 10, 20, 30};
    // Updates level 0 at offset (2, 2) with a size of 2 x 2, the corner quarter of the 4 x 4
    // image.
    m_Device->UploadTextureSubData2D(m_Texture, argb.data(), int(argb.size()), 0, 2, 2, 2, 2, kTexFormatARGB32,
                                     kTexColorSpaceLinear);
    const Bytes pixels = TestSupport::DrawBoundTexture2D(kSize, kSize);
    const uint8_t converted[4] = {10, 20, 30, 255};
    const uint8_t untouched[4] = {0, 0, 0, 0};
    // With two pixels drawn per texel, pixel (6, 6) shows texel (3, 3) inside the region and pixel
    // (1, 1) shows texel (0, 0) outside it. Alpha moved from the first byte to the last also shows
    // that the channels were reordered.
    ExpectNear(&pixels[size_t(6 * kSize + 6) * 4], converted, "updated");
    ExpectNear(&pixels[size_t(1 * kSize + 1) * 4], untouched, "outside");

    LogCapture console;
    GLCallLog log;
    // One byte short of the 2 * 2 * 4 = 16 the region needs, so nothing may be read or sent.
    m_Device->UploadTextureSubData2D(m_Texture, argb.data(), int(argb.size()) - 1, 0, 0, 0, 2, 2, kTexFormatARGB32,
                                     kTexColorSpaceLinear);
    // The DXT1 region is refused for its format, so only uncompressed data takes this path in the
    // test.
    m_Device->UploadTextureSubData2D(m_Texture, argb.data(), int(argb.size()), 0, 0, 0, 4, 4, kTexFormatDXT1,
                                     kTexColorSpaceLinear);
    EXPECT_EQ(0, log.Count("TexSubImage2D"));
    EXPECT_TRUE(console.Contains("needs 16 bytes, 15 given")) << console.Text();
    EXPECT_TRUE(console.Contains("Format not supported: 10!")) << console.Text();
}

TEST_F(TextureUploadGLES20, UploadLeavesUnitZeroActiveForTheDevice)
{
    m_Device->SetTexture(kShaderFragment, 3, 0, m_Texture, kTexDim2D, 0.0f);
    const Bytes data(64, 0);
    Upload2D(data, 4, 4, kTexFormatRGBA32, 1);
    EXPECT_EQ(GL_TEXTURE0, GetInt(GL_ACTIVE_TEXTURE));
    // The cached unit must agree with GL. If they differed, a later bind could skip its
    // glActiveTexture call and change the wrong unit.
    EXPECT_EQ(0, m_Device->GetState().activeGLTextureUnit);
    EXPECT_EQ(m_Texture.id, GetInt(GL_TEXTURE_BINDING_2D));
}
} // namespace
} // namespace Tarne
