#pragma once
// The skybox: a material drawn around the camera as a cube ten times the far clip distance under
// a projection whose far plane is at infinity, so that the cube is never clipped. A shader of six
// passes draws one textured face per pass; any other pass count draws the whole cube once per
// pass with its positions as three-component texture coordinates, for a cube-map look-up. Main
// thread only.

namespace Tarne
{
class Camera;
class Material;

// Faces in the order +z, -z, +x, -x, +y, -y, four vertices each.
constexpr int kSkyboxFaceCount = 6;
struct SkyboxVertex
{
    float x, y, z;
    float u, v;
};
extern const SkyboxVertex kSkyboxVertices[kSkyboxFaceCount * 4];

// Nothing for a null material. The device's world and projection matrices are replaced while it
// draws and restored after; the view matrix must be the camera's.
void DrawSkybox(Material* material, const Camera& camera);
} // namespace Tarne
