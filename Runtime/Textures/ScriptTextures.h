#pragma once
// Textures that the engine makes for scripts (a download's texture, the game centre's player
// images): new run-time objects that scripts own through their wrappers.

#include "Runtime/Utilities/GameCenterRecords.h"

#include <string>

namespace Tarne
{
class Texture2D;

// A new empty texture (0 x 0 ARGB32, readable, no mips).
Texture2D* NewScriptTexture();

// The game centre's stand-in picture: a new 76 x 76 ARGB32 texture, transparent black.
Texture2D* MakePlaceholderTexture();
// A new texture of the image's size whose pixels are decoded from its PNG form (the decoder's
// placeholder when that fails); without pixels when the size is refused.
Texture2D* ImageToTexture(const GameCenterImage& image);
// A player photo as the platform answered: an error is printed (with a hint for a player without
// a photo, and a note when an earlier image came back all the same); without an image, the
// placeholder.
Texture2D* PhotoToTexture(const GameCenterImage* image, const std::string& error, bool noPhotoSetUp);
} // namespace Tarne
