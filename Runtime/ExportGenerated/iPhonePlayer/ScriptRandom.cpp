/*
 * Holds the random generator that scripts share: four 32-bit words advanced by Next, from which
 * the float, range and rotation draws derive. The state is filled during static initialization,
 * from TARNE_RANDOM_SEED if that is usable and otherwise from the clock. Calling Seed restarts the
 * sequence, so equal seeds and equal calls give equal results.
 */
#include "Runtime/ExportGenerated/iPhonePlayer/ScriptRandom.h"

#include <cmath>
#include <cstdlib>
#include <ctime>

namespace Tarne::ScriptRandom
{
namespace
{
struct State
{
    uint32_t x, y, z, w;
};

// The four words are never all zero, a state Next could not leave: seed 0 gives x = 0 but y = 1.
State Seeded(uint32_t seed)
{
    State state;
    state.x = seed;
    state.y = state.x * 1812433253u + 1u;
    state.z = state.y * 1812433253u + 1u;
    state.w = state.z * 1812433253u + 1u;
    return state;
}

State s_State = Seeded(InitialSeed(std::getenv("TARNE_RANDOM_SEED"), static_cast<uint32_t>(std::time(nullptr))));
} // namespace

uint32_t InitialSeed(const char* given, uint32_t now)
{
    // Requiring a leading digit keeps out signs and spaces, which strtoull would accept.
    if (given == nullptr || *given < '0' || *given > '9')
        return now;
    char* end = nullptr;
    const unsigned long long seed = std::strtoull(given, &end, 10);
    // Trailing text or a value above 32 bits falls back to the clock: "12" gives 12, "12a" gives
    // now.
    return *end == '\0' && seed <= UINT32_MAX ? static_cast<uint32_t>(seed) : now;
}

void Seed(uint32_t seed)
{
    s_State = Seeded(seed);
}

uint32_t Next()
{
    // Uses the old x, so it must run before the words shift down.
    const uint32_t t = s_State.x ^ (s_State.x << 11);
    s_State.x = s_State.y;
    s_State.y = s_State.z;
    s_State.z = s_State.w;
    s_State.w = s_State.w ^ (s_State.w >> 19) ^ t ^ (t >> 8);
    return s_State.w;
}

float NextUnitFloat()
{
    // Keeps 23 bits, which a float holds exactly, so the result is at least 0 and below 1.
    return static_cast<float>(Next() & 0x7FFFFFu) * (1.0f / 8388608.0f);
}

float Range(float min, float max)
{
    const float u = NextUnitFloat();
    // The weight falls on min: for 0 to 10, u = 0.25 gives 7.5, and u = 0 gives max itself.
    return u * min + (1.0f - u) * max;
}

int32_t RangeInt(int32_t min, int32_t max)
{
    // The span is computed unsigned so that bounds of opposite signs never overflow.
    if (min < max)
        return static_cast<int32_t>(static_cast<uint32_t>(min) + Next() % (static_cast<uint32_t>(max) - static_cast<uint32_t>(min)));
    // Reversed bounds count down from min and exclude max: 3 to -2 yields 3 down to -1.
    if (min > max)
        return static_cast<int32_t>(static_cast<uint32_t>(min) - Next() % (static_cast<uint32_t>(min) - static_cast<uint32_t>(max)));
    // Equal bounds draw nothing, so the sequence does not advance.
    return min;
}

Quaternionf Rotation()
{
    float q[4];
    for (float& component : q)
        component = 1.0f - 2.0f * NextUnitFloat();
    const float length = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
    // Avoids dividing by a length near zero; the identity rotation is returned instead.
    if (length < 0.00001f)
        return Quaternionf(0.0f, 0.0f, 0.0f, 1.0f);
    for (float& component : q)
        component /= length;
    // A quaternion and its negation are the same rotation; this picks the one whose last component
    // is not negative.
    if (q[3] < 0.0f)
        for (float& component : q)
            component = -component;
    return Quaternionf(q[0], q[1], q[2], q[3]);
}
} // namespace Tarne::ScriptRandom
