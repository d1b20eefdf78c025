#pragma once
// A particle system's live particles as parallel arrays indexed by slot. Order carries no meaning:
// removal moves the last particle into the hole. Every array in use has the particle count as its
// size; the optional arrays (rotation axis, angular velocity, sub-emitter accumulators beyond
// accumulatorCount) are neither resized nor read while switched off.
//
// Storage grows geometrically up to the growth limit (the system's particle cap), so a system that
// emits a few particles a step does not copy all of them every step.

#include "Runtime/Utilities/ColorRGBA32.h"
#include "Runtime/Utilities/MemoryLabels.h"
#include "Runtime/Utilities/Vector3f.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace Tarne
{
// Growable array under the particle memory label, 16-byte aligned. The high bit of the capacity
// marks storage the array borrows (BindToBlock) and never frees.
template <class T>
class ParticleArray
{
public:
    static constexpr uint32_t kBorrowedBit = 0x80000000u;

    ParticleArray() = default;
    ~ParticleArray() { FreeStorage(); }
    ParticleArray(const ParticleArray&) = delete;
    ParticleArray& operator=(const ParticleArray&) = delete;

    T* data() { return m_Data; }
    const T* data() const { return m_Data; }
    uint32_t size() const { return m_Size; }
    uint32_t capacity() const { return m_Capacity & ~kBorrowedBit; }
    bool IsBorrowed() const { return (m_Capacity & kBorrowedBit) != 0; }
    T& operator[](size_t i) { return m_Data[i]; }
    const T& operator[](size_t i) const { return m_Data[i]; }

    // Owned storage of at least n elements; borrowed elements are copied into it.
    void Reserve(uint32_t n);
    void Resize(uint32_t n, uint32_t capacityWanted)
    {
        if (n > capacity())
            Reserve(capacityWanted > n ? capacityWanted : n);
        m_Size = n;
    }
    void Borrow(T* block, uint32_t n)
    {
        FreeStorage();
        m_Data = block;
        m_Size = n;
        m_Capacity = n | kBorrowedBit;
    }
    void FreeStorage();

private:
    T* m_Data = nullptr;
    uint32_t m_Size = 0;
    uint32_t m_Capacity = 0;
};

class ParticleArrays
{
public:
    static constexpr int kMaxAccumulators = 2;

    ParticleArrays() = default;
    ParticleArrays(const ParticleArrays&) = delete;
    ParticleArrays& operator=(const ParticleArrays&) = delete;

    int GetCount() const { return static_cast<int>(position.size()); }
    // Elements added by growing are not initialised: the start of new particles fills them.
    void Resize(int n);
    void EnableRotationAxis();
    void EnableAngularVelocity();
    void SetAccumulatorCount(int n);
    void Swap(int i, int j);
    void CopyParticle(int dst, int src);
    // Copies other's particles into slots at, at + 1, ...; this storage already holds them.
    void CopyFrom(const ParticleArrays& other, int at, bool withRotationAxis, bool withAccumulators);
    // Every array in use becomes a view of n elements inside block, one after the other in the
    // order position, velocity, extraVelocity, rotation, angularVelocity, size, color, seed,
    // lifetime, startLifetime, rotationAxis, accumulators. GetBlockSize gives the bytes needed.
    size_t GetBlockSize(int n) const;
    void BindToBlock(void* block, int n);

    // Capacity growth stops at this count (a request beyond it still gets what it asks).
    void SetGrowthLimit(int limit) { m_GrowthLimit = limit > 0 ? static_cast<uint32_t>(limit) : 0; }
    uint32_t GetCapacity() const { return position.capacity(); }
    // All arrays in use have the particle count as size.
    bool Validate() const;

    ParticleArray<Vector3f> position;
    ParticleArray<Vector3f> velocity;
    ParticleArray<Vector3f> extraVelocity;
    ParticleArray<Vector3f> rotationAxis;
    ParticleArray<float> rotation;
    ParticleArray<float> angularVelocity;
    ParticleArray<float> size;
    ParticleArray<ColorRGBA32> color;
    ParticleArray<uint32_t> seed;
    ParticleArray<float> lifetime;
    ParticleArray<float> startLifetime;
    ParticleArray<float> subEmitAccumulators[kMaxAccumulators];
    bool hasRotationAxis = false;
    bool hasAngularVelocity = false;
    int accumulatorCount = 0;

private:
    uint32_t GrownCapacity(uint32_t n) const;
    template <class F>
    void ForEachArrayInUse(F&& f);

    uint32_t m_GrowthLimit = 0;
};
} // namespace Tarne
