/*
 * Fills identifiers with random bytes, from the kernel first and the standard library otherwise,
 * and writes four words as hexadecimal text.
 */
#include "Runtime/Utilities/GUIDUtilities.h"

#include <cerrno>
#include <random>
#include <sys/random.h>

namespace Tarne
{
void CreateGUID(std::span<std::uint8_t, 16> bytes)
{
    size_t filled = 0;
    while (filled < bytes.size())
    {
        // A call may deliver fewer bytes than asked or be interrupted by a signal, so the loop
        // resumes at filled.
        const ssize_t got = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
        if (got > 0)
            filled += static_cast<size_t>(got);
        else if (got < 0 && errno != EINTR)
            break;
    }
    if (filled < bytes.size())
    {
        // No kernel entropy call (very old kernels): the library's non-deterministic source.
        std::random_device device;
        // Bytes already delivered are kept; only the rest are drawn here.
        for (; filled < bytes.size(); ++filled)
            bytes[filled] = static_cast<std::uint8_t>(device());
    }
    // The layout bits of a random UUID: version 4, variant 10xx.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0f) | 0x40);
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3f) | 0x80);
}

std::string GUIDToString(std::span<const std::uint32_t, 4> words)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text(32, '0');
    size_t at = 0;
    // Eight shifts per word fill the 32 characters exactly: 0x1a2b3c4d gives "1a2b3c4d" on any
    // byte order.
    for (const std::uint32_t word : words)
        for (int shift = 28; shift >= 0; shift -= 4)
            text[at++] = kDigits[(word >> shift) & 0xf];
    return text;
}
} // namespace Tarne
