// Textures the engine makes for scripts from what a platform hands over.

#include "Runtime/Textures/Image.h"
#include "Runtime/Textures/ImageCodec.h"
#include "Runtime/Textures/ScriptTextures.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Textures/TextureFormat.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace Tarne
{
namespace
{
using TestSupport::LogCapture;

// Encodes small pictures as PNG, turns them into textures with PhotoToTexture and ImageToTexture,
// and checks the size, the pixels and the printed messages. The pictures have every byte set to
// 0x7f: PNG is lossless and all channels are equal, so the expected bytes hold even though the
// source is RGBA and the photo texture ARGB. Both functions hand back a texture that the caller
// has to destroy.
GameCenterImage Picture(int width, int height)
{
    Image image(width, height, kTexFormatRGBA32);
    memset(image.GetImageData(), 0x7f, image.GetImageDataSize());
    GameCenterImage picture;
    picture.width = width;
    picture.height = height;
    EncodeImageToPNG(image.GetView(), picture.png);
    return picture;
}

// The image alone decides between picture and placeholder, and the error decides whether anything
// is printed. An error that comes with an image still yields the picture.
TEST(ScriptTexturesTest, PhotosBecomeTheirPictureOrThePlaceholderWithTheErrorPrinted)
{
    struct Case
    {
        const char* name;
        bool withImage;
        const char* error;
        bool noPhotoSetUp;
        // 5 is the side of the encoded picture, 76 that of the placeholder.
        int side;
        // Fragments searched for in the log; the second list must not occur.
        std::vector<const char*> printed, notPrinted;
    } cases[] = {
        {"a photo", true, "", false, 5, {}, {"Failed", "Using cached image"}},
        {"no photo, no error", false, "", false, 76, {}, {"Failed"}},
        {"an error, no photo set up", false, "offline", true, 76,
         {"Failed to download image: offline\n", "The user probably does not have a profile photo set up\n"},
         {"Using cached image"}},
        {"an error and an earlier image", true, "timed out", false, 5,
         {"Failed to download image: timed out\n", "Using cached image\n"},
         {"profile photo"}},
    };
    const GameCenterImage picture = Picture(5, 5);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LogCapture log;
        Texture2D* texture = PhotoToTexture(c.withImage ? &picture : nullptr, c.error, c.noPhotoSetUp);
        ASSERT_NE(nullptr, texture);
        EXPECT_EQ(c.side, texture->GetDataWidth());
        EXPECT_EQ(c.side, texture->GetDataHeight());
        EXPECT_EQ(kTexFormatARGB32, texture->GetTextureFormat());
        ImageView view;
        ASSERT_TRUE(texture->GetImageReference(&view, 0, 0));
        // Looks at the first pixel of the last row, which shows that the data reaches the bottom.
        // The row size comes from the view; unpadded it is 20 bytes for a side of 5, giving byte
        // 20 * 4 + 3 = 83.
        EXPECT_EQ(c.withImage ? 0x7f : 0, view.m_Image[size_t(view.m_RowBytes) * size_t(c.side - 1) + 3])
            << "the picture, or the cleared placeholder";
        for (const char* text : c.printed)
            EXPECT_NE(std::string::npos, log.Text().find(text)) << log.Text();
        for (const char* text : c.notPrinted)
            EXPECT_EQ(std::string::npos, log.Text().find(text)) << log.Text();
        Object::DestroyAndUnregister(texture);
    }
}

TEST(ScriptTexturesTest, ImagesTakeTheirDecodedPixelsOrStayEmptyWhenTheSizeIsRefused)
{
    // Unequal sides would reveal a swapped width and height.
    Texture2D* texture = ImageToTexture(Picture(12, 7));
    ImageView view;
    ASSERT_TRUE(texture->GetImageReference(&view, 0, 0));
    EXPECT_EQ(12, view.m_Width);
    EXPECT_EQ(7, view.m_Height);
    EXPECT_EQ(0, memcmp(view.m_Image, "\x7f\x7f\x7f\x7f", 4));
    Object::DestroyAndUnregister(texture);

    GameCenterImage huge = Picture(2, 2);
    // The PNG stays a valid 2 x 2 picture; only the stated width is one past the limit.
    huge.width = Texture2D::kMaxSide + 1;
    LogCapture log;
    texture = ImageToTexture(huge);
    // A refused size still returns a texture object, without pixel data, and it has to be
    // destroyed like any other.
    EXPECT_EQ(nullptr, texture->GetRawImageData());
    EXPECT_NE(std::string::npos, log.Text().find("Texture has out of range widht / height")) << log.Text();
    Object::DestroyAndUnregister(texture);
}
} // namespace
} // namespace Tarne
