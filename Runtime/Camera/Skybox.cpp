/*
 * Draws a camera-centred cube behind the scene by replacing the device's world and projection
 * matrices, then putting them back. The shader's pass count picks the path: six passes stream one
 * textured quad each through the dynamic vertex buffer, while other counts send the whole cube in
 * immediate mode for each pass. Both paths read the same vertex table, whose face order is also
 * the pass order.
 */
#include "Runtime/Camera/Skybox.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraUtility.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Shaders/Assets/Material.h"

#include <cstring>

namespace Tarne
{
const SkyboxVertex kSkyboxVertices[kSkyboxFaceCount * 4] = {
    {-1, 1, 1, 0, 1},   {1, 1, 1, 1, 1},    {1, -1, 1, 1, 0},    {-1, -1, 1, 0, 0},   // +z
    {1, 1, -1, 0, 1},   {-1, 1, -1, 1, 1},  {-1, -1, -1, 1, 0},  {1, -1, -1, 0, 0},   // -z
    {1, 1, 1, 0, 1},    {1, 1, -1, 1, 1},   {1, -1, -1, 1, 0},   {1, -1, 1, 0, 0},    // +x
    {-1, 1, -1, 0, 1},  {-1, 1, 1, 1, 1},   {-1, -1, 1, 1, 0},   {-1, -1, -1, 0, 0},  // -x
    {-1, 1, -1, 0, 1},  {1, 1, -1, 1, 1},   {1, 1, 1, 1, 0},     {-1, 1, 1, 0, 0},    // +y
    {-1, -1, 1, 0, 1},  {1, -1, 1, 1, 1},   {1, -1, -1, 1, 0},   {-1, -1, -1, 0, 0},  // -y
};
// The six-pass path copies these structs straight into the vertex chunk, so the layout must match
// kSkyboxChannels: three position floats, then two texture floats, 5 × 4 = 20 bytes.
static_assert(sizeof(SkyboxVertex) == 20, "a face is 80 bytes of position and one texture coordinate");

namespace
{
constexpr uint32_t kSkyboxChannels = (1u << kShaderChannelVertex) | (1u << kShaderChannelTexCoord0);

// The camera's projection from nearSky with the far plane pushed to infinity; orthographic
// cameras start from the identity.
Matrix4x4f InfiniteSkyProjection(const Camera& camera, float nearSky)
{
    Matrix4x4f projection;
    if (camera.GetOrthographic())
        projection.SetIdentity();
    else
        camera.CalculateProjectionMatrixWithNear(nearSky, projection);
    // Slightly inside the limit so that depth never reaches 1 at the cube's corners.
    projection[10] = -0.999999f;
    // Clip w becomes the distance in front of the camera, plus 1 when the start was the identity,
    // so an orthographic camera gets a perspective sky too.
    projection[11] = -1.0f;
    // For a perspective camera, a point at distance nearSky gets z = 0.999999n - 1.999999n = -n
    // and w = n, hence depth -1; far away the ratio tends to 0.999999.
    projection[14] = -1.999999f * nearSky;
    return projection;
}
} // namespace

void DrawSkybox(Material* material, const Camera& camera)
{
    if (material == nullptr)
        return;
    Shader* shader = material->GetShader();
    DeviceMatrixState saved;
    saved.Save();

    // The vertices lie at ±1, so size is half the cube's edge. Near 0.3 and far 1000 give nearSky
    // 0.003 and faces 10000 units away.
    const float nearSky = camera.GetNear() * 0.01f;
    const float size = camera.GetFar() * 10.0f;
    Matrix4x4f world;
    world.SetScale(Vector3f(size, size, size));
    const Vector3f position = camera.GetPosition();
    world[12] = position.x;
    world[13] = position.y;
    world[14] = position.z;
    GfxDevice& device = GetGfxDevice();
    device.SetWorldMatrix(world);
    device.SetProjectionMatrix(InfiniteSkyProjection(camera, nearSky));

    const int subShader = shader->GetActiveSubShaderIndex();
    const int passes = shader->GetPassCount();
    if (passes == kSkyboxFaceCount)
    {
        DynamicVBO& vbo = device.GetDynamicVBO();
        for (int face = 0; face < kSkyboxFaceCount; ++face)
        {
            void* vertices = nullptr;
            // Without a chunk only this face is lost; the loop goes on with the next.
            if (!vbo.GetChunk(kSkyboxChannels, 4, 0, kDrawQuads, &vertices, nullptr))
                continue;
            std::memcpy(vertices, &kSkyboxVertices[face * 4], 4 * sizeof(SkyboxVertex));
            vbo.ReleaseChunk(4, 0);
            // The face number is the pass index, so reordering the table would put textures on the
            // wrong sides.
            if (const ChannelAssigns* channels = material->SetPassWithShader(face, *shader, subShader))
                vbo.DrawChunk(*channels);
        }
    }
    else
    {
        for (int pass = 0; pass < passes; ++pass)
        {
            material->SetPassWithShader(pass, *shader, subShader);
            device.ImmediateBegin(kPrimitiveQuads);
            for (const SkyboxVertex& vertex : kSkyboxVertices)
            {
                // The unscaled corner serves as the look-up direction, and it must be set before
                // the vertex that takes it.
                device.ImmediateTexCoordAll(vertex.x, vertex.y, vertex.z);
                device.ImmediateVertex(vertex.x, vertex.y, vertex.z);
            }
            device.ImmediateEnd();
        }
    }
    saved.Restore();
}
} // namespace Tarne
