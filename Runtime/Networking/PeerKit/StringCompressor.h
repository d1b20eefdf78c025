#pragma once
// Text through a bit stream in the layer's fixed Huffman code: the coded bit count in the
// stream's compact form, then the coded bits of at most maxCharacters - 1 bytes (the limit counts
// the end mark that the code never sends). Every peer builds the same code from one table.

#include "Runtime/Networking/PeerKit/BitStream.h"

#include <string>
#include <string_view>

namespace Tarne::PeerKit
{
class StringCompressor
{
public:
    static constexpr uint32_t kDefaultMaxCharacters = 4096;

    static const StringCompressor& Instance();

    // Codes the first maxCharacters - 1 bytes of text (language 0 is the only code).
    void EncodeString(std::string_view text, uint32_t maxCharacters, BitStream& stream, int language = 0) const;
    // False when the count or the bits are not in the stream (the stream is then left past what
    // was read) or when the coded text would pass maxCharacters - 1 bytes.
    bool DecodeString(std::string& text, uint32_t maxCharacters, BitStream& stream, int language = 0) const;

    // Code length of one byte value, for tests of the table.
    uint32_t CodeLength(uint8_t value) const { return m_Codes[value].length; }

private:
    StringCompressor();

    struct Code
    {
        uint32_t bits = 0; // most significant of `length` bits first
        uint32_t length = 0;
    };
    struct Node
    {
        int child[2] = {-1, -1}; // -1 on a leaf
        int value = -1;
    };
    Code m_Codes[256];
    std::vector<Node> m_Nodes; // m_Nodes[0] is the root
};
} // namespace Tarne::PeerKit
