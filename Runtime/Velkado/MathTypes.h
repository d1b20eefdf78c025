#pragma once
// The runtime's value types: four-float vectors and transforms of translation, rotation and scale.

namespace velkado::math
{
struct alignas(16) float4
{
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 0.0f;

    float4() = default;
    constexpr float4(float inX, float inY, float inZ, float inW) : x(inX), y(inY), z(inZ), w(inW) {}
    constexpr bool operator==(const float4&) const = default;

    static constexpr const char* kTypeName = "float4";
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
        transfer.Transfer(w, "w");
    }
};
static_assert(sizeof(float4) == 16 && alignof(float4) == 16);

// Blend-tree positions and directions.
struct float2
{
    float x = 0.0f, y = 0.0f;

    static constexpr const char* kTypeName = "float2";
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
    }
};

// t carries w = 0 and s w = 1 in the identity; creation always starts from it.
struct alignas(16) xform
{
    float4 t{0.0f, 0.0f, 0.0f, 0.0f};
    float4 q{0.0f, 0.0f, 0.0f, 1.0f};
    float4 s{1.0f, 1.0f, 1.0f, 1.0f};

    constexpr bool operator==(const xform&) const = default;

    static constexpr const char* kTypeName = "xform";
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(t, "t");
        transfer.Transfer(q, "q");
        transfer.Transfer(s, "s");
    }
};
static_assert(sizeof(xform) == 48 && alignof(xform) == 16);
} // namespace velkado::math
