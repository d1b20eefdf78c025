#pragma once
// The project builder's generated images (Tools/SampleProjectBuilder/SampleProjectBuilder.h, "images").

#include <nlohmann/json.hpp>

#include <string>

namespace Tarne
{
// {"file", "pattern": "checker" (8-pixel squares, a PNG), "tiles" (squares of "cell" pixels, 8
// by default, alternating the RGB bytes of "color" and "second", a PNG), "gradient" (red across, green down,
// a JPEG), "radial" (white falling off squared from the centre to black at the rim, a PNG) or
// "solid" (every pixel the RGB bytes of "color", a PNG), "bordered" (the same inside a frame of
// "border", a PNG), "soft" (the radial disc as the alpha of
// white, a PNG), "ring" (a disc of "color" in a white rim, transparent outside, a PNG),
// "width", "height"} into the data folder. Throws std::runtime_error for a size out of range, an
// unknown pattern or a file that cannot be written.
void WriteSampleImage(const nlohmann::json& values, const std::string& dataFolder);
} // namespace Tarne
