/*
 * Builds each texture in one pass: create the object, hide it, allocate its image, let the
 * caller's fill write texel after texel, then hand the pixels to the texture's update call. When
 * InitTexture refuses, the new object is destroyed and the caller gets null, so no half-made
 * texture escapes. The two 2D builders share one template and differ in the pointer type they pass
 * and in the step; the 3D and cube builders have loops of their own.
 */
#include "Runtime/Textures/GeneratedTextures.h"

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/Textures/Cubemap.h"
#include "Runtime/Textures/ScriptTextures.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Textures/Texture3D.h"
#include "Runtime/Textures/TextureFormat.h"

namespace Tarne
{
namespace
{
constexpr int kAwakeFromCode = 4;

// Cell is just the pointer type given to fill; the walk advances by step bytes, whatever the size
// of Cell. With a step of 4 and uint16_t cells, fill is called once per pixel and gets a pointer
// to the first of its two cells.
template <class Cell, class Fill>
Texture2D* BuildTexture2D(int width, int height, int32_t format, const Fill& fill, bool mipMaps, int step)
{
    Texture2D* texture = NewScriptTexture();
    texture->SetHideFlags(kGeneratedTextureHideFlags);
    if (!texture->InitTexture(width, height, format, mipMaps ? Texture2D::kInitMipMaps : 0u, 1))
    {
        Object::DestroyAndUnregister(texture);
        return nullptr;
    }
    texture->GetSettings().m_Aniso = 0;
    // The loops run over the GL size rather than the requested one, and fill receives that same
    // size, so a pattern scaled by width and height spans the whole image.
    const int glWidth = texture->GetGLWidth();
    const int glHeight = texture->GetGLHeight();
    uint8_t* texel = texture->GetRawImageData();
    for (int y = 0; y < glHeight; ++y)
    {
        for (int x = 0; x < glWidth; ++x, texel += step)
            fill(reinterpret_cast<Cell*>(texel), x, y, glWidth, glHeight);
    }
    if (mipMaps)
        texture->UpdateImageData();
    else
        texture->UpdateImageDataDontTouchMipmap();
    return texture;
}
} // namespace

Texture2D* BuildGeneratedTexture2D(int width, int height, int32_t format, const TexelFill2D& fill, bool mipMaps)
{
    return BuildTexture2D<uint8_t>(width, height, format, fill, mipMaps, GetBytesPerPixel(format));
}

Texture2D* BuildGeneratedTexture2D16(int width, int height, int32_t format, const TexelFill2D16& fill, bool mipMaps)
{
    // Clearing the low bit keeps the offset of each uint16_t cell even: 2 and 4 stay as they are,
    // 3 becomes 2.
    return BuildTexture2D<uint16_t>(width, height, format, fill, mipMaps, GetBytesPerPixel(format) & ~1);
}

Texture3D* BuildGeneratedTexture3D(int width, int height, int depth, int32_t format, const TexelFill3D& fill)
{
    Texture3D* texture = Texture3D::Create(kMemTexture);
    texture->SetHideFlags(kGeneratedTextureHideFlags);
    if (!texture->InitTexture(width, height, depth, format, false))
    {
        Object::DestroyAndUnregister(texture);
        return nullptr;
    }
    texture->GetSettings().m_Aniso = 0;
    const int step = GetBytesPerPixel(format);
    // The pointer runs on through rows and slices without a gap, so texel (x, y, z) lies at ((z *
    // height + y) * width + x) * step. In a 4 x 4 x 4 texture with step 4, texel (1, 2, 3) is at
    // byte 228.
    uint8_t* texel = texture->GetImageData();
    for (int z = 0; z < depth; ++z)
    {
        for (int y = 0; y < height; ++y)
        {
            for (int x = 0; x < width; ++x, texel += step)
                fill(texel, x, y, z, width, height, depth);
        }
    }
    texture->UpdateImageData(false);
    return texture;
}

Cubemap* BuildGeneratedCubemap(int size, int32_t format, const TexelFillCube& fill)
{
    Cubemap* cube = CreateObject<Cubemap>(kMemTexture);
    cube->Reset();
    cube->AwakeFromLoad(kAwakeFromCode);
    cube->SetHideFlags(kGeneratedTextureHideFlags);
    if (!cube->InitTexture(size, size, format, 0, Cubemap::kFaceCount))
    {
        Object::DestroyAndUnregister(cube);
        return nullptr;
    }
    cube->GetSettings().m_Aniso = 0;
    const int step = GetBytesPerPixel(format);
    // Maps a texel index to the range from -1 up to, but not including, 1: size 4 gives a scale of
    // 0.5 and the coordinates -1, -0.5, 0 and 0.5.
    const float scale = 2.0f / float(size);
    for (int face = 0; face < Cubemap::kFaceCount; ++face)
    {
        // Recomputed for each face from the complete image size, so a face starts in the right
        // place even if its image holds more than the texels written here.
        uint8_t* texel = cube->GetRawImageData() + size_t(face) * size_t(cube->GetCompleteImageSize());
        for (int y = 0; y < size; ++y)
        {
            const float t = float(y) * scale - 1.0f;
            for (int x = 0; x < size; ++x, texel += step)
            {
                const float s = float(x) * scale - 1.0f;
                Vector3f direction;
                // One axis is fixed at 1 or -1 per face, in the order +X, -X, +Y, -Y, +Z, -Z. The
                // vector is not normalised: its length runs from 1 at the face centre to about
                // 1.73 at a corner, so a fill that needs a unit vector must normalise it.
                switch (face)
                {
                case 0: direction = Vector3f(1.0f, -t, -s); break;
                case 1: direction = Vector3f(-1.0f, -t, s); break;
                case 2: direction = Vector3f(s, 1.0f, t); break;
                case 3: direction = Vector3f(s, -1.0f, -t); break;
                case 4: direction = Vector3f(s, -t, 1.0f); break;
                default: direction = Vector3f(-s, -t, -1.0f); break;
                }
                fill(texel, direction);
            }
        }
    }
    cube->UpdateImageDataDontTouchMipmap();
    cube->GetSettings().m_WrapMode = kTexWrapClamp;
    cube->ApplySettings();
    return cube;
}
} // namespace Tarne
