/*
 * Decodes JPEG or PNG bytes straight into a texture's own pixels, without an image in between: the
 * decoder asks the target for a view of the right size and format and writes its rows there.
 * LoadImageIntoTexture tries both decoders, falls back to the placeholder and then applies the
 * texture in each case. The two single-format functions do not call Apply, so that step is left to
 * their caller.
 */
#include "Runtime/Textures/ImageCodec.h"

#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Textures/TextureFormat.h"

#include <cstring>

namespace Tarne
{
namespace
{
class TextureDecodeTarget final : public ImageDecodeTarget
{
public:
    explicit TextureDecodeTarget(Texture2D& texture) : m_Texture(texture) {}

    bool Prepare(int width, int height, int32_t format, ImageView& view) override
    {
        // Storage is kept only if data, width, height and format all match; a single difference
        // re-creates it, with the mip flag taken from the texture's state before InitTexture.
        if (m_Texture.GetRawImageData() == nullptr || m_Texture.GetDataWidth() != width ||
            m_Texture.GetDataHeight() != height || m_Texture.GetTextureFormat() != format)
        {
            const uint32_t flags = m_Texture.HasMipMap() ? uint32_t(Texture2D::kInitMipMaps) : 0u;
            if (!m_Texture.InitTexture(width, height, format, flags, 1))
                return false;
        }
        return m_Texture.GetImageReference(&view, 0, 0);
    }

private:
    Texture2D& m_Texture;
};

// Rows as seen on screen, top first; '#' red, '.' white.
constexpr int kPlaceholderSide = 8;
constexpr const char* kPlaceholderRows[kPlaceholderSide] = {
    "..####..", ".##..##.", ".##..##.", "....##..", "...##...", "........", "...##...", "...##...",
};

void FillPlaceholder(Texture2D& texture)
{
    ImageView view;
    if (!texture.InitTexture(kPlaceholderSide, kPlaceholderSide, kTexFormatRGB24, 0, 1) ||
        !texture.GetImageReference(&view, 0, 0))
        return;
    for (int y = 0; y < kPlaceholderSide; ++y)
    {
        // Stored bottom row first.
        uint8_t* row = view.m_Image + size_t(view.m_RowBytes) * size_t(kPlaceholderSide - 1 - y);
        for (int x = 0; x < kPlaceholderSide; ++x)
        {
            const bool red = kPlaceholderRows[y][x] == '#';
            // Red is 255 for both colours, so only green and blue depend on the character: '#'
            // gives 255, 0, 0 and '.' gives 255, 255, 255.
            row[3 * x] = 255;
            row[3 * x + 1] = row[3 * x + 2] = red ? 0 : 255;
        }
    }
}
} // namespace

bool DecodeJPEGIntoTexture(Texture2D& texture, const void* data, size_t size)
{
    TextureDecodeTarget target(texture);
    return DecodeJPEGImage(target, data, size);
}

bool DecodePNGIntoTexture(Texture2D& texture, const void* data, size_t size)
{
    TextureDecodeTarget target(texture);
    return DecodePNGImage(target, data, size);
}

bool LoadImageIntoTexture(Texture2D& texture, const void* data, size_t size, bool /*compress*/,
                          bool markNonReadable)
{
    // PNG is tried only after JPEG has failed. A failed attempt may already have resized the
    // texture through Prepare, which does no harm to the placeholder because it initialises the
    // texture again.
    if (!DecodeJPEGIntoTexture(texture, data, size) && !DecodePNGIntoTexture(texture, data, size))
        FillPlaceholder(texture);
    // Apply makes the texture unreadable for good when asked, rebuilds the mips of the decoded
    // (always uncompressed) image and uploads it.
    texture.Apply(true, markNonReadable);
    return true;
}
} // namespace Tarne
