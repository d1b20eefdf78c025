/*
 * Draws a fixed scene of a triangle, a lit sphere and rows of textured quads, then reads pixels
 * back and compares them with colours worked out on the CPU. The constructor makes the buffers,
 * the program and the textures; Draw renders the scene into a render texture that the card owns
 * and copies it to the targets that were active before. ReadRenderTexture fetches that texture's
 * pixels, Read those of whatever target is active, and Check works on the fetched picture without
 * touching the device. Drawing and checking share the layout constants and the swatch table, so a
 * changed position or colour moves both together.
 */
#include "Tests/Runtime/GfxDevice/DeviceTestCard.h"

#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/ShaderErrors.h"
#include "Runtime/Shaders/SubProgram.h"
#include "Runtime/Textures/Image.h"
#include "Runtime/Textures/TextureFormat.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace Tarne::TestSupport
{
namespace
{
// World units: the target spans x -3..3, so each third is 2 wide, and as much of y round 0 as
// keeps pixels square (-1..1 on a target three times as wide as high); the view looks down -z.
constexpr float kHalfWidth = 3.0f;
// Less than the half height of 1 on a 3:1 target and than the middle third's half width of 1, so
// clear pixels stay visible round the sphere.
constexpr float kSphereRadius = 0.8f;
constexpr int kSphereStacks = 16;
// With 16 stacks this makes 17 * 25 = 425 vertices, well inside the range of 16-bit indices.
constexpr int kSphereSlices = 24;
// Triangle corners, counter-clockwise, in the left third.
constexpr float kTriangle[3][3] = {{-2.7f, -0.7f, 0.0f}, {-1.3f, -0.7f, 0.0f}, {-2.0f, 0.7f, 0.0f}};

constexpr const char* kTriangleProgram = "!!GLES\n"
                                         "#ifdef VERTEX\n"
                                         "attribute vec4 _glesVertex;\n"
                                         "uniform mat4 glstate_matrix_mvp;\n"
                                         "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }\n"
                                         "#endif\n"
                                         "#ifdef FRAGMENT\n"
                                         "void main() { gl_FragColor = vec4(1.0, 0.0, 0.0, 1.0); }\n"
                                         "#endif\n";

// FillMesh uploads this struct as raw bytes: the position has to stay first and the normal at byte
// 12, with a stride of 24.
struct PositionNormal
{
    float position[3];
    float normal[3];
};

// Same layout rule as PositionNormal, but with two floats in the second channel and a stride of
// 20.
struct PositionUV
{
    float position[3];
    float uv[2];
};

// The texture rows in the right third (x 1..3). The checker's texels are square, 0.2 world units
// (six pixels on the 192 x 64 card), and sampled nearest, so each texel shows as one flat cell.
constexpr int kCheckerColumns = 8;
constexpr int kCheckerRows = 4;
constexpr float kCheckerLeft = 1.2f;
constexpr float kCheckerBottom = 0.15f;
constexpr float kCheckerCell = 0.2f;
// The two colours differ by at least 60 in every colour channel, far above the tolerance of 2 in
// Check, so swapped texels can't pass.
constexpr uint8_t kCheckerColors[2][4] = {{240, 200, 40, 255}, {60, 20, 100, 255}};
// Decoded quads: two rows of four below the checker, 0.36 units a side.
constexpr int kSwatchColumns = 4;
constexpr float kSwatchSize = 0.36f;
// Eight texels hold whole blocks in both widths used here: 8 x 4 for 2 bpp PVRTC and 4 x 4 for the
// other formats.
constexpr int kSwatchTextureSize = 8;

// Swatch 5 is in column 1 of row 1, so it starts at x 1.57 and y -0.94. The last column ends at
// 2.93, just inside the target's edge at 3.
float SwatchLeft(int i)
{
    return 1.07f + 0.5f * float(i % kSwatchColumns);
}
// Row 1 reaches down to -0.94 of the -1 available on a 3:1 target. A ninth swatch would start a
// third row at -1.42, outside the view.
float SwatchBottom(int i)
{
    return -0.46f - 0.48f * float(i / kSwatchColumns);
}

// One solid colour per compressed format, in the formats' 5-bit channels. PVRTC keeps 4 bits of
// its first colour's blue, so blue is one of the values 4 bits widen to (b4 << 1 | b4 >> 3).
struct Swatch
{
    // Goes into the failure message of Check, nowhere else.
    const char* name;
    int32_t format;
    // Values 0 to 31. SolidBlock packs them into the block and SwatchColor derives the expected
    // bytes from them, so the two have to agree on how a format widens each channel.
    int r, g, b;
};

constexpr Swatch kSwatches[] = {
    {"PVRTC RGB 2 bpp", kTexFormatPVRTC_RGB2, 31, 16, 0},  {"PVRTC RGBA 2 bpp", kTexFormatPVRTC_RGBA2, 0, 16, 31},
    {"PVRTC RGB 4 bpp", kTexFormatPVRTC_RGB4, 31, 0, 17},  {"PVRTC RGBA 4 bpp", kTexFormatPVRTC_RGBA4, 8, 31, 8},
    {"ATC RGB", kTexFormatATC_RGB4, 31, 31, 0},            {"ATC RGBA", kTexFormatATC_RGBA8, 16, 0, 31},
    {"DXT5", kTexFormatDXT5, 0, 31, 16},                   {"ETC1", kTexFormatETC_RGB4, 31, 8, 8},
};
constexpr int kSwatchCount = int(sizeof(kSwatches) / sizeof(kSwatches[0]));

// Repeats the top bits in the low ones so that the full range is reached: 31 gives 248 | 7 = 255,
// and 16 gives 128 | 4 = 132.
int Expand5(int v)
{
    return (v << 3) | (v >> 2);
}
// Widens green to the six bits of RGB565 in the same way: 16 becomes 32 | 1 = 33, and 31 becomes
// 63.
int Green6(int g5)
{
    return (g5 << 1) | (g5 >> 4);
}

// What the format's decoding gives for the swatch's block.
std::array<uint8_t, 3> SwatchColor(const Swatch& s)
{
    int rgb[3] = {Expand5(s.r), Expand5(s.g), Expand5(s.b)};
    // DXT5 stores green in six bits, which shifts the result a little: a 5-bit 16 would give 134
    // here, not the 132 of Expand5. ATC keeps Expand5 because its colour 0 is RGB555.
    if (s.format == kTexFormatDXT5)
        rgb[1] = (Green6(s.g) << 2) | (Green6(s.g) >> 4);
    // A base of 8 widens to 66 and ends as 68; a base of 31 is 255 already and the clamp holds it
    // there.
    if (s.format == kTexFormatETC_RGB4)
        for (int& c : rgb)
            c = std::min(c + 2, 255); // every pixel index picks the +2 modifier of codeword 0
    return {uint8_t(rgb[0]), uint8_t(rgb[1]), uint8_t(rgb[2])};
}

// One block of the swatch's format that decodes to one opaque colour everywhere. Where a block has
// a second colour it holds the complement, which no pixel selects: a decoder that took the wrong
// one shows it.
std::vector<uint8_t> SolidBlock(const Swatch& s)
{
    const uint32_t rgb555 = uint32_t(s.r << 10 | s.g << 5 | s.b);
    const uint32_t rgb565 = uint32_t(s.r << 11 | Green6(s.g) << 5 | s.b);
    // The masks cut off the upper bits that the complement sets in a 32-bit value; without them
    // they would spill into the neighbouring fields when the words are combined.
    const uint32_t other555 = 0x7FFFu & ~rgb555, other565 = 0xFFFFu & ~rgb565;
    const uint8_t opaqueAlphaBlock[8] = {255, 255, 0, 0, 0, 0, 0, 0}; // both end points 255, all indices 0
    // Colour end point 0 the colour, all indices 0.
    const uint8_t dxtColor[8] = {uint8_t(rgb565), uint8_t(rgb565 >> 8), uint8_t(other565), uint8_t(other565 >> 8)};
    // Colour 0 RGB555 with its top bit clear (interpolating method), indices 0 pick it.
    const uint8_t atcColor[8] = {uint8_t(rgb555), uint8_t(rgb555 >> 8), uint8_t(other565), uint8_t(other565 >> 8)};
    std::vector<uint8_t> block;
    switch (s.format)
    {
    case kTexFormatPVRTC_RGB2:
    case kTexFormatPVRTC_RGBA2:
    case kTexFormatPVRTC_RGB4:
    case kTexFormatPVRTC_RGBA4:
    {
        // Modulation word 0: weight 0 everywhere, colour A alone. Both colours opaque (bit 15):
        // A is RGB554 above the mode bit, B RGB555; every block the same, so no neighbour blends in.
        const uint32_t a = 0x8000u | uint32_t(s.r << 10 | s.g << 5 | (s.b >> 1) << 1);
        // Colour A takes the low half and B the high half, written low byte first. For 31, 16, 0:
        // A is 0xFE00, the complement 0x01FF becomes 0x81FF with its opaque bit, colors is
        // 0x81FFFE00, and the last four bytes are 00 FE FF 81.
        const uint32_t colors = a | (0x8000u | other555) << 16;
        block = {0, 0, 0, 0, uint8_t(colors), uint8_t(colors >> 8), uint8_t(colors >> 16), uint8_t(colors >> 24)};
        break;
    }
    // ATC with alpha is the alpha block followed by the same colour block that plain ATC uses, so
    // the case falls through and appends it: 16 bytes against 8.
    case kTexFormatATC_RGBA8: block.assign(opaqueAlphaBlock, opaqueAlphaBlock + 8); [[fallthrough]];
    case kTexFormatATC_RGB4: block.insert(block.end(), atcColor, atcColor + 8); break;
    case kTexFormatDXT5:
        block.assign(opaqueAlphaBlock, opaqueAlphaBlock + 8);
        block.insert(block.end(), dxtColor, dxtColor + 8);
        break;
    case kTexFormatETC_RGB4:
        // Differential mode with zero offsets: both halves the 5-bit base; codewords 0, indices 0.
        block = {uint8_t(s.r << 3), uint8_t(s.g << 3), uint8_t(s.b << 3), 0x02, 0, 0, 0, 0};
        break;
    // Each format in kSwatches needs a case above. An empty block would add nothing in
    // SwatchLevel, whose loop runs until the level is full.
    default: break;
    }
    return block;
}

// The whole level of a swatch's texture: its block repeated over the level's size.
std::vector<uint8_t> SwatchLevel(const Swatch& s)
{
    // Because the blocks are identical, the order in which a format stores them (PVRTC doesn't go
    // row by row) makes no difference.
    const std::vector<uint8_t> block = SolidBlock(s);
    const size_t size = size_t(CalculateImageSize(kSwatchTextureSize, kSwatchTextureSize, s.format));
    std::vector<uint8_t> level;
    while (level.size() < size)
        level.insert(level.end(), block.begin(), block.end());
    // Trims the last copy when the size isn't a whole number of blocks, so the upload gets exactly
    // the byte count CalculateImageSize names.
    level.resize(size);
    return level;
}

// Interleaved vertices, a float position first and an optional float channel after it at byte 12,
// with a triangle index list.
template <class Vertex>
void FillMesh(VBO& vbo, const std::vector<Vertex>& vertices, ShaderChannel second, uint8_t secondDimension,
              const std::vector<uint16_t>& indices)
{
    VertexBufferData data;
    data.channels[kShaderChannelVertex] = {0, 0, 0, 3};
    // The stream's mask has to name every channel that reads from it, hence the second bit added
    // along with the second channel.
    uint32_t mask = 1u << kShaderChannelVertex;
    if (second != kShaderChannelNone)
    {
        data.channels[second] = {0, 12, 0, secondDimension};
        mask |= 1u << second;
    }
    // The stride is narrowed to a byte, so Vertex may be at most 255 bytes; the two structs used
    // here take 24 and 20.
    data.streams[0] = {mask, 0, 0, uint8_t(sizeof(Vertex)), 0};
    data.buffer = reinterpret_cast<const uint8_t*>(vertices.data());
    data.bufferSize = uint32_t(vertices.size() * sizeof(Vertex));
    data.vertexCount = uint32_t(vertices.size());
    vbo.UpdateVertexData(data);
    vbo.UpdateIndexData({indices.data(), uint32_t(indices.size()), 1u << kPrimitiveTriangles});
}

// Corners bottom-left, bottom-right, top-left, top-right; uv runs bottom-up like texture rows.
void AppendQuad(std::vector<PositionUV>& vertices, std::vector<uint16_t>& indices, float left, float bottom,
                float width, float height)
{
    // Indices are absolute in the shared buffer, so they start from the vertices already there.
    // The third quad gets first = 8 and the indices 8, 9, 10, 10, 9, 11. DrawScene counts on
    // exactly four vertices and six indices a quad.
    const uint16_t first = uint16_t(vertices.size());
    for (int corner = 0; corner < 4; ++corner)
    {
        // Bit 0 of the corner number picks right over left and bit 1 top over bottom: corner 2 is
        // (0, 1), the top left.
        const float u = float(corner & 1), v = float(corner >> 1);
        vertices.push_back({{left + u * width, bottom + v * height, 0.0f}, {u, v}});
    }
    indices.insert(indices.end(), {first, uint16_t(first + 1), uint16_t(first + 2), uint16_t(first + 2),
                                   uint16_t(first + 1), uint16_t(first + 3)});
}

// On 192 x 64 this is 3 * 64 / 192 = 1. The projection in DrawScene and ToPixel both use it and
// must go on doing so, or Check would look beside the shapes. On a target wider than 3:1 it drops
// below 1 and cuts off the top and bottom of the card.
float HalfHeight(int width, int height)
{
    return kHalfWidth * float(height) / float(width);
}

// The pixel of a world point on a width x height target.
void ToPixel(float x, float y, int width, int height, int& px, int& py)
{
    // Maps -3..3 to 0..width, then truncates to the pixel that holds the point. The centre of
    // checker texel (0, 0), at (1.3, 0.25), lands on pixel (137, 40) of a 192 x 64 target. The
    // clamp matters at the far edge, where x = 3 would give 192, one past the last column.
    px = std::clamp(int((x / kHalfWidth * 0.5f + 0.5f) * float(width)), 0, width - 1);
    // Counts rows upward from the bottom, as world y does, so the picture has to hold its bottom
    // row first.
    py = std::clamp(int((y / HalfHeight(width, height) * 0.5f + 0.5f) * float(height)), 0, height - 1);
}

// A plain sum from 0 to 765 without weights per channel; the sphere's threshold in Check is in
// these units.
int Luminance(const uint8_t* p)
{
    return int(p[0]) + int(p[1]) + int(p[2]);
}

std::string Describe(const uint8_t* p)
{
    return "(" + std::to_string(p[0]) + ", " + std::to_string(p[1]) + ", " + std::to_string(p[2]) + ", " +
           std::to_string(p[3]) + ")";
}

uint8_t ToByte(float c)
{
    // Clamps before rounding so that the cast stays in 0..255; 0.5 gives 127.5 and rounds up to
    // 128.
    return uint8_t(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f));
}

// A difference equal to the tolerance still passes. Alpha isn't compared, although Describe prints
// it.
bool NearRGB(const uint8_t* p, const uint8_t* expected, int tolerance)
{
    for (int c = 0; c < 3; ++c)
        if (std::abs(int(p[c]) - int(expected[c])) > tolerance)
            return false;
    return true;
}

const FastPropertyName& CardTextureName()
{
    // Made on the first call, not during static initialization. The texture stage and the property
    // sheets both take the name from here, which is how a sheet's texture finds its stage.
    static const FastPropertyName name("_MainTex");
    return name;
}
} // namespace

GLQueryOverrides DeviceTestCard::SoftwareDecodingOverrides()
{
    GLQueryOverrides overrides;
    // These names cover the DXT5 and ETC1 swatches. No PVRTC or ATC extension is listed, so a
    // driver that reports one of those is not overridden here.
    overrides.maskedExtensions = {"GL_EXT_texture_compression_s3tc", "GL_EXT_texture_compression_dxt1",
                                  "GL_CHROMIUM_texture_compression_dxt3", "GL_CHROMIUM_texture_compression_dxt5",
                                  "GL_OES_compressed_ETC1_RGB8_texture"};
    return overrides;
}

// In the order of kSwatches, which is also the order of the decoded quads on the card.
std::vector<int32_t> DeviceTestCard::DecodedFormats()
{
    std::vector<int32_t> formats;
    for (const Swatch& swatch : kSwatches)
        formats.push_back(swatch.format);
    return formats;
}

DeviceTestCard::DeviceTestCard(GfxDevice& device) : m_Device(device)
{
    m_Triangle = device.CreateVBO();
    m_Sphere = device.CreateVBO();
    // If just one of the two buffers was made, it stays in its member and the destructor deletes
    // it; the members not reached yet are tested for null there as well.
    if (m_Triangle == nullptr || m_Sphere == nullptr)
    {
        m_Error = "the device makes no vertex buffers (CreateVBO answered null)";
        return;
    }

    ShaderErrors errors;
    m_Program = std::make_unique<SubProgram>();
    m_Program->SetGpuProgram(device.CreateGpuProgram(*m_Program, kTriangleProgram, errors));
    // A missing or unsupported program is not an error: m_Program stays null and DrawScene draws
    // the triangle in fixed-function red, which Check accepts equally.
    if (m_Program->GetGpuProgram() == nullptr || !m_Program->GetGpuProgram()->IsSupported())
        m_Program.reset();

    // The corners are a bare float array with no second channel, so the layout is filled in here:
    // three floats a vertex, 12 bytes apart.
    VertexBufferData triangle;
    triangle.channels[kShaderChannelVertex] = {0, 0, 0, 3};
    triangle.streams[0] = {1u << kShaderChannelVertex, 0, 0, uint8_t(sizeof(kTriangle[0])), 0};
    triangle.buffer = reinterpret_cast<const uint8_t*>(kTriangle);
    triangle.bufferSize = sizeof(kTriangle);
    triangle.vertexCount = 3;
    m_Triangle->UpdateVertexData(triangle);
    const uint16_t triangleIndices[] = {0, 1, 2};
    m_Triangle->UpdateIndexData({triangleIndices, 3, 1u << kPrimitiveTriangles});
    m_TriangleChannels.Bind(kShaderChannelVertex, kVertexCompVertex);

    // A latitude-longitude sphere round the origin; the normal is the unit position.
    std::vector<PositionNormal> vertices;
    for (int stack = 0; stack <= kSphereStacks; ++stack)
    {
        const float theta = float(M_PI) * float(stack) / float(kSphereStacks);
        // Runs one past the last slice, so each ring closes with a second vertex at its starting
        // position, and every ring has 25 vertices.
        for (int slice = 0; slice <= kSphereSlices; ++slice)
        {
            const float phi = 2.0f * float(M_PI) * float(slice) / float(kSphereSlices);
            const float n[3] = {std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
            vertices.push_back(
                {{n[0] * kSphereRadius, n[1] * kSphereRadius, n[2] * kSphereRadius}, {n[0], n[1], n[2]}});
        }
    }
    std::vector<uint16_t> indices;
    for (int stack = 0; stack < kSphereStacks; ++stack)
        for (int slice = 0; slice < kSphereSlices; ++slice)
        {
            // a and b are the same slice on two neighbouring rings, 25 vertices apart. Stack 1,
            // slice 2 gives a = 27 and b = 52, hence the triangles 27, 52, 28 and 28, 52, 53. At
            // the poles a ring shrinks to a point, so one triangle of each pair there has no area.
            const uint16_t a = uint16_t(stack * (kSphereSlices + 1) + slice);
            const uint16_t b = uint16_t(a + kSphereSlices + 1);
            indices.insert(indices.end(), {a, b, uint16_t(a + 1), uint16_t(a + 1), b, uint16_t(b + 1)});
        }
    FillMesh(*m_Sphere, vertices, kShaderChannelNormal, 3, indices);
    // DrawScene needs both counts again after the vectors are gone: 16 * 24 * 6 = 2304 indices and
    // 425 vertices.
    m_SphereIndexCount = uint32_t(indices.size());
    m_SphereVertexCount = uint32_t(vertices.size());
    m_SphereChannels.Bind(kShaderChannelVertex, kVertexCompVertex);
    m_SphereChannels.Bind(kShaderChannelNormal, kVertexCompNormal);
    MakeTextures();
}

void DeviceTestCard::MakeTextures()
{
    m_Stage.textureName = CardTextureName(); // the default combiners: the texture's colour and alpha
    m_Combiners = m_Device.CreateTextureCombiners(1, &m_Stage, nullptr, false, false);
    m_Quads = m_Device.CreateVBO();
    if (m_Combiners == nullptr || m_Quads == nullptr)
    {
        m_Error = "the device makes no texture stage or no vertex buffer for the texture rows";
        return;
    }

    // Appends one texture to m_Textures. The checker goes in first and the swatches follow in
    // table order, matching the order of the AppendQuad calls below: texture i belongs to quad i.
    // A new texture needs its quad at the same position in both sequences.
    auto add = [&](const uint8_t* data, int size, int width, int height, int32_t format) {
        CardTexture& texture = m_Textures.emplace_back();
        texture.texture = m_Device.CreateTextureID();
        m_Device.UploadTexture2D(texture.texture, kTexDim2D, data, size, width, height, TextureFormat(format), 1, 0,
                                 0, kTexColorSpaceLinear);
        // Nearest filtering keeps each checker cell flat; with blending, the cells would run into
        // each other.
        m_Device.SetTextureParams(texture.texture, kTexDim2D, kTexFilterNearest, kTexWrapClamp, 1, false);
        texture.sheet.SetTexture(CardTextureName(), texture.texture, kTexDim2D);
    };
    // Texel (0, 0) comes first and has v = 0 at the quad's bottom edge, so row 0 is the lowest row
    // on the card, as Check assumes. The colour alternates with the parity of x + y.
    std::vector<uint8_t> checker;
    for (int y = 0; y < kCheckerRows; ++y)
        for (int x = 0; x < kCheckerColumns; ++x)
            checker.insert(checker.end(), std::begin(kCheckerColors[(x + y) & 1]),
                           std::end(kCheckerColors[(x + y) & 1]));
    add(checker.data(), int(checker.size()), kCheckerColumns, kCheckerRows, kTexFormatRGBA32);
    for (const Swatch& swatch : kSwatches)
    {
        const std::vector<uint8_t> level = SwatchLevel(swatch);
        add(level.data(), int(level.size()), kSwatchTextureSize, kSwatchTextureSize, swatch.format);
    }

    std::vector<PositionUV> vertices;
    std::vector<uint16_t> indices;
    AppendQuad(vertices, indices, kCheckerLeft, kCheckerBottom, kCheckerCell * kCheckerColumns,
               kCheckerCell * kCheckerRows);
    for (int i = 0; i < kSwatchCount; ++i)
        AppendQuad(vertices, indices, SwatchLeft(i), SwatchBottom(i), kSwatchSize, kSwatchSize);
    FillMesh(*m_Quads, vertices, kShaderChannelTexCoord0, 2, indices);
    m_QuadChannels.Bind(kShaderChannelVertex, kVertexCompVertex);
    m_QuadChannels.Bind(kShaderChannelTexCoord0, kVertexCompTexCoord0);
}

// Calls into the device, which is held by reference, so the device has to outlive the card.
DeviceTestCard::~DeviceTestCard()
{
    DestroyRenderTexture();
    for (const CardTexture& texture : m_Textures)
        m_Device.DeleteTexture(texture.texture);
    if (m_Combiners != nullptr)
        m_Device.DeleteTextureCombiners(m_Combiners);
    if (m_Quads != nullptr)
        m_Device.DeleteVBO(m_Quads);
    if (m_Triangle != nullptr)
        m_Device.DeleteVBO(m_Triangle);
    if (m_Sphere != nullptr)
        m_Device.DeleteVBO(m_Sphere);
    // release gives up the pointer as it is handed over; otherwise the unique_ptr would delete the
    // program a second time once the device has destroyed it.
    if (m_Program != nullptr)
        m_Device.DestroySubProgram(m_Program.release());
}

bool DeviceTestCard::MakeRenderTexture(int width, int height)
{
    // Repeated draws at one size keep the same surfaces; a new size replaces them.
    if (m_Color.IsValid() && width == m_TargetWidth && height == m_TargetHeight)
        return true;
    DestroyRenderTexture();
    if (!m_Device.IsTextureSizeSupported(width, height))
        return false;
    const TextureID texture = m_Device.CreateTextureID();
    m_Color = m_Device.CreateRenderColorSurface(texture, width, height, 1, kTexDim2D, kRTFormatARGB32,
                                                kSurfaceCreateNone);
    m_Depth = m_Device.CreateRenderDepthSurface(TextureID(), width, height, 1, kDepthFormat16, kSurfaceCreateNone);
    // A colour surface without its depth surface is of no use to DrawScene, so a half-made pair is
    // taken down and Draw falls back to the caller's own targets.
    if (!m_Color.IsValid() || !m_Depth.IsValid())
    {
        DestroyRenderTexture();
        return false;
    }
    // Recorded once both surfaces exist, since the test at the top takes a matching size to mean
    // that the pair can be reused.
    m_TargetWidth = width;
    m_TargetHeight = height;
    m_Target.texture = texture;
    // Starts from an empty sheet so that it holds nothing from the previous render texture.
    m_Target.sheet = Quenbrill::PropertySheet();
    m_Target.sheet.SetTexture(CardTextureName(), texture, kTexDim2D);
    return true;
}

void DeviceTestCard::DestroyRenderTexture()
{
    // The colour surface deletes its texture with it.
    m_Device.DestroyRenderSurface(m_Color);
    m_Device.DestroyRenderSurface(m_Depth);
    m_TargetWidth = m_TargetHeight = 0;
}

// One set of combiners serves every texture: the stage looks up its texture by name in the sheet
// passed with it, so switching textures means switching sheets.
void DeviceTestCard::BindTexture(const CardTexture& texture)
{
    m_Device.SetTextureCombiners(m_Combiners, &texture.sheet);
}

void DeviceTestCard::Draw(int width, int height)
{
    if (!IsReady() || !MakeRenderTexture(width, height))
    {
        DrawScene(width, height);
        return;
    }
    // The caller may have its own targets bound, so the active pair is remembered and put back
    // instead of assuming the default one.
    const RenderSurfaceHandle screenColor = m_Device.GetActiveRenderColorSurface();
    const RenderSurfaceHandle screenDepth = m_Device.GetActiveRenderDepthSurface();
    m_Device.SetRenderTargets(1, &m_Color, m_Depth, 0, -1, 0);
    DrawScene(width, height);
    // Has to come before DrawRenderTexture: that samples m_Color, and a texture can't be reliably
    // sampled while it is also the render target.
    m_Device.SetRenderTargets(1, &screenColor, screenDepth, 0, -1, 0);
    DrawRenderTexture(width, height);
}

// Sets no blend, raster or fog state and relies on what DrawScene has just left, so it belongs
// directly after it.
void DeviceTestCard::DrawRenderTexture(int width, int height)
{
    GfxDevice& device = m_Device;
    device.SetViewport(0, 0, width, height);
    device.SetDepthState(device.CreateDepthState(GfxDepthState{false, kFuncAlways}));
    // Black, not the clear colour: a pixel the quad misses shows as wrong.
    device.Clear(kGfxClearAll, ColorRGBAf(0, 0, 0, 1), 1.0f, 0);
    Matrix4x4f projection, identity;
    // Maps the unit square onto the whole viewport, which lets one pair of numbers serve as both
    // position and uv below.
    projection.SetOrtho(0.0f, 1.0f, 0.0f, 1.0f, -1.0f, 1.0f);
    identity.SetIdentity();
    device.SetProjectionMatrix(projection);
    device.SetViewMatrix(identity);
    device.SetWorldMatrix(identity);
    SubProgram* const none[kShaderTypeCount] = {};
    device.SetShaders(none, nullptr);
    device.SetFixedLighting(false, false, 0);
    device.SetColor(ColorRGBAf(1, 1, 1, 1));
    BindTexture(m_Target);
    device.ImmediateBegin(kPrimitiveQuads);
    device.ImmediateColor(1, 1, 1, 1);
    const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}}; // counter-clockwise; uv the same
    for (const auto& corner : corners)
    {
        device.ImmediateTexCoordAll(corner[0], corner[1], 0.0f);
        device.ImmediateVertex(corner[0], corner[1], 0.0f);
    }
    device.ImmediateEnd();
    // Takes the render texture off the stage, since the next Draw may render into it again.
    device.SetTextureCombiners(nullptr, nullptr);
}

// Reads the card's own texture, not the screen, so the copy made by DrawRenderTexture has no
// influence on this picture.
bool DeviceTestCard::ReadRenderTexture(TestCardPicture& picture, std::string& error)
{
    if (!m_Color.IsValid())
    {
        error = "the card drew into no render texture (the device makes none)";
        return false;
    }
    const RenderSurfaceHandle color = m_Device.GetActiveRenderColorSurface();
    const RenderSurfaceHandle depth = m_Device.GetActiveRenderDepthSurface();
    m_Device.SetRenderTargets(1, &m_Color, m_Depth, 0, -1, 0);
    // The result is kept instead of returned at once, so the previous targets come back after a
    // failed read too.
    const bool read = Read(m_TargetWidth, m_TargetHeight, picture, error);
    m_Device.SetRenderTargets(1, &color, depth, 0, -1, 0);
    return read;
}

void DeviceTestCard::DrawScene(int width, int height)
{
    GfxDevice& device = m_Device;
    device.SetViewport(0, 0, width, height);
    device.SetBlendState(device.CreateBlendState(GfxBlendState()), 0.0f);
    device.SetDepthState(device.CreateDepthState(GfxDepthState{true, kFuncLEqual}));
    GfxRasterState raster;
    raster.cullMode = kCullOff; // depth alone hides the far side, whatever the winding convention
    device.SetRasterState(device.CreateRasterState(raster));
    // Comes before the readiness test, so a card that couldn't be set up still leaves a target of
    // a known colour.
    device.Clear(kGfxClearAll, kClearColor, 1.0f, 0);
    if (!IsReady())
        return;

    Matrix4x4f projection, identity;
    // The depth range of 2 either way leaves ample room for the sphere, which reaches 0.8 in front
    // of and behind the origin.
    projection.SetOrtho(-kHalfWidth, kHalfWidth, -HalfHeight(width, height), HalfHeight(width, height), -2.0f, 2.0f);
    identity.SetIdentity();
    device.SetProjectionMatrix(projection);
    device.SetViewMatrix(identity);
    device.SetWorldMatrix(identity);
    device.DisableFog();

    SubProgram* const none[kShaderTypeCount] = {};
    SubProgram* programs[kShaderTypeCount] = {};
    // The single program text holds both the vertex and the fragment stage, so no other slot is
    // filled.
    programs[kShaderVertex] = m_Program.get();
    device.SetFixedLighting(false, false, 0);
    device.SetTextureCombiners(nullptr, nullptr); // before the program: setting stages ends a program
    device.SetColor(ColorRGBAf(1, 0, 0, 1)); // for the fixed-function fallback
    device.SetShaders(m_Program != nullptr ? programs : none, nullptr);
    m_Triangle->DrawVBO(m_TriangleChannels, 0, 3, kPrimitiveTriangles, 0, 3);

    // White material and no ambient, so the side away from the light goes dark.
    device.SetShaders(none, nullptr);
    device.SetFixedLighting(true, false, 0);
    device.SetMaterial(ColorRGBAf(0, 0, 0, 1), ColorRGBAf(1, 1, 1, 1), ColorRGBAf(0, 0, 0, 1), ColorRGBAf(0, 0, 0, 1),
                       0.0f);
    device.SetAmbient(ColorRGBAf(0, 0, 0, 0));
    device.SetColor(ColorRGBAf(1, 1, 1, 1));
    GfxVertexLight light;
    light.type = 1; // directional: position is the direction the light travels
    const float s = 1.0f / std::sqrt(2.0f);
    // Where Check samples the sphere, at x -0.4 and 0.4, the normals are about (-0.5, 0, 0.87) and
    // (0.5, 0, 0.87). Against this direction they give 0.35 + 0.61 = 0.97 on the left and -0.35 +
    // 0.61 = 0.26 on the right.
    light.position = Vector4f(s, 0.0f, -s, 0.0f); // from the left and the viewer's side
    light.color = ColorRGBAf(1, 1, 1, 1);
    device.SetLight(0, light);
    device.DisableLights(1);
    m_Sphere->DrawVBO(m_SphereChannels, 0, m_SphereIndexCount, kPrimitiveTriangles, 0, m_SphereVertexCount);
    // The quads carry no normals and have to show their texels unshaded, so lighting ends here.
    device.SetFixedLighting(false, false, 0);

    device.SetColor(ColorRGBAf(1, 1, 1, 1));
    for (size_t i = 0; i < m_Textures.size(); ++i)
    {
        BindTexture(m_Textures[i]);
        // Six 16-bit indices and four vertices a quad: texture 2 starts at byte 24 and uses
        // vertices 8 to 11.
        m_Quads->DrawVBO(m_QuadChannels, uint32_t(i * 6 * sizeof(uint16_t)), 6, kPrimitiveTriangles, uint32_t(i * 4),
                         4);
    }
    device.SetTextureCombiners(nullptr, nullptr);
}

// Reads from whichever target is active, so the caller binds the right one first. When both ways
// fail, the picture has the requested size but is not to be used; error is written in that case
// alone.
bool DeviceTestCard::Read(int width, int height, TestCardPicture& picture, std::string& error) const
{
    picture.width = width;
    picture.height = height;
    picture.rgba.assign(size_t(width) * size_t(height) * 4, 0);
    Image image(width, height, kTexFormatRGBA32);
    if (m_Device.ReadbackImage(image, 0, 0, width, height, 0, 0))
    {
        // Copies row by row because the image may pad its rows, whereas the picture's rows are
        // packed at width * 4 bytes.
        for (int y = 0; y < height; ++y)
            std::memcpy(&picture.rgba[size_t(y) * size_t(width) * 4],
                        image.GetImageData() + size_t(y) * size_t(image.GetRowBytes()), size_t(width) * 4);
        return true;
    }
    if (m_Device.CaptureScreenshot(0, 0, width, height, picture.rgba.data()))
        return true;
    error = "the device reads back neither through ReadbackImage nor through CaptureScreenshot";
    return false;
}

// Collects every mismatch instead of stopping at the first; an empty result means the card passed.
// The picture must be at least one pixel wide and high, as ToPixel clamps to width - 1 and height
// - 1.
std::vector<std::string> DeviceTestCard::Check(const TestCardPicture& picture)
{
    std::vector<std::string> failures;
    const int w = picture.width, h = picture.height;
    int x = 0, y = 0;

    // The mean of the corners is (-2, -0.23), pixel (32, 24) on a 192 x 64 target, well away from
    // the edges.
    const float cx = (kTriangle[0][0] + kTriangle[1][0] + kTriangle[2][0]) / 3.0f;
    const float cy = (kTriangle[0][1] + kTriangle[1][1] + kTriangle[2][1]) / 3.0f;
    ToPixel(cx, cy, w, h, x, y);
    const uint8_t* centroid = picture.At(x, y);
    if (centroid[0] < 250 || centroid[1] > 5 || centroid[2] > 5)
        failures.push_back("the triangle's centroid is not red: " + Describe(centroid));

    int lx = 0, ly = 0, rx = 0, ry = 0;
    ToPixel(-0.5f * kSphereRadius, 0.0f, w, h, lx, ly);
    ToPixel(0.5f * kSphereRadius, 0.0f, w, h, rx, ry);
    const uint8_t* left = picture.At(lx, ly);
    const uint8_t* right = picture.At(rx, ry);
    // Facing the light the diffuse term is about 0.97, away from it about 0.26.
    if (Luminance(left) < Luminance(right) + 3 * 100)
        failures.push_back("the sphere's left side " + Describe(left) + " is not clearly brighter than its right " +
                           Describe(right));
    if (std::abs(int(left[0]) - int(left[1])) > 3 || std::abs(int(left[1]) - int(left[2])) > 3)
        failures.push_back("the sphere is not white on its lit side: " + Describe(left));

    // Wrong texels are counted and just the first is described, so a broken checker gives one
    // message, not up to 32.
    int wrongTexels = 0;
    std::string firstWrongTexel;
    for (int ty = 0; ty < kCheckerRows; ++ty)
        for (int tx = 0; tx < kCheckerColumns; ++tx)
        {
            ToPixel(kCheckerLeft + (float(tx) + 0.5f) * kCheckerCell, kCheckerBottom + (float(ty) + 0.5f) * kCheckerCell,
                    w, h, x, y);
            const uint8_t* p = picture.At(x, y);
            if (NearRGB(p, kCheckerColors[(tx + ty) & 1], 2))
                continue;
            if (wrongTexels++ == 0)
                firstWrongTexel = "(" + std::to_string(tx) + ", " + std::to_string(ty) + ") is " + Describe(p) +
                                  ", not " + Describe(kCheckerColors[(tx + ty) & 1]);
        }
    if (wrongTexels > 0)
        failures.push_back("the checker does not alternate: " + std::to_string(wrongTexels) + " of " +
                           std::to_string(kCheckerColumns * kCheckerRows) + " texels are wrong, texel " +
                           firstWrongTexel);

    for (int i = 0; i < kSwatchCount; ++i)
    {
        const std::array<uint8_t, 3> rgb = SwatchColor(kSwatches[i]);
        const uint8_t expected[4] = {rgb[0], rgb[1], rgb[2], 255};
        // Samples the middle of the quad. One pixel is enough, as the block decodes to a single
        // colour throughout.
        ToPixel(SwatchLeft(i) + 0.5f * kSwatchSize, SwatchBottom(i) + 0.5f * kSwatchSize, w, h, x, y);
        const uint8_t* p = picture.At(x, y);
        if (!NearRGB(p, expected, 2))
            failures.push_back(std::string("the ") + kSwatches[i].name + " quad is " + Describe(p) + ", not " +
                               Describe(expected));
    }

    const uint8_t clear[3] = {ToByte(kClearColor.r), ToByte(kClearColor.g), ToByte(kClearColor.b)};
    // Points that nothing covers: the corners of each third, above the sphere, and in the right
    // third beside the checker and between it and the decoded quads.
    const float empty[][2] = {{-2.9f, 0.9f}, {-2.9f, -0.9f}, {-1.1f, 0.9f}, {0.0f, 0.9f},  {0.0f, -0.9f},
                              {0.9f, 0.0f},  {1.1f, 0.5f},   {2.9f, 0.5f},  {2.0f, 0.025f}};
    for (const auto& point : empty)
    {
        ToPixel(point[0], point[1], w, h, x, y);
        const uint8_t* p = picture.At(x, y);
        if (!NearRGB(p, clear, 2))
            failures.push_back("pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                               ") is not the clear colour: " + Describe(p));
    }
    return failures;
}
} // namespace Tarne::TestSupport
