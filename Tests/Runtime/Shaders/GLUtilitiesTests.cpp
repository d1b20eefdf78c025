/*
 * Checks the search for a name in an extension list, first on fixed texts without GL and then
 * against the list of a real context. HasGLExtension takes the list as an argument, while
 * QueryGLExtension and GetGLProcAddress are tried with a headless context alive.
 */
#include "Runtime/GfxDevice/GLESFunctions.h"
#include "Runtime/Shaders/GLUtilities.h"

#include "Tests/Support/HeadlessGLContext.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <sstream>
#include <string>

namespace Tarne
{
namespace
{
TEST(VBOBases, ExtensionsMatchWholeNamesOnly)
{
    struct Case
    {
        const char* list;
        const char* name;
        bool has;
    };
    // Besides position and longer neighbours, the table covers names that cannot be one word: text
    // with a space is refused even when it equals the list, and so are empty and null names.
    const Case cases[] = {
        {"GL_OES_depth24", "GL_OES_depth24", true},
        {"GL_OES_depth24 GL_A", "GL_OES_depth24", true},
        {"GL_A GL_OES_depth24", "GL_OES_depth24", true},
        {"GL_A GL_OES_depth24 GL_B", "GL_OES_depth24", true},
        {"GL_OES_depth24_more", "GL_OES_depth24", false},
        {"GL_X_GL_OES_depth24", "GL_OES_depth24", false},
        // A longer name first must not hide the whole word after it.
        {"GL_EXT_texture_compression_s3tc_srgb GL_EXT_texture_compression_s3tc", "GL_EXT_texture_compression_s3tc",
            true},
        {"GL_EXT_texture_compression_s3tc_srgb", "GL_EXT_texture_compression_s3tc", false},
        {"GL_A GL_B", "GL_A GL_B", false},
        {"GL_A", "", false},
        {"GL_A", nullptr, false},
        {"", "GL_A", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HasGLExtension(c.list, c.name), c.has) << c.list << " / " << (c.name ? c.name : "null");
}

TEST(VBOBases, QueriesTheCurrentContextsExtensionsAndEntryPoints)
{
    // Declared first and kept to the end of the test, since glGetString needs a current context.
    TestSupport::HeadlessGLContext gl;
    ASSERT_TRUE(gl.IsValid()) << gl.Error();
    std::istringstream list(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)));
    const std::set<std::string> names{std::istream_iterator<std::string>(list), std::istream_iterator<std::string>()};
    ASSERT_FALSE(names.empty());
    // Each name with its last letter cut off must be missing, unless that shorter text is itself
    // listed. Names read with >> are never empty, so size() - 1 cannot wrap.
    for (const std::string& name : names)
    {
        EXPECT_TRUE(QueryGLExtension(name.c_str())) << name;
        // Mesa lists names that extend others, such as the sRGB form of s3tc compression.
        const std::string prefix = name.substr(0, name.size() - 1);
        EXPECT_EQ(QueryGLExtension(prefix.c_str()), names.count(prefix) == 1) << prefix;
    }
    EXPECT_FALSE(QueryGLExtension("GL_TARNE_not_an_extension"));

    EXPECT_NE(GetGLProcAddress("glClear"), nullptr);
    EXPECT_EQ(GetGLProcAddress(nullptr), nullptr);
}
} // namespace
} // namespace Tarne
