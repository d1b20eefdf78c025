#pragma once
// The scripts' random-number generator: one process-wide xorshift state of four words, seeded
// once when the program starts from TARNE_RANDOM_SEED, so that a test run meets the same fights
// each time, or else from the calendar time in seconds. Only the Random calls advance it. Main
// thread only (no lock).

#include "Runtime/Utilities/Quaternionf.h"

#include <cstdint>

namespace Tarne::ScriptRandom
{
// x = seed, each next word = previous * 1812433253 + 1.
void Seed(uint32_t seed);
// The start's seed: given, a decimal number of 32 bits; anything else (or none) gives now.
uint32_t InitialSeed(const char* given, uint32_t now);
// One step; its output is the new last word.
uint32_t Next();
// (output & 0x7FFFFF) * 2^-23: [0, 1).
float NextUnitFloat();
// u * min + (1 - u) * max: u = 0 gives max, min itself is never reached.
float Range(float min, float max);
// min < max: [min, max); min > max: (max, min]; min == max: min without a step.
int32_t RangeInt(int32_t min, int32_t max);
// Uniform on the unit sphere of quaternions, w never negative.
Quaternionf Rotation();
} // namespace Tarne::ScriptRandom
