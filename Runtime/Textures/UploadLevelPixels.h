#pragma once
// What an upload path does to each mip level before handing it to the graphics API, without the
// API: a level of the source format becomes tight rows of the upload format, decoded in software
// when the device lacks the compressed format, converted by the blitter when the formats differ,
// or the source bytes themselves when they match.

#include "Runtime/Textures/TextureLevels.h"

#include <cstdint>
#include <vector>

namespace Tarne
{
class UploadLevelPixels
{
public:
    // decompress: the source is a compressed format to decode into RGBA32 (the upload format is
    // then 4, whatever is passed).
    UploadLevelPixels(int32_t sourceFormat, int32_t uploadFormat, bool decompress);

    // The level's pixels for upload: width x height pixels of the upload format, rows without
    // padding (a decoded level under 4 x 4 is copied out of its 4 x 4 blocks), or the level's own
    // bytes when nothing needs doing. Valid until the next call. Null when the level cannot be
    // decoded or converted.
    const uint8_t* Prepare(const TextureLevel& level);

    int32_t GetSourceFormat() const { return m_SourceFormat; }
    int32_t GetUploadFormat() const { return m_UploadFormat; }

private:
    // One buffer for the whole upload, sized by the first level that needs it; later levels are
    // no larger.
    uint8_t* Scratch(size_t bytes);

    int32_t m_SourceFormat;
    int32_t m_UploadFormat;
    bool m_Decompress;
    std::vector<uint8_t> m_Scratch;
};
} // namespace Tarne
