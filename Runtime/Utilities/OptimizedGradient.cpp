/*
 * Flattens a gradient into sorted, distinct key times, each paired with its colour and the
 * reciprocal of the segment that ends there.
 */
#include "Runtime/Utilities/OptimizedGradient.h"

#include "Runtime/Utilities/Gradient.h"

#include <algorithm>
#include <utility>

namespace Tarne
{
void OptimizedGradient::Build(const Gradient& gradient, OptimizedGradient& out)
{
    const int colorKeys = std::min<int>(gradient.m_NumColorKeys, Gradient::kMaxKeys);
    const int alphaKeys = std::min<int>(gradient.m_NumAlphaKeys, Gradient::kMaxKeys);

    int n = 0;
    for (int i = 0; i < colorKeys; ++i)
        out.times[n++] = gradient.m_ColorTimes[i];
    for (int i = 0; i < alphaKeys; ++i)
        out.times[n++] = gradient.m_AlphaTimes[i];

    // Duplicates are swapped to the end and dropped.
    for (int i = 0; i < n - 1; ++i)
    {
        // After a swap j stays put, because the entry brought in from the end has not been
        // compared yet.
        for (int j = i + 1; j < n;)
        {
            if (out.times[j] == out.times[i])
                std::swap(out.times[j], out.times[--n]);
            else
                ++j;
        }
    }

    // Gnome sort: at most 16 entries.
    for (int i = 0; i + 1 < n;)
    {
        if (out.times[i] > out.times[i + 1])
        {
            std::swap(out.times[i], out.times[i + 1]);
            // The smaller value may also belong before its new left neighbour, so step back and
            // compare again.
            if (i > 0)
                --i;
        }
        else
        {
            ++i;
        }
    }

    // Evaluated after sorting, so colors[k] belongs to times[k].
    for (int k = 0; k < n; ++k)
        out.colors[k] = gradient.Evaluate(static_cast<float>(out.times[k] / 65535.0));
    out.count = static_cast<std::uint32_t>(n);
    for (int k = 1; k < n; ++k)
    {
        const std::uint32_t span = out.times[k] == out.times[k - 1] ? 1u : out.times[k] - out.times[k - 1];
        // Adding 1 makes up for the truncated division, so span times factor exceeds 2^24: a span
        // of 65535 gives 256 + 1 = 257.
        out.factors[k] = 16777216u / span + 1u;
    }
}
} // namespace Tarne
