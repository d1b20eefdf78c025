/*
 * Hashes one byte range in a single pass with Nettle and spells the digest high nibble first, so
 * byte 0x3F becomes "3f".
 */
#include "Runtime/Misc/SHA1Hex.h"

#include <nettle/sha1.h>

#include <cstdint>

namespace Tarne
{
std::string ComputeSHA1Hex(const void* bytes, size_t length)
{
    sha1_ctx context;
    sha1_init(&context);
    sha1_update(&context, length, static_cast<const uint8_t*>(bytes));
    uint8_t digest[SHA1_DIGEST_SIZE];
    sha1_digest(&context, sizeof digest, digest);

    static constexpr char kDigits[] = "0123456789abcdef";
    // Sized to its final 40 characters here, so the loop only overwrites by index.
    std::string text(2 * SHA1_DIGEST_SIZE, '0');
    for (size_t i = 0; i < SHA1_DIGEST_SIZE; ++i)
    {
        text[2 * i] = kDigits[digest[i] >> 4];
        text[2 * i + 1] = kDigits[digest[i] & 0xF];
    }
    return text;
}
} // namespace Tarne
