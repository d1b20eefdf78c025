/*
 * Builds Texture2D objects for script callers, a new one on each call. Both picture paths start
 * from NewScriptTexture, size the pixels with InitTexture and fill them only when that succeeds,
 * so the caller still gets a texture object when the size is refused. PhotoToTexture chooses
 * between the two.
 */
#include "Runtime/Textures/ScriptTextures.h"

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/Textures/ImageCodec.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Utilities/Logging.h"

#include <cstring>

namespace Tarne
{
namespace
{
constexpr int kAwakeFromScript = 4;
constexpr int kPlaceholderSide = 76;
} // namespace

Texture2D* NewScriptTexture()
{
    Texture2D* texture = CreateObject<Texture2D>(kMemTexture);
    texture->Reset();
    texture->AwakeFromLoad(kAwakeFromScript);
    return texture;
}

Texture2D* MakePlaceholderTexture()
{
    Texture2D* texture = NewScriptTexture();
    // Cleared rather than left as the allocation found it: scripts may read it back.
    if (texture->InitTexture(kPlaceholderSide, kPlaceholderSide, kTexFormatARGB32, 0, 1))
    {
        // The clear covers the complete image size and has to come before UpdateImageData, which
        // passes the pixels on.
        memset(texture->GetRawImageData(), 0, size_t(texture->GetCompleteImageSize()));
        texture->UpdateImageData();
    }
    return texture;
}

Texture2D* ImageToTexture(const GameCenterImage& image)
{
    Texture2D* texture = NewScriptTexture();
    if (texture->InitTexture(image.width, image.height, kTexFormatARGB32, 0, 1))
        LoadImageIntoTexture(*texture, image.png.data(), image.png.size(), false, false);
    return texture;
}

Texture2D* PhotoToTexture(const GameCenterImage* image, const std::string& error, bool noPhotoSetUp)
{
    if (!error.empty())
    {
        ConsolePrintf("Failed to download image: %s\n", error.c_str());
        if (noPhotoSetUp)
            ConsolePrintf("The user probably does not have a profile photo set up\n");
        if (image != nullptr)
            ConsolePrintf("Using cached image\n");
    }
    // The image decides here, not the error: an error with a cached image still returns that
    // image, and a null image without an error gives the placeholder.
    return image != nullptr ? ImageToTexture(*image) : MakePlaceholderTexture();
}
} // namespace Tarne
