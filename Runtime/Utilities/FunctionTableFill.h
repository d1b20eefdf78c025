#pragma once
// Function tables installed by a caller may leave entries null; each null entry takes the
// stand-in's function so that callers never test for null.

namespace Tarne
{
template <typename F>
void FillMissing(F& member, F fallback)
{
    if (member == nullptr)
        member = fallback;
}
} // namespace Tarne
