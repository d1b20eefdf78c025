/*
 * Builds the fonts the text tests share and starts the object model those fonts live in. A
 * TestFont pairs a font with its texture, and MakeDynamic or MakeStatic then fills the font in.
 * The environment at the end joins gtest during static initialization, so its SetUp registers the
 * classes before a test creates an object. TearDown empties the text mesh cache while the object
 * model still runs.
 */
#include "Tests/Runtime/Filters/Misc/FontTestSupport.h"

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/Camera/RegisterCameraClasses.h"
#include "Runtime/Filters/Mesh/RegisterMeshFilterClasses.h"
#include "Runtime/Filters/Misc/RegisterFontClasses.h"
#include "Runtime/Filters/Misc/TextMeshGenerator.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Mesh/RegisterMeshClasses.h"
#include "Runtime/Shaders/Assets/RegisterShaderClasses.h"
#include "Runtime/Textures/RegisterTextureClasses.h"
#include "Tests/Support/ObjectModelStartup.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace Tarne::TestSupport
{
std::vector<uint8_t> ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TestFont::TestFont()
{
    font = CreateObject<Font>();
    font->Reset();
    texture = CreateObject<Texture2D>();
    texture->Reset();
    font->TextureReference() = PPtr<Texture>(texture);
}

TestFont::~TestFont()
{
    // Cached text meshes may belong to this font, so the cache is emptied while the font and
    // texture still exist.
    TextMeshGenerator::Flush();
    Object::DestroyAndUnregister(font);
    Object::DestroyAndUnregister(texture);
}

void MakeDynamic(TestFont& f, std::vector<uint8_t> bytes, int fontSize, std::vector<std::string> names)
{
    f.font->SetConvertCase(Font::kDynamicConvertCase);
    f.font->SetFontSize(fontSize);
    f.font->SetFontData(std::move(bytes));
    f.font->SetFontNamesRaw(std::move(names));
    // Comes last so that waking sees the case, size, bytes and names set above.
    f.font->AwakeFromLoad(1);
}

void MakeStatic(TestFont& f, const std::u16string& chars, float w, float h, float lineSpacing, int fontSize)
{
    std::vector<CharacterInfo> infos;
    for (char16_t c : chars)
    {
        CharacterInfo info;
        info.index = c;
        // The negative height runs the box down from y 0: w 10 and h 12 span y 0 to -12.
        info.vert = Rectf(0, 0, w, -h);
        info.uv = Rectf(0, 0, 1, 1);
        info.width = w;
        infos.push_back(info);
    }
    f.font->SetFontSize(fontSize);
    f.font->SetLineSpacingValue(lineSpacing);
    f.font->SetCharacterInfos(infos);
}

uint8_t TexturePixel(const Texture2D& texture, int x, int y)
{
    // One byte a pixel: in a texture 256 wide, (3, 2) is byte 2 * 256 + 3 = 515. The caller keeps
    // x and y inside the image.
    return texture.GetRawImageData()[size_t(y) * size_t(texture.GetDataWidth()) + size_t(x)];
}

namespace
{
void RegisterTestClasses()
{
    RegisterMeshClasses();
    RegisterTextureClasses();
    RegisterShaderClasses();
    RegisterCameraClasses();
    RegisterMeshFilterClasses(); // text meshes hand their meshes to a MeshRenderer
    RegisterFontClasses();
    RegisterClassCallbacks<TimeManager>();
    RegisterClassCallbacks<InputManager, &InputManager::InitializeClass, nullptr, &InputManager::CleanupClass>();
}

class FontEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(StartObjectModel(&RegisterTestClasses));
        // A fixed limit keeps results independent of the machine; the growth test expects a width
        // of 8192 to come back as 4096.
        GetDeviceCaps().maxTextureSize = 4096;
        GetDeviceCaps().textureCodeFlag = true;
    }
    void TearDown() override
    {
        TextMeshGenerator::Flush();
        StopObjectModel();
    }
};

// gtest owns the environment and deletes it; the variable is there to run the call at startup.
const ::testing::Environment* const s_Environment = ::testing::AddGlobalTestEnvironment(new FontEnvironment);
} // namespace
} // namespace Tarne::TestSupport
