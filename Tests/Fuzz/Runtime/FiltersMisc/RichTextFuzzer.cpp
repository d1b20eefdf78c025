// Feeds arbitrary UTF-16 text to the rich-text parser and checks what it promises: changes in text
// order, each inside the text, and balanced. The text is then laid out with a static font, rich
// text on, so that the layout's walk over the changes is checked by the sanitizers.
//
// With TARNE_FUZZ_SEED_DIR set, writes a seed corpus of marked-up texts and exits.

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/RegisterAllClasses.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Filters/Misc/RegisterFontClasses.h"
#include "Runtime/Filters/Misc/RichText.h"
#include "Runtime/Filters/Misc/TextMeshGenerator.h"
#include "Runtime/Mesh/RegisterMeshClasses.h"
#include "Runtime/Utilities/RuntimeInitialize.h"
#include "Tests/Fuzz/FuzzerSetup.h"

#include <string>
#include <vector>

using namespace Tarne;
using FuzzSupport::Check;

namespace
{
// Each seed is stored as UTF-16 with the low byte first, the layout the fuzz target decodes, so
// '<' becomes the bytes 3C 00. The texts are plain ASCII, which lets a zero serve as every high
// byte.
void WriteSeeds(const std::string& folder)
{
    const char* texts[] = {"<b>bold</b> and <i>italic</i>", "<color=#ff000080>red</color>", "<size=40>big</size>\n",
                           "<quad material=1 size=20 x=0.5 y=0 width=0.5 height=0.5>", "<material=9>a</material>\tb",
                           "<color=\"blue\"><b>x</b></color> <quad>"};
    int index = 0;
    for (const char* text : texts)
    {
        std::string utf16;
        for (const char* c = text; *c != 0; ++c)
            utf16 += std::string{*c, '\0'};
        FuzzSupport::WriteSeed(folder, index++, utf16);
    }
}

// InitializeEngineClasses is given a single callback, so both class groups are registered through
// this one.
void RegisterClasses()
{
    RegisterMeshClasses();
    RegisterFontClasses();
}

Font* s_Font = nullptr;

// Runs during static initialization, before main. The font is built once and shared by all inputs,
// so a run must leave it unchanged. When seeds are requested, the process exits inside the last
// call.
int Initialize()
{
    ExecuteRuntimeInitializeCallbacks();
    InitializeEngineClasses(&RegisterClasses);
    s_Font = CreateObject<Font>();
    s_Font->Reset();
    std::vector<CharacterInfo> glyphs;
    // Only printable ASCII, 32 to 126, gets a glyph; other units reach the layout without an entry
    // here.
    for (uint32_t c = 32; c < 127; ++c)
    {
        CharacterInfo info;
        info.index = c;
        info.vert = Rectf(0, 0, 7, -9);
        info.uv = Rectf(0, 0, 0.1f, 0.1f);
        info.width = 8;
        glyphs.push_back(info);
    }
    s_Font->SetLineSpacingValue(10);
    s_Font->SetAscent(8);
    s_Font->SetCharacterInfos(glyphs);
    s_Font->SetKerningValues({{{'A', 'V'}, -1.0f}});
    return FuzzSupport::InitializeFuzzer(&WriteSeeds);
}
const int s_Initialized = Initialize();
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    (void)s_Initialized;
    // An odd last byte is dropped: 5 bytes give 2 units. Surrogates are not checked for pairing.
    std::vector<uint16_t> units(size / 2);
    for (size_t i = 0; i < units.size(); ++i)
        units[i] = uint16_t(data[2 * i] | (data[2 * i + 1] << 8));
    UTF16String text;
    text.CopyFrom(units.data(), int(units.size()));

    std::vector<TextFormatChange> changes;
    ParseRichText(text, changes);
    for (size_t i = 0; i < changes.size(); ++i)
    {
        Check(changes[i].start >= 0 && changes[i].length >= 0);
        // A change may end exactly at the text's end, and two changes may share a start.
        Check(changes[i].start + changes[i].length <= text.length);
        Check(i == 0 || changes[i - 1].start <= changes[i].start);
    }
    Check(changes.empty() || AreFormatChangesBalanced(changes));

    const float wrap = size > 0 ? float(data[0] % 64) : 0.0f;
    // The layout settings vary with the input's size, so an input always replays identically. The
    // cast to int precedes the subtraction because size_t would wrap: size 10 gives 0 - 1 = -1.
    TextMeshGenerator& g = TextMeshGenerator::Get(text, s_Font, size % 9, size % 4, wrap, float(int(size % 5) - 1),
                                                  1.0f, true, (size & 1) != 0, 0, 0);
    // One cursor position per laid-out unit plus one at the end, so empty text has one.
    Check(g.GetCursorPositions().size() == size_t(std::min(text.length, TextMeshGenerator::kMaxLaidOutUnits)) + 1);
    g.GetCursorIndexAtPosition(Rectf(0, 0, 100, 100), Vector2f(30, 12));
    // Comes after the last use of g, a reference this function does not own.
    TextMeshGenerator::Flush();
    return 0;
}
