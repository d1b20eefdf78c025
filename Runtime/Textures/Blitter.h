#pragma once
// Converts and scales one image view into another, driven by the two pixel layouts: a generic
// rule moves each channel's bits between any two integer layouts, and dedicated row loops serve
// frequent layout pairs. A dedicated loop gives exactly the generic result except where that is
// documented below (those differences are behaviour callers see):
// - ARGB4444 to BGRA32 widens alpha by repeating its nibble, so an opaque pixel stays 0xFF;
// - bilinear RGB565, ARGB4444 and BGRA32 weigh with 5, 4 and 8 fraction bits.
// One Blitter serves one blit; ImageView::BlitImage is the usual entry.

#include "Runtime/Textures/ImageView.h"
#include "Runtime/Textures/PixelLayout.h"

#include <cstdint>

namespace Tarne
{
// A view with the layout its pixels are read or written in (GetPixelLayout of its format for
// texture images).
struct BlitView
{
    ImageView view;
    PixelLayout layout;
};

class Blitter
{
public:
    // Bits of a blit's kind.
    enum KindBits
    {
        kKindScale = 1,   // the sizes differ and the mode scales
        kKindConvert = 2, // the layouts differ
        kKindFilter = 4,  // bilinear; only with kKindScale and never with kKindConvert
    };

    // One row of work. Sample k of the row reads source pixel (x + k * step) >> 16, x and step
    // in 16.16 fixed point; bilinear loops also read the pixel to its right (the row's last pixel
    // stands in past the end) and the same pixels of sourceBelow, weighted by fraction (16 bits).
    struct Row
    {
        uint8_t* destination;
        const uint8_t* source;
        const uint8_t* sourceBelow;
        int count;
        int64_t x;
        int64_t step;
        uint32_t fraction;
        int lastSourceX;
    };
    using RowLoop = void (*)(const Blitter&, const Row&);

    // Moves one channel: ((pixel >> rshift) << lshift) & mask. A channel that cannot move (absent
    // on either side, or shifted out entirely) has mask 0 and no shifts.
    struct ChannelMove
    {
        uint32_t rshift = 0;
        uint32_t lshift = 0;
        uint32_t mask = 0;
    };
    enum MoveIndex
    {
        kMoveRed,
        kMoveGreen,
        kMoveBlue,
        kMoveAlpha,
        kMoveLuminance, // gray into a single-channel destination's luminance mask
        kMoveCount
    };

    // Which row loops serve: tests hold the three against each other.
    enum LoopChoice
    {
        kFastestLoops,   // dedicated loops, in their AVX2 forms where the CPU has AVX2
        kPortableLoops,  // dedicated loops in their portable forms
        kGenericLoops,   // the generic rule only
    };

    explicit Blitter(LoopChoice loops = kFastestLoops) : m_Loops(loops) {}

    void Blit(const BlitView& destination, const BlitView& source, BlitMode mode);
    // Derives the channel moves for kind (1, 2, 3 or 5) and chooses the row loop; no loop is
    // chosen for layouts the loops do not serve (pixel sizes other than 1 to 4 bytes).
    void Prepare(const PixelLayout& destination, const PixelLayout& source, int kind);

    int GetKind() const { return m_Kind; }
    const PixelLayout& GetDestinationLayout() const { return m_Destination; }
    RowLoop GetLoop() const { return m_Loop; }
    const ChannelMove& GetMove(MoveIndex index) const { return m_Moves[index]; }
    uint32_t GetAlphaFill() const { return m_AlphaFill; }

    // entry i = {trunc(i * 0.114), trunc(i * 0.587), trunc(i * 0.299), 0}: blue, green and red
    // shares of gray, in 32-bit floats truncated toward zero.
    static const uint8_t (&GetLuminanceTable())[256][4];

private:
    PixelLayout m_Destination;
    PixelLayout m_Source;
    int m_Kind = 0;
    LoopChoice m_Loops = kFastestLoops;
    ChannelMove m_Moves[kMoveCount];
    uint32_t m_AlphaFill = 0;
    RowLoop m_Loop = nullptr;
};
} // namespace Tarne
