#include "Classes/HostKeyCodes.h"

namespace Tarne
{
namespace
{
// Engine codes of the keys after the 8-bit characters.
constexpr int kEngineUpArrow = 273, kEngineDownArrow = 274, kEngineRightArrow = 275, kEngineLeftArrow = 276;
constexpr int kEngineInsert = 277, kEngineHome = 278, kEngineEnd = 279, kEnginePageUp = 280, kEnginePageDown = 281;
constexpr int kEngineF1 = 282;
// The host's scancode numbers of those keys.
constexpr int kHostF1 = 58, kHostF12 = 69, kHostInsert = 73, kHostHome = 74, kHostPageUp = 75, kHostEnd = 77,
              kHostPageDown = 78, kHostRight = 79, kHostLeft = 80, kHostDown = 81, kHostUp = 82;
} // namespace

int EngineKeyCodeFromHostKey(int hostKey)
{
    if (hostKey > 0 && hostKey < 256)
        return hostKey;
    if ((hostKey & kHostScancodeBit) == 0)
        return 0;
    const int scancode = hostKey & ~kHostScancodeBit;
    if (scancode >= kHostF1 && scancode <= kHostF12)
        return kEngineF1 + (scancode - kHostF1);
    switch (scancode)
    {
    case kHostInsert: return kEngineInsert;
    case kHostHome: return kEngineHome;
    case kHostPageUp: return kEnginePageUp;
    case kHostEnd: return kEngineEnd;
    case kHostPageDown: return kEnginePageDown;
    case kHostRight: return kEngineRightArrow;
    case kHostLeft: return kEngineLeftArrow;
    case kHostDown: return kEngineDownArrow;
    case kHostUp: return kEngineUpArrow;
    default: return 0;
    }
}

int HostKeyFromEngineKeyCode(int keyCode)
{
    if (keyCode > 0 && keyCode < 256)
        return keyCode;
    if (keyCode >= kEngineF1 && keyCode <= kEngineF1 + (kHostF12 - kHostF1))
        return kHostScancodeBit | (kHostF1 + (keyCode - kEngineF1));
    switch (keyCode)
    {
    case kEngineInsert: return kHostScancodeBit | kHostInsert;
    case kEngineHome: return kHostScancodeBit | kHostHome;
    case kEnginePageUp: return kHostScancodeBit | kHostPageUp;
    case kEngineEnd: return kHostScancodeBit | kHostEnd;
    case kEnginePageDown: return kHostScancodeBit | kHostPageDown;
    case kEngineRightArrow: return kHostScancodeBit | kHostRight;
    case kEngineLeftArrow: return kHostScancodeBit | kHostLeft;
    case kEngineDownArrow: return kHostScancodeBit | kHostDown;
    case kEngineUpArrow: return kHostScancodeBit | kHostUp;
    default: return 0;
    }
}
} // namespace Tarne
