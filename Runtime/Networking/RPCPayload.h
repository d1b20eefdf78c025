#pragma once
// The bits of one remote call inside the peer layer's call: the target view's compact id, the
// 3-bit mode, for mode 3 a relay bit (and when set the chosen player as a 32-bit integer), then
// the arguments. Also the argument forms that need more than a plain value: strings in the
// layer's text code and byte arrays with their count. Every reader here is for untrusted bytes:
// it stops at the stream's end and answers false.

#include "Runtime/Networking/NetworkViewID.h"
#include "Runtime/Networking/PeerKit/BitStream.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Tarne
{
enum RPCMode
{
    kRPCServer = 0,
    kRPCOthers = 1,
    kRPCAll = 2,
    kRPCSpecificPlayer = 3,
    kRPCBuffered = 4,
};

struct RPCHeader
{
    NetworkViewID viewID;
    int mode = 0;         // 3 bits
    bool relay = false;   // mode 3 only: the server passes the call to `player`
    int32_t player = -1;  // with relay only
};

// A string of this many UTF-8 bytes or more does not travel whole.
constexpr uint32_t kMaxRPCStringCharacters = 4096;

void WriteRPCHeader(PeerKit::BitStream& stream, const RPCHeader& header);
bool ReadRPCHeader(PeerKit::BitStream& stream, RPCHeader& header);

// The length of the longest prefix of text within limit bytes that ends on a whole UTF-8
// character (a cut never leaves a partial sequence behind).
size_t WholeCharacterPrefix(std::string_view text, size_t limit);

// Writes the text, cut at the last whole character within 4095 bytes when it is longer; true
// when it went whole. The caller reports a cut.
bool WriteRPCString(PeerKit::BitStream& stream, std::string_view utf8);
bool ReadRPCString(PeerKit::BitStream& stream, std::string& utf8);

// A byte array: its count as a 32-bit integer, then the bytes. The reader refuses a count below
// zero or beyond the bits left.
void WriteRPCByteArray(PeerKit::BitStream& stream, const uint8_t* bytes, uint32_t count);
bool ReadRPCByteArray(PeerKit::BitStream& stream, std::vector<uint8_t>& bytes);
} // namespace Tarne
