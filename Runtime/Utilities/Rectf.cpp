/*
 * Intersects rectangles through their edges: the larger minimum and smaller maximum per axis, with
 * negative extents raised to zero before storing.
 */
#include "Runtime/Utilities/Rectf.h"

#include <algorithm>

namespace Tarne
{
void Rectf::Clip(Rectf& r, const Rectf& o)
{
    const float left = std::max(r.x, o.x);
    const float top = std::max(r.y, o.y);
    const float right = std::min(r.GetXMax(), o.GetXMax());
    const float bottom = std::min(r.GetYMax(), o.GetYMax());
    r = Rectf(left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top));
}
} // namespace Tarne
