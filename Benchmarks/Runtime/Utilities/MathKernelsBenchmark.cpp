// Our matrix, quaternion and skinning kernels side by side with glm and Eigen (benchmark-only
// dependencies), and skinning against a memcpy of the same bytes as the bandwidth yardstick.

#include "Runtime/Utilities/Matrix4x4f.h"
#include "Runtime/Utilities/MatrixKernels.h"
#include "Runtime/Utilities/Quaternionf.h"
#include "Runtime/Utilities/SkinningKernels.h"

#include <benchmark/benchmark.h>
#include <eigen3/Eigen/Dense>
#include <eigen3/Eigen/Geometry>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace
{
using namespace Tarne;

// Inputs are built before each timed loop, most of them from one seeded random engine, and then a
// single operation is repeated on them. Random matrices are made in the engine's own type and
// copied into glm's and Eigen's, so the libraries work on the same kind of data. Inside the loops
// the optimizer is kept from folding or discarding the work. Skinning goes through one shared
// driver that receives the kernel as a function pointer, together with the vertex stride and
// influence count that kernel expects.
constexpr int kArrayCount = 64;
constexpr int kVertexCount = 10000;
constexpr int kBoneCount = 32;

// Every draw advances this one sequence, so the matrices a benchmark gets depend on what ran
// before it. The libraries are therefore timed on matrices of the same distribution, not on
// identical ones.
std::mt19937& Engine()
{
    static std::mt19937 engine(1234);
    return engine;
}
float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(Engine()); }

Matrix4x4f RandomTRS()
{
    Quaternionf q(Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1));
    const float length = std::sqrt(Dot(q, q));
    // A rotation needs a unit quaternion, while the four raw draws can have any length up to 2.
    q = Quaternionf(q.x / length, q.y / length, q.z / length, q.w / length);
    Matrix4x4f m;
    // Scales stay between 0.5 and 2, so the determinant lies between 0.125 and 8 and the inverse
    // benchmarks get matrices that can be inverted.
    m.SetTRS(Vector3f(Uniform(-9, 9), Uniform(-9, 9), Uniform(-9, 9)), q,
             Vector3f(Uniform(0.5f, 2), Uniform(0.5f, 2), Uniform(0.5f, 2)));
    return m;
}

// Copies 16 floats of 4 bytes without a transpose, which relies on m_Data having glm's
// column-major order.
glm::mat4 ToGlm(const Matrix4x4f& m)
{
    glm::mat4 g;
    std::memcpy(&g, m.m_Data, 64);
    return g;
}
// The map reads m_Data in Eigen's default column-major order and assumes no alignment; returning a
// Matrix4f by value copies the elements, so the result does not refer to m.
Eigen::Matrix4f ToEigen(const Matrix4x4f& m) { return Eigen::Map<const Eigen::Matrix4f>(m.m_Data); }

// ---- 4x4 multiply
void Multiply_Tarne(benchmark::State& state)
{
    Matrix4x4f a = RandomTRS(), b = RandomTRS(), out;
    for (auto _ : state)
    {
        // The compiler must assume that a may have changed here; otherwise it could compute the
        // product once, ahead of the loop.
        benchmark::DoNotOptimize(a);
        MultiplyMatrices4x4(a, b, out);
        benchmark::DoNotOptimize(out);
    }
}
void Multiply_Glm(benchmark::State& state)
{
    glm::mat4 a = ToGlm(RandomTRS()), b = ToGlm(RandomTRS()), out;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(a);
        out = a * b;
        benchmark::DoNotOptimize(out);
    }
}
void Multiply_Eigen(benchmark::State& state)
{
    Eigen::Matrix4f a = ToEigen(RandomTRS()), b = ToEigen(RandomTRS()), out;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(a);
        // Without noalias Eigen evaluates a matrix product into a temporary first. It is allowed
        // here because out is neither operand.
        out.noalias() = a * b;
        benchmark::DoNotOptimize(out);
    }
}

// ---- general inverse
void Invert_Tarne(benchmark::State& state)
{
    Matrix4x4f a = RandomTRS(), out;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(a);
        // The return value is consumed as well as the matrix, so the work behind it is also kept.
        benchmark::DoNotOptimize(Matrix4x4f::Invert(a, out));
        benchmark::DoNotOptimize(out);
    }
}
void Invert_Glm(benchmark::State& state)
{
    glm::mat4 a = ToGlm(RandomTRS()), out;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(a);
        out = glm::inverse(a);
        benchmark::DoNotOptimize(out);
    }
}
void Invert_Eigen(benchmark::State& state)
{
    Eigen::Matrix4f a = ToEigen(RandomTRS()), out;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(a);
        out = a.inverse();
        benchmark::DoNotOptimize(out);
    }
}

// ---- affine inverse
void InvertAffine_Tarne(benchmark::State& state)
{
    Matrix4x4f a = RandomTRS(), out;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(Matrix4x4f::InvertAffine(a, out));
        benchmark::DoNotOptimize(out);
    }
}
void InvertAffine_Glm(benchmark::State& state)
{
    glm::mat4 a = ToGlm(RandomTRS()), out;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(a);
        // Takes the last row to be 0, 0, 0, 1, which holds for a translation, rotation and scale
        // matrix.
        out = glm::affineInverse(a);
        benchmark::DoNotOptimize(out);
    }
}
void InvertAffine_Eigen(benchmark::State& state)
{
    Eigen::Affine3f a(ToEigen(RandomTRS()));
    Eigen::Affine3f out;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(a);
        // The Affine hint inverts the 3x3 part in full. The cheaper Isometry hint would transpose
        // it, which is wrong for the scaled matrices of RandomTRS.
        out = a.inverse(Eigen::Affine);
        benchmark::DoNotOptimize(out);
    }
}

// ---- quaternion to matrix
void QuaternionToMatrix_Tarne(benchmark::State& state)
{
    // Components are x, y, z, w, and the length is already 1: 0.01 + 0.49 + 0.01 + 0.49 = 1.
    Quaternionf q(0.1f, 0.7f, -0.1f, 0.7f);
    Matrix4x4f out;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(q);
        QuaternionToMatrix4x4(q, out);
        benchmark::DoNotOptimize(out);
    }
}
void QuaternionToMatrix_Glm(benchmark::State& state)
{
    // The same rotation as above; this constructor takes w first, as does Eigen's below.
    glm::quat q(0.7f, 0.1f, 0.7f, -0.1f);
    glm::mat4 out;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(q);
        out = glm::mat4_cast(q);
        benchmark::DoNotOptimize(out);
    }
}
void QuaternionToMatrix_Eigen(benchmark::State& state)
{
    Eigen::Quaternionf q(0.7f, 0.1f, 0.7f, -0.1f);
    // Eigen produces only the 3x3 rotation, so it writes 9 floats where the 4x4 results have 16.
    Eigen::Matrix3f out;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(q);
        out = q.toRotationMatrix();
        benchmark::DoNotOptimize(out);
    }
}

// ---- slerp (an angle wide enough for the spherical path)
void Slerp_Tarne(benchmark::State& state)
{
    // The dot product is 0.6, so the quaternions are about 53 degrees apart.
    Quaternionf a(0, 0, 0, 1), b(0, 0.8f, 0, 0.6f);
    float t = 0.3f;
    for (auto _ : state)
    {
        // Hiding t is enough to keep the call from being folded into a constant, although a and b
        // are fixed.
        benchmark::DoNotOptimize(t);
        benchmark::DoNotOptimize(Quaternionf::Slerp(a, b, t));
    }
}
void Slerp_Glm(benchmark::State& state)
{
    glm::quat a(1, 0, 0, 0), b(0.6f, 0, 0.8f, 0);
    float t = 0.3f;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(t);
        benchmark::DoNotOptimize(glm::slerp(a, b, t));
    }
}
void Slerp_Eigen(benchmark::State& state)
{
    Eigen::Quaternionf a(1, 0, 0, 0), b(0.6f, 0, 0.8f, 0);
    float t = 0.3f;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(t);
        // Eigen's slerp is called on the starting quaternion and takes t before the end one.
        benchmark::DoNotOptimize(a.slerp(t, b));
    }
}

// ---- matrix-array products (kArrayCount per iteration)
void MatrixArray_Tarne(benchmark::State& state)
{
    // At 64 bytes a matrix, each array holds 4 KiB and the three together 12 KiB, which fits a
    // typical first-level cache, so arithmetic dominates over memory traffic.
    std::vector<Matrix4x4f> a(kArrayCount), b(kArrayCount), out(kArrayCount);
    for (int i = 0; i < kArrayCount; ++i)
    {
        a[i] = RandomTRS();
        b[i] = RandomTRS();
    }
    for (auto _ : state)
    {
        MultiplyMatrixArray4x4(a.data(), b.data(), out.data(), kArrayCount);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    // One item is one matrix product, which lets the per-item rate be set against the single
    // multiply above.
    state.SetItemsProcessed(state.iterations() * kArrayCount);
}
void MatrixArray_Glm(benchmark::State& state)
{
    std::vector<glm::mat4> a(kArrayCount), b(kArrayCount), out(kArrayCount);
    for (int i = 0; i < kArrayCount; ++i)
    {
        a[i] = ToGlm(RandomTRS());
        b[i] = ToGlm(RandomTRS());
    }
    for (auto _ : state)
    {
        for (int i = 0; i < kArrayCount; ++i)
            out[i] = a[i] * b[i];
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kArrayCount);
}
void MatrixArray_Eigen(benchmark::State& state)
{
    std::vector<Eigen::Matrix4f> a(kArrayCount), b(kArrayCount), out(kArrayCount);
    for (int i = 0; i < kArrayCount; ++i)
    {
        a[i] = ToEigen(RandomTRS());
        b[i] = ToEigen(RandomTRS());
    }
    for (auto _ : state)
    {
        for (int i = 0; i < kArrayCount; ++i)
            out[i].noalias() = a[i] * b[i];
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kArrayCount);
}
// Has no glm or Eigen counterpart; comparing it with MatrixArray_Tarne at the same count shows the
// cost of the additional base matrix.
void MatrixArrayWithBase_Tarne(benchmark::State& state)
{
    std::vector<Matrix4x4f> x(kArrayCount), y(kArrayCount), out(kArrayCount);
    for (int i = 0; i < kArrayCount; ++i)
    {
        x[i] = RandomTRS();
        y[i] = RandomTRS();
    }
    const Matrix4x4f base = RandomTRS();
    for (auto _ : state)
    {
        MultiplyMatrixArrayWithBase4x4(base, x.data(), y.data(), out.data(), kArrayCount);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kArrayCount);
}

// ---- skinning, 10k vertices; items are vertices, bytes are input + output
struct SkinData
{
    // All three influence tables are filled whatever the kernel, so one constructor serves every
    // combination of stride and bone count.
    std::vector<Matrix4x4f> bones;
    // Vertices are packed floats without padding; in must stay declared before out, whose
    // initializer reads in.size().
    std::vector<float> in, out;
    // A single-bone influence is only a bone index and carries no weight.
    std::vector<std::int32_t> one;
    std::vector<BoneInfluence2> two;
    std::vector<BoneInfluence> four;

    explicit SkinData(int floatsPerVertex)
        : bones(kBoneCount), in(kVertexCount * floatsPerVertex), out(in.size()), one(kVertexCount),
          two(kVertexCount), four(kVertexCount)
    {
        for (Matrix4x4f& bone : bones)
            bone = RandomTRS();
        for (float& f : in)
            f = Uniform(-1, 1);
        // Both bounds are inclusive, so the - 1 keeps indices within 0..31; 32 would point past
        // the last bone.
        std::uniform_int_distribution<int> bone(0, kBoneCount - 1);
        for (int v = 0; v < kVertexCount; ++v)
        {
            one[v] = bone(Engine());
            // Weights add up to 1 for each vertex, but the bones are drawn independently, so one
            // vertex may name the same bone twice.
            two[v] = BoneInfluence2{0.7f, 0.3f, bone(Engine()), bone(Engine())};
            four[v] = BoneInfluence{{0.4f, 0.3f, 0.2f, 0.1f}, {bone(Engine()), bone(Engine()), bone(Engine()), bone(Engine())}};
        }
    }
    // Any count other than 1 or 2 selects the four-bone table. The pointer is untyped, so the
    // count has to match the kernel it is passed to.
    const void* Influences(int bonesPerVertex) const
    {
        return bonesPerVertex == 1 ? static_cast<const void*>(one.data())
               : bonesPerVertex == 2 ? static_cast<const void*>(two.data())
                                     : static_cast<const void*>(four.data());
    }
};

// The kernel gets the input's start and end but no stride, so floatsPerVertex must agree with the
// layout built into it; a mismatch would make it walk the buffers at the wrong step.
void Skin(benchmark::State& state, SkinVerticesFunction skin, int floatsPerVertex, int bonesPerVertex)
{
    SkinData data(floatsPerVertex);
    for (auto _ : state)
    {
        skin(data.bones.data(), data.in.data(), data.in.data() + data.in.size(), data.Influences(bonesPerVertex),
             data.out.data());
        benchmark::DoNotOptimize(data.out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kVertexCount);
    // With 3 floats per vertex this is 2 * 10000 * 3 * 4 = 240000 bytes per iteration. Bones and
    // influences are read too but not counted.
    state.SetBytesProcessed(state.iterations() * 2 * int64_t(data.in.size() * sizeof(float)));
}

// Uses the same buffers and the same byte count as Skin, so the two rates can be divided directly.
void CopySameBytes(benchmark::State& state, int floatsPerVertex)
{
    SkinData data(floatsPerVertex);
    for (auto _ : state)
    {
        std::memcpy(data.out.data(), data.in.data(), data.in.size() * sizeof(float));
        benchmark::DoNotOptimize(data.out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kVertexCount);
    state.SetBytesProcessed(state.iterations() * 2 * int64_t(data.in.size() * sizeof(float)));
}
} // namespace

// Registration order is also the default run order, which keeps the variants of one operation
// adjacent in the output.
BENCHMARK(Multiply_Tarne);
BENCHMARK(Multiply_Glm);
BENCHMARK(Multiply_Eigen);
BENCHMARK(Invert_Tarne);
BENCHMARK(Invert_Glm);
BENCHMARK(Invert_Eigen);
BENCHMARK(InvertAffine_Tarne);
BENCHMARK(InvertAffine_Glm);
BENCHMARK(InvertAffine_Eigen);
BENCHMARK(QuaternionToMatrix_Tarne);
BENCHMARK(QuaternionToMatrix_Glm);
BENCHMARK(QuaternionToMatrix_Eigen);
BENCHMARK(Slerp_Tarne);
BENCHMARK(Slerp_Glm);
BENCHMARK(Slerp_Eigen);
BENCHMARK(MatrixArray_Tarne);
BENCHMARK(MatrixArray_Glm);
BENCHMARK(MatrixArray_Eigen);
BENCHMARK(MatrixArrayWithBase_Tarne);

// Each copy comes right before the kernels of its stride. The first number is floats per vertex,
// the second bones per vertex, and both must fit the kernel named beside them.
BENCHMARK_CAPTURE(CopySameBytes, P, 3);
BENCHMARK_CAPTURE(Skin, P1, SkinFast1P, 3, 1);
BENCHMARK_CAPTURE(Skin, P2, SkinFast2P, 3, 2);
BENCHMARK_CAPTURE(Skin, P4, SkinFast4P, 3, 4);
BENCHMARK_CAPTURE(CopySameBytes, PN, 6);
BENCHMARK_CAPTURE(Skin, PN1, SkinFast1PN, 6, 1);
BENCHMARK_CAPTURE(Skin, PN2, SkinFast2PN, 6, 2);
BENCHMARK_CAPTURE(Skin, PN4, SkinFast4PN, 6, 4);
// At 10 floats per vertex the input alone is 400000 bytes, well beyond a typical first-level
// cache.
BENCHMARK_CAPTURE(CopySameBytes, PNT, 10);
BENCHMARK_CAPTURE(Skin, PNT1, SkinFast1PNT, 10, 1);
BENCHMARK_CAPTURE(Skin, PNT2, SkinFast2PNT, 10, 2);
BENCHMARK_CAPTURE(Skin, PNT4, SkinFast4PNT, 10, 4);
