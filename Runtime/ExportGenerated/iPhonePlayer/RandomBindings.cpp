/*
 * Forwards the managed Random calls to ScriptRandom. Its state is shared, so a draw made through
 * one call changes what the others return next.
 */
#include "Runtime/ExportGenerated/iPhonePlayer/RandomBindings.h"
#include "Runtime/ExportGenerated/iPhonePlayer/ScriptRandom.h"

namespace Tarne
{
float Random_CUSTOM_Range(float min, float max)
{
    return ScriptRandom::Range(min, max);
}

int Random_CUSTOM_RandomRangeInt(int min, int max)
{
    return ScriptRandom::RangeInt(min, max);
}

float Random_CUSTOM_get_value()
{
    return ScriptRandom::NextUnitFloat();
}

Quaternionf Random_CUSTOM_get_rotation()
{
    return ScriptRandom::Rotation();
}
} // namespace Tarne
