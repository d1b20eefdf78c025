#pragma once
// What the sample project's cameras show: the main camera fills the frame with blue and the
// overview camera's orange inset covers the top right sixteenth. The image's first row is the
// frame's top.

#include "Classes/PngImage.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace Tarne::TestSupport
{
inline void ExpectSampleCameraColours(const RGBAImage& image)
{
    ASSERT_EQ(image.pixels.size(), static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4);
    const auto expectAt = [&](float u, float v, const float (&rgb)[3], const char* what) {
        const size_t x = static_cast<size_t>(u * static_cast<float>(image.width));
        const size_t y = static_cast<size_t>(v * static_cast<float>(image.height));
        const size_t at = (y * static_cast<size_t>(image.width) + x) * 4;
        for (size_t i = 0; i < 3; ++i)
            EXPECT_NEAR(static_cast<int>(rgb[i] * 255.0f + 0.5f), image.pixels[at + i], 1) << what << " channel " << i;
    };
    expectAt(0.5f, 0.5f, {0.1f, 0.3f, 0.6f}, "main camera");
    expectAt(0.7f, 0.2f, {0.1f, 0.3f, 0.6f}, "left of the inset");
    expectAt(0.875f, 0.3f, {0.1f, 0.3f, 0.6f}, "below the inset");
    expectAt(0.875f, 0.125f, {0.9f, 0.6f, 0.1f}, "overview camera");
    expectAt(0.99f, 0.01f, {0.9f, 0.6f, 0.1f}, "the inset's corner");
}
} // namespace Tarne::TestSupport
