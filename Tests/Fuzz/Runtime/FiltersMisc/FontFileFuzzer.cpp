// Feeds arbitrary bytes to a dynamic font as its font file: the embedded face is opened, glyphs
// are rendered in every style at 8 and 64 pixels, and the same bytes are read as a font file of
// the system's folders. The rendered bitmaps are read whole, so that any size FreeType reports
// beyond its buffer is caught by the sanitizers.
//
// With TARNE_FUZZ_SEED_DIR set, writes a seed corpus with our TrueType writer and exits.

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/RegisterAllClasses.h"
#include "Runtime/Filters/Misc/DynamicFontFreeType.h"
#include "Runtime/Filters/Misc/GetFonts.h"
#include "Runtime/Filters/Misc/RegisterFontClasses.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/RuntimeInitialize.h"
#include "Tests/Fuzz/FuzzerSetup.h"
#include "Tests/Support/TrueTypeWriter.h"

#include <string>
#include <unistd.h>
#include <vector>

using namespace Tarne;
using FuzzSupport::Check;

namespace
{
void WriteSeeds(const std::string& folder)
{
    using namespace TestSupport;
    TrueTypeFace nameless = MakeBoxFace("x");
    nameless.writeNames = false;
    TrueTypeFace styled = MakeBoxFace("Styled", "Bold Italic");
    styled.bold = styled.italic = true;
    TrueTypeFace wide = MakeBoxFace("Wide");
    wide.glyphs.push_back({'_', 0, -100, 2000, 300, 2000});
    int index = 0;
    for (const TrueTypeFace& face : {MakeBoxFace("Box"), nameless, styled, wide})
    {
        const std::vector<uint8_t> bytes = WriteTrueTypeFont(face);
        FuzzSupport::WriteSeed(folder, index++, std::string(bytes.begin(), bytes.end()));
    }
    const std::vector<uint8_t> collection = WriteTrueTypeCollection({MakeBoxFace("A"), styled});
    FuzzSupport::WriteSeed(folder, index++, std::string(collection.begin(), collection.end()));
}

int Initialize()
{
    // No system fonts: only the input's face may draw.
    SetFontFoldersOverride({"/nonexistent-font-folder"});
    ExecuteRuntimeInitializeCallbacks();
    InitializeEngineClasses(&RegisterFontClasses);
    return FuzzSupport::InitializeFuzzer(&WriteSeeds);
}
const int s_Initialized = Initialize();

void ReadWhole(const RenderedGlyph& glyph)
{
    if (glyph.bitmap == nullptr)
        return;
    unsigned sum = 0;
    for (uint32_t y = 0; y < glyph.rows; ++y)
        for (uint32_t x = 0; x < glyph.width; ++x)
            sum += glyph.bitmap[size_t(y) * glyph.pitch + x];
    Check(sum != 0xFFFFFFFFu || glyph.rows != 0);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    (void)s_Initialized;
    Font* font = CreateObject<Font>();
    font->Reset();
    font->SetConvertCase(Font::kDynamicConvertCase);
    font->SetFontSize(16);
    font->SetFontData(FuzzSupport::CopyInput(data, size));
    font->SetFontNamesRaw({"Fuzz"});
    LoadEmbeddedFace(*font);
    for (int mode : {0, 1, 2})
    {
        font->SetRenderingMode(mode);
        for (int pixels : {8, 64})
            for (uint32_t style = 0; style < 4; ++style)
                for (int character : {0x41, 0x67, 0x20, 0x5F, 0x263A})
                {
                    RenderedGlyph glyph;
                    RenderGlyph(*font, character, pixels, style, glyph);
                    ReadWhole(glyph);
                }
    }
    Object::DestroyAndUnregister(font);

    static const std::string path = "/tmp/tarne-font-fuzz-" + std::to_string(getpid()) + ".ttf";
    WriteBytesToFile(data, size, path);
    std::string family, styleName;
    int32_t styleFlags = 0, faceFlags = 0;
    for (int32_t face = 0, count = 1; face < count && face < 4; ++face)
    {
        int32_t n = face;
        if (GetFontMetadata(path, family, styleName, styleFlags, faceFlags, n))
            count = n;
    }
    return 0;
}
