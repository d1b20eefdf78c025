// The per-vertex loop of SkinningKernels.cpp. Included twice there: once for the baseline
// instruction set and once under the 256-bit target, each time beside its own Blend overloads.

template <class L, int Bones, Layout Channels>
void Skin(const Matrix4x4f* bones, const void* begin, const void* end, const void* influences, void* output)
{
    constexpr int kFloats = Channels == kP ? 3 : Channels == kPN ? 6 : 10;
    using Record = typename InfluenceRecord<Bones>::Type;

    const float* in = static_cast<const float*>(begin);
    const float* const inEnd = static_cast<const float*>(end);
    const Record* inf = static_cast<const Record*>(influences);
    float* out = static_cast<float*>(output);
    for (; in < inEnd; in += kFloats, out += kFloats, ++inf)
    {
        // Hinted a miss to memory ahead (about 25 vertices of 40 bytes at this pace), and the
        // influence records too from two bones up: left to the hardware prefetcher, the two-bone
        // loop waited on both streams. One-bone records are 4 bytes, a line per 16 vertices.
        PrefetchAhead(in, 1024);
        if constexpr (Bones > 1)
            PrefetchAhead(inf, 512);
        // Every result is computed before anything is stored, so skinning in place works. The
        // inputs are read as single floats: copying the vertex to the stack first would stall
        // on store-to-load forwarding.
        const Columns<L> m = Blend<L>(bones, *inf);
        const typename L::V position = m.TransformPoint(in[0], in[1], in[2]);
        if constexpr (Channels == kP)
        {
            L::Store3(out, position);
        }
        else if constexpr (Channels == kPN)
        {
            const typename L::V normal = m.TransformDirection(in[3], in[4], in[5]);
            L::Store3(out, position);
            L::Store3(out + 3, normal);
        }
        else
        {
            const typename L::V normal = m.TransformDirection(in[3], in[4], in[5]);
            const typename L::V tangent = m.TransformDirection(in[6], in[7], in[8]);
            const float tangentW = in[9];
            // Whole-lane stores in order, each one's fourth lane overwritten by the next: all
            // within the vertex's 40 bytes, and no shuffles to split the lanes.
            L::Store(out, position);
            L::Store(out + 3, normal);
            L::Store(out + 6, tangent);
            out[9] = tangentW;
        }
    }
}
