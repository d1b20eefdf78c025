#include "Runtime/Serialize/SerializeUtility.h"

#include "Runtime/Utilities/Logging.h"

#include <time.h>

namespace Tarne
{
namespace Detail
{
void ReportWriteError()
{
    ErrorAtLine("Error while writing serialized data.", 0);
}

void ReportReadError()
{
    ErrorAtLine("Error while reading serialized data.", 0);
}

void ReportTypeMismatch()
{
    ErrorAtLine("Source and Destination Types do not match", 0);
}
} // namespace Detail

namespace
{
struct Timebase
{
    uint32_t numerator;
    uint32_t denominator;
};

// The tick clock here counts nanoseconds, so its timebase is 1/1; it is fetched once like a
// platform timebase would be.
Timebase FetchTimebase()
{
    return {1, 1};
}
} // namespace

uint64_t GetTicks()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1000000000ull + static_cast<uint64_t>(now.tv_nsec);
}

uint64_t TicksToNanoseconds(uint64_t ticks)
{
    static const Timebase timebase = FetchTimebase();
    return ticks * timebase.numerator / timebase.denominator;
}
} // namespace Tarne
