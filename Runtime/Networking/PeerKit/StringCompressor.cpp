/*
 * Turns text into a bit string and back with one Huffman code, built on first use from a fixed
 * weight table. The constructor merges the 256 byte values into a tree, moves the root to index 0
 * and reads each byte's code off the finished tree. Encoding looks bytes up in the code table,
 * while decoding walks the node table bit by bit. Both tables come from the same tree, so a
 * changed weight or tie rule changes the bits that peers exchange.
 */
#include "Runtime/Networking/PeerKit/StringCompressor.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <queue>

namespace Tarne::PeerKit
{
namespace
{
// Relative frequencies of byte values in game text: English letters by their usual frequency,
// space most of all, digits and punctuation in between, every other byte 1. Fixed forever: it
// is the code.
uint32_t Weight(int c)
{
    // The position in this string is the letter's rank: 'e' at 0 weighs 1200 / 1 + 20 = 1220, and
    // 'E' gets 1220 / 8 + 4 = 156.
    static const char* const kLetters = "etaoinshrdlcumwfgypbvkjxqz";
    if (c == ' ')
        return 1800;
    // Zero is ruled out first because strchr would match the string's end mark and give byte 0 a
    // letter's weight.
    if (const char* at = c ? std::strchr(kLetters, std::tolower(c)) : nullptr)
    {
        const uint32_t rank = static_cast<uint32_t>(at - kLetters);
        const uint32_t base = 1200 / (rank + 1) + 20;
        return std::islower(c) ? base : base / 8 + 4;
    }
    if (c >= '0' && c <= '9')
        return 60;
    if (c && std::strchr(".,:;!?'\"-_()/", c))
        return 30;
    if (c >= 32 && c < 127)
        return 8;
    return 1;
}
} // namespace

const StringCompressor& StringCompressor::Instance()
{
    static const StringCompressor instance;
    return instance;
}

StringCompressor::StringCompressor()
{
    // Deterministic Huffman build: ties go to the node made first.
    struct Item
    {
        uint64_t weight;
        int order;
        int node;
        bool operator>(const Item& o) const { return weight != o.weight ? weight > o.weight : order > o.order; }
    };
    // std::greater puts the lightest item on top; the default comparison would merge the heaviest
    // first.
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> queue;
    std::vector<Node> nodes;
    // 256 leaves take 255 merges, so the tree has 511 nodes.
    nodes.reserve(511);
    for (int c = 0; c < 256; ++c)
    {
        Node leaf;
        leaf.value = c;
        nodes.push_back(leaf);
        queue.push({Weight(c), c, c});
    }
    // Leaves hold orders 0 to 255, so on equal weight a leaf is merged before a parent.
    int order = 256;
    while (queue.size() > 1)
    {
        const Item a = queue.top();
        queue.pop();
        const Item b = queue.top();
        queue.pop();
        Node parent;
        parent.child[0] = a.node;
        parent.child[1] = b.node;
        nodes.push_back(parent);
        queue.push({a.weight + b.weight, order++, static_cast<int>(nodes.size() - 1)});
    }
    // Re-root so that m_Nodes[0] is the root.
    const int root = queue.top().node;
    m_Nodes.resize(nodes.size());
    std::vector<int> remap(nodes.size(), -1);
    std::vector<int> pending{root};
    int next = 0;
    remap[static_cast<size_t>(root)] = next++;
    // Breadth-first numbering; the loop goes by index because push_back may move the vector's
    // storage.
    for (size_t i = 0; i < pending.size(); ++i)
    {
        const Node& n = nodes[static_cast<size_t>(pending[i])];
        for (int child : n.child)
            if (child >= 0)
            {
                remap[static_cast<size_t>(child)] = next++;
                pending.push_back(child);
            }
    }
    for (size_t i = 0; i < nodes.size(); ++i)
    {
        Node n = nodes[i];
        for (int& child : n.child)
            if (child >= 0)
                child = remap[static_cast<size_t>(child)];
        m_Nodes[static_cast<size_t>(remap[i])] = n;
    }
    // Codes by walking down from the root.
    struct Walk
    {
        int node;
        Code code;
    };
    std::vector<Walk> stack{{0, {}}};
    while (!stack.empty())
    {
        const Walk w = stack.back();
        stack.pop_back();
        const Node& n = m_Nodes[static_cast<size_t>(w.node)];
        if (n.value >= 0)
        {
            m_Codes[n.value] = w.code;
            continue;
        }
        // Each step down appends one bit: child 1, then 0, then 1 gives bits 5 (binary 101) with
        // length 3.
        for (uint32_t bit = 0; bit < 2; ++bit)
            stack.push_back({n.child[bit], {w.code.bits << 1 | bit, w.code.length + 1}});
    }
}

void StringCompressor::EncodeString(std::string_view text, uint32_t maxCharacters, BitStream& stream, int) const
{
    if (maxCharacters == 0)
        return;
    text = text.substr(0, std::min<size_t>(text.size(), maxCharacters - 1));
    // The count goes ahead of the bits but is known only after coding, hence the separate stream.
    BitStream coded;
    for (char ch : text)
    {
        const Code& code = m_Codes[static_cast<uint8_t>(ch)];
        uint8_t bytes[4];
        // Moves the code to the top of the word so that its first bit leads bytes[0]: 5 with
        // length 3 becomes 0xA0000000. The shift stays below 32 because no code is empty.
        const uint32_t aligned = code.bits << (32 - code.length);
        for (int i = 0; i < 4; ++i)
            bytes[i] = static_cast<uint8_t>(aligned >> (24 - 8 * i));
        coded.WriteBits(bytes, code.length, false);
    }
    stream.WriteCompressed(coded.GetNumberOfBitsUsed());
    stream.WriteBits(coded.GetData(), coded.GetNumberOfBitsUsed(), false);
}

bool StringCompressor::DecodeString(std::string& text, uint32_t maxCharacters, BitStream& stream, int) const
{
    text.clear();
    uint32_t bitCount = 0;
    // Checking the count against the unread bits here is what lets the loop below read without
    // testing each result.
    if (maxCharacters == 0 || !stream.ReadCompressed(bitCount) || bitCount > stream.GetNumberOfUnreadBits())
        return false;
    int node = 0;
    for (uint32_t i = 0; i < bitCount; ++i)
    {
        bool bit = false;
        stream.Read(bit);
        // The walk stands on an inner node here, since a leaf sends it back to the root, so the
        // child index is never -1.
        node = m_Nodes[static_cast<size_t>(node)].child[bit ? 1 : 0];
        const Node& n = m_Nodes[static_cast<size_t>(node)];
        if (n.value < 0)
            continue;
        // With maxCharacters 5, four bytes are stored and a fifth is refused. The rest of the
        // coded bits are then skipped, which leaves the stream just after this string.
        if (text.size() + 1 >= maxCharacters)
        {
            stream.IgnoreBits(bitCount - i - 1);
            return false;
        }
        text.push_back(static_cast<char>(n.value));
        node = 0;
    }
    // Bits that end inside a code are not a text.
    return node == 0;
}
} // namespace Tarne::PeerKit
