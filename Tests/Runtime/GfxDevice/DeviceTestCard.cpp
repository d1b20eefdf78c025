#include "Tests/Runtime/GfxDevice/DeviceTestCard.h"

#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/ShaderErrors.h"
#include "Runtime/Shaders/SubProgram.h"
#include "Runtime/Textures/Image.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Tarne::TestSupport
{
namespace
{
// World units: the target spans x -3..3, so each third is 2 wide, and as much of y round 0 as
// keeps pixels square (-1..1 on a target three times as wide as high); the view looks down -z.
constexpr float kHalfWidth = 3.0f;
constexpr float kSphereRadius = 0.8f;
constexpr int kSphereStacks = 16;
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

struct PositionNormal
{
    float position[3];
    float normal[3];
};

float HalfHeight(int width, int height)
{
    return kHalfWidth * float(height) / float(width);
}

// The pixel of a world point on a width x height target.
void ToPixel(float x, float y, int width, int height, int& px, int& py)
{
    px = std::clamp(int((x / kHalfWidth * 0.5f + 0.5f) * float(width)), 0, width - 1);
    py = std::clamp(int((y / HalfHeight(width, height) * 0.5f + 0.5f) * float(height)), 0, height - 1);
}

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
    return uint8_t(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f));
}
} // namespace

DeviceTestCard::DeviceTestCard(GfxDevice& device) : m_Device(device)
{
    m_Triangle = device.CreateVBO();
    m_Sphere = device.CreateVBO();
    if (m_Triangle == nullptr || m_Sphere == nullptr)
    {
        m_Error = "the device makes no vertex buffers (CreateVBO answered null)";
        return;
    }

    ShaderErrors errors;
    GpuProgram* program = device.CreateGpuProgram(kTriangleProgram, errors);
    if (program != nullptr && program->IsSupported())
        m_Program = std::make_unique<SubProgram>(program);
    else
        delete program;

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
            const uint16_t a = uint16_t(stack * (kSphereSlices + 1) + slice);
            const uint16_t b = uint16_t(a + kSphereSlices + 1);
            indices.insert(indices.end(), {a, b, uint16_t(a + 1), uint16_t(a + 1), b, uint16_t(b + 1)});
        }
    VertexBufferData sphere;
    sphere.channels[kShaderChannelVertex] = {0, 0, 0, 3};
    sphere.channels[kShaderChannelNormal] = {0, 12, 0, 3};
    sphere.streams[0] = {(1u << kShaderChannelVertex) | (1u << kShaderChannelNormal), 0, 0,
                         uint8_t(sizeof(PositionNormal)), 0};
    sphere.buffer = reinterpret_cast<const uint8_t*>(vertices.data());
    sphere.bufferSize = uint32_t(vertices.size() * sizeof(PositionNormal));
    sphere.vertexCount = uint32_t(vertices.size());
    m_Sphere->UpdateVertexData(sphere);
    m_Sphere->UpdateIndexData({indices.data(), uint32_t(indices.size()), 1u << kPrimitiveTriangles});
    m_SphereIndexCount = uint32_t(indices.size());
    m_SphereVertexCount = uint32_t(vertices.size());
    m_SphereChannels.Bind(kShaderChannelVertex, kVertexCompVertex);
    m_SphereChannels.Bind(kShaderChannelNormal, kVertexCompNormal);
}

DeviceTestCard::~DeviceTestCard()
{
    if (m_Triangle != nullptr)
        m_Device.DeleteVBO(m_Triangle);
    if (m_Sphere != nullptr)
        m_Device.DeleteVBO(m_Sphere);
    if (m_Program != nullptr)
        m_Device.DestroySubProgram(m_Program.release());
}

void DeviceTestCard::Draw(int width, int height)
{
    GfxDevice& device = m_Device;
    device.SetViewport(0, 0, width, height);
    device.SetBlendState(device.CreateBlendState(GfxBlendState()), 0.0f);
    device.SetDepthState(device.CreateDepthState(GfxDepthState{true, kFuncLEqual}));
    GfxRasterState raster;
    raster.cullMode = kCullOff; // depth alone hides the far side, whatever the winding convention
    device.SetRasterState(device.CreateRasterState(raster));
    device.Clear(kGfxClearAll, kClearColor, 1.0f, 0);
    if (!IsReady())
        return;

    Matrix4x4f projection, identity;
    projection.SetOrtho(-kHalfWidth, kHalfWidth, -HalfHeight(width, height), HalfHeight(width, height), -2.0f, 2.0f);
    identity.SetIdentity();
    device.SetProjectionMatrix(projection);
    device.SetViewMatrix(identity);
    device.SetWorldMatrix(identity);
    device.DisableFog();

    SubProgram* const none[kShaderTypeCount] = {};
    SubProgram* programs[kShaderTypeCount] = {};
    programs[kShaderVertex] = m_Program.get();
    device.SetFixedLighting(false, false, 0);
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
    light.position = Vector4f(s, 0.0f, -s, 0.0f); // from the left and the viewer's side
    light.color = ColorRGBAf(1, 1, 1, 1);
    device.SetLight(0, light);
    device.DisableLights(1);
    m_Sphere->DrawVBO(m_SphereChannels, 0, m_SphereIndexCount, kPrimitiveTriangles, 0, m_SphereVertexCount);
    device.SetFixedLighting(false, false, 0);
}

bool DeviceTestCard::Read(int width, int height, TestCardPicture& picture, std::string& error) const
{
    picture.width = width;
    picture.height = height;
    picture.rgba.assign(size_t(width) * size_t(height) * 4, 0);
    Image image(width, height, kTexFormatRGBA32);
    if (m_Device.ReadbackImage(image, 0, 0, width, height, 0, 0))
    {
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

std::vector<std::string> DeviceTestCard::Check(const TestCardPicture& picture)
{
    std::vector<std::string> failures;
    const int w = picture.width, h = picture.height;
    int x = 0, y = 0;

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

    const uint8_t clear[3] = {ToByte(kClearColor.r), ToByte(kClearColor.g), ToByte(kClearColor.b)};
    // Points that nothing covers: the corners of each third, above the sphere, the right third.
    const float empty[][2] = {{-2.9f, 0.9f}, {-2.9f, -0.9f}, {-1.1f, 0.9f}, {0.0f, 0.9f}, {0.0f, -0.9f},
                              {0.9f, 0.0f},  {2.0f, 0.0f},   {2.9f, 0.9f},  {2.9f, -0.9f}};
    for (const auto& point : empty)
    {
        ToPixel(point[0], point[1], w, h, x, y);
        const uint8_t* p = picture.At(x, y);
        for (int c = 0; c < 3; ++c)
            if (std::abs(int(p[c]) - int(clear[c])) > 2)
            {
                failures.push_back("pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                                   ") is not the clear colour: " + Describe(p));
                break;
            }
    }
    return failures;
}
} // namespace Tarne::TestSupport
