/*
 * Hashes seven strings with MD5Hex and compares the lowercase hex text with known digests. Lengths
 * 55 and 56 sit on the padding edge: 55 bytes plus 1 marker byte and an 8-byte length fill one
 * 64-byte block, 56 need two.
 */
#include "Runtime/Utilities/MD5.h"

#include <gtest/gtest.h>

using namespace Tarne;

TEST(MD5, KnownDigestsAcrossBlockBoundaries)
{
    const struct
    {
        std::string text;
        const char* hex;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        {std::string(55, 'a'), "ef1772b6dff9a122358552954ad0df65"},
        {std::string(56, 'a'), "3b0c8ac703f828b04c6c197006d17218"},
        {std::string(64, 'a'), "014842d480b571495a4a0363793f7367"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.hex, MD5Hex(c.text)) << c.text.size();
}
