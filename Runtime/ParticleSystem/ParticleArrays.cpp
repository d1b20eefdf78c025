/*
 * Keeps all per-particle arrays at one common size while particles are added, moved, copied or
 * mapped onto a single memory block. Resize picks one capacity from the position array and applies
 * it to every array in use, and the Enable methods bring an optional array up to that same size
 * and capacity before it takes part. BindToBlock replaces owned storage with views into a caller's
 * block, and a later growth through Reserve copies the elements back into owned memory.
 */
#include "Runtime/ParticleSystem/ParticleArrays.h"

#include "Runtime/Utilities/MemoryManager.h"

#include <algorithm>
#include <utility>

namespace Tarne
{
// A borrowed array moves to owned storage even if n fits its capacity; an n below the size then
// cuts the size to n.
template <class T>
void ParticleArray<T>::Reserve(uint32_t n)
{
    if (n <= capacity() && !IsBorrowed())
        return;
    T* block = static_cast<T*>(TARNE_MALLOC_ALIGNED(kMemParticles, std::max<size_t>(n, 1) * sizeof(T), 16));
    if (m_Size > 0)
        std::memcpy(static_cast<void*>(block), m_Data, std::min(m_Size, n) * sizeof(T));
    // Taken before FreeStorage, which sets the size to 0.
    const uint32_t keep = std::min(m_Size, n);
    FreeStorage();
    m_Data = block;
    m_Size = keep;
    m_Capacity = n;
}

template <class T>
void ParticleArray<T>::FreeStorage()
{
    // A borrowed block is only forgotten; its owner frees it. Zeroing the capacity below also
    // clears the borrowed bit.
    if (m_Data != nullptr && !IsBorrowed())
        FreeWithLabel(m_Data, kMemParticles);
    m_Data = nullptr;
    m_Size = 0;
    m_Capacity = 0;
}

// The bodies of Reserve and FreeStorage live here, so a new element type needs its own line or it
// will not link.
template class ParticleArray<Vector3f>;
template class ParticleArray<float>;
template class ParticleArray<ColorRGBA32>;
template class ParticleArray<uint32_t>;

// Resize, Swap and CopyParticle share this list. CopyFrom, GetBlockSize, BindToBlock and Validate
// spell out the arrays themselves, so a new array has to be added there as well.
template <class F>
void ParticleArrays::ForEachArrayInUse(F&& f)
{
    f(position);
    f(velocity);
    f(extraVelocity);
    f(rotation);
    if (hasAngularVelocity)
        f(angularVelocity);
    f(size);
    f(color);
    f(seed);
    f(lifetime);
    f(startLifetime);
    if (hasRotationAxis)
        f(rotationAxis);
    for (int a = 0; a < accumulatorCount; ++a)
        f(subEmitAccumulators[a]);
}

uint32_t ParticleArrays::GrownCapacity(uint32_t n) const
{
    const uint32_t current = position.capacity();
    if (n <= current)
        return current;
    // With a limit of 50, growing from 0 to 1 gives 16, from 16 to 17 gives 32, and from 32 to 33
    // gives 50 rather than 64. A request for 60 gets exactly 60.
    const uint32_t doubled = std::max<uint32_t>(current * 2u, 16u);
    return std::max(n, std::min(doubled, m_GrowthLimit));
}

void ParticleArrays::Resize(int n)
{
    // A negative n counts as 0. Shrinking lowers the sizes and keeps the storage.
    const uint32_t count = static_cast<uint32_t>(std::max(n, 0));
    const uint32_t wanted = GrownCapacity(count);
    ForEachArrayInUse([&](auto& array) { array.Resize(count, wanted); });
}

void ParticleArrays::EnableRotationAxis()
{
    if (hasRotationAxis)
        return;
    hasRotationAxis = true;
    const uint32_t n = position.size();
    rotationAxis.Resize(n, position.capacity());
    for (uint32_t i = 0; i < n; ++i)
        rotationAxis[i] = Vector3f(0, 1, 0);
}

void ParticleArrays::EnableAngularVelocity()
{
    if (hasAngularVelocity)
        return;
    hasAngularVelocity = true;
    const uint32_t n = position.size();
    angularVelocity.Resize(n, position.capacity());
    std::fill(angularVelocity.data(), angularVelocity.data() + n, 0.0f);
}

void ParticleArrays::SetAccumulatorCount(int n)
{
    n = std::clamp(n, 0, kMaxAccumulators);
    const uint32_t count = position.size();
    // Only newly enabled accumulators are zeroed. Going from 2 to 1 just lowers the count, and
    // going back to 2 resizes and clears the second one, so stale values do not return.
    for (int a = accumulatorCount; a < n; ++a)
    {
        subEmitAccumulators[a].Resize(count, position.capacity());
        std::fill(subEmitAccumulators[a].data(), subEmitAccumulators[a].data() + count, 0.0f);
    }
    accumulatorCount = n;
}

void ParticleArrays::Swap(int i, int j)
{
    ForEachArrayInUse([&](auto& array) { std::swap(array[i], array[j]); });
}

void ParticleArrays::CopyParticle(int dst, int src)
{
    ForEachArrayInUse([&](auto& array) { array[dst] = array[src]; });
}

void ParticleArrays::CopyFrom(const ParticleArrays& other, int at, bool withRotationAxis, bool withAccumulators)
{
    const int n = other.GetCount();
    if (n == 0)
        return;
    const auto copy = [&](auto& to, const auto& from) {
        // Slots at to at + n - 1 must exist already, and the two ranges must not overlap.
        std::memcpy(static_cast<void*>(to.data() + at), from.data(), n * sizeof(from[0]));
    };
    copy(position, other.position);
    copy(velocity, other.velocity);
    copy(extraVelocity, other.extraVelocity);
    copy(rotation, other.rotation);
    // If only this side has angular velocities, the target slots keep what they held.
    if (hasAngularVelocity && other.hasAngularVelocity)
        copy(angularVelocity, other.angularVelocity);
    copy(size, other.size);
    copy(color, other.color);
    copy(seed, other.seed);
    copy(lifetime, other.lifetime);
    copy(startLifetime, other.startLifetime);
    if (withRotationAxis && hasRotationAxis && other.hasRotationAxis)
        copy(rotationAxis, other.rotationAxis);
    if (withAccumulators)
        for (int a = 0; a < std::min(accumulatorCount, other.accumulatorCount); ++a)
            copy(subEmitAccumulators[a], other.subEmitAccumulators[a]);
}

size_t ParticleArrays::GetBlockSize(int n) const
{
    // Counted in 4-byte words: three vectors make 9, and rotation, size, color, seed, lifetime and
    // startLifetime add 6. With angular velocity and one accumulator that is 17 words, or 680
    // bytes for 10 particles.
    size_t words = 3 * 3 + 6 + (hasAngularVelocity ? 1 : 0) + (hasRotationAxis ? 3 : 0) + accumulatorCount;
    return words * sizeof(float) * static_cast<size_t>(std::max(n, 0));
}

void ParticleArrays::BindToBlock(void* block, int n)
{
    auto* cursor = static_cast<uint8_t*>(block);
    const uint32_t count = static_cast<uint32_t>(std::max(n, 0));
    const auto bind = [&](auto& array) {
        using T = std::remove_reference_t<decltype(array[0])>;
        // Borrow frees the array's own storage without copying it, so the values are whatever the
        // block holds. The optional switches must be the same as when GetBlockSize was asked, and
        // the block must outlive the views.
        array.Borrow(reinterpret_cast<T*>(cursor), count);
        cursor += sizeof(T) * count;
    };
    bind(position);
    bind(velocity);
    bind(extraVelocity);
    bind(rotation);
    if (hasAngularVelocity)
        bind(angularVelocity);
    bind(size);
    bind(color);
    bind(seed);
    bind(lifetime);
    bind(startLifetime);
    if (hasRotationAxis)
        bind(rotationAxis);
    for (int a = 0; a < accumulatorCount; ++a)
        bind(subEmitAccumulators[a]);
}

bool ParticleArrays::Validate() const
{
    const uint32_t n = position.size();
    bool ok = velocity.size() == n && extraVelocity.size() == n && rotation.size() == n && size.size() == n &&
              color.size() == n && seed.size() == n && lifetime.size() == n && startLifetime.size() == n;
    ok = ok && (!hasAngularVelocity || angularVelocity.size() == n);
    ok = ok && (!hasRotationAxis || rotationAxis.size() == n);
    for (int a = 0; a < accumulatorCount; ++a)
        ok = ok && subEmitAccumulators[a].size() == n;
    return ok && accumulatorCount >= 0 && accumulatorCount <= kMaxAccumulators;
}
} // namespace Tarne
