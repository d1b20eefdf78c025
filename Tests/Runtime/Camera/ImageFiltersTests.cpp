// Image filters over a device double that makes surface records: the order of the filter lists,
// the texture chains of the passes with every pooled texture returned exactly once, the HDR to LDR
// switch, and the full-screen blit.

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Camera/ImageFilters.h"
#include "Runtime/Shaders/Assets/Material.h"
#include "Runtime/Shaders/Assets/ScriptMapper.h"
#include "Runtime/Shaders/Assets/Shader.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/TempRenderTexturePool.h"
#include "Runtime/Utilities/File.h"
#include "Tests/Runtime/Camera/CameraTestEnvironment.h"
#include "Tests/Runtime/Textures/RenderTargetTestDevice.h"
#include "Tests/Support/FixedFunctionPasses.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tarne
{
namespace
{
using TestSupport::LogCapture;
using TestSupport::VisibilityRecorder;

// A snapshot taken while the filter runs, because the pass gives its textures back before the test
// can look. The pointers serve for comparing; a texture may already be back in the pool.
struct FilterCall
{
    int filter;
    RenderTexture* source;
    RenderTexture* destination;
    size_t lentDuringCall;
    // Null once the chain has let go of the scene texture.
    RenderTexture* firstDuringCall;
};

// What every filter function saw; filters are told apart by their function.
std::vector<FilterCall> g_Calls;
// Points at the fixture's filters from SetUp to TearDown, so that the plain filter functions can
// look at the chain that is calling them.
Tarne::ImageFilters* g_Filters = nullptr;

// Each N yields a function with its own address, which is how a filter is recognised in the lists.
// The body draws nothing, so the quads the device counts come from the chain itself.
template <int N>
void RecordFilter(Component*, RenderTexture* source, RenderTexture* destination)
{
    g_Calls.push_back({N, source, destination, GetTempRenderTexturePool()->GetLentCount(),
                       g_Filters != nullptr ? g_Filters->firstTexture : nullptr});
}

// Entry n records n as its filter number.
const ImageFilter::RenderFunction kFunctions[] = {&RecordFilter<0>, &RecordFilter<1>, &RecordFilter<2>};

// Counts the quads drawn in immediate mode and keeps the last one's texture coordinates.
class BlitDevice : public TestSupport::WithFixedFunctionPasses<TestSupport::RenderTargetDevice>
{
public:
    // The coordinates start afresh with each quad, while the quad count keeps growing.
    void ImmediateBegin(GfxPrimitiveType type) override
    {
        ++quads;
        EXPECT_EQ(kPrimitiveQuads, type);
        texCoords.clear();
        positions.clear();
    }
    void ImmediateTexCoordAll(float x, float y, float) override { texCoords.push_back({x, y}); }
    void ImmediateVertex(float x, float y, float z) override { positions.push_back({x, y, z}); }

    // Cumulative, so a test sets it to zero just before the drawing it measures.
    int quads = 0;
    std::vector<std::vector<float>> texCoords;
    std::vector<std::vector<float>> positions;
};

// TEST_F needs the fixture to bear this name, which hides the engine class inside the unnamed
// namespace. The class under test must therefore be written Tarne::ImageFilters.
class ImageFilters : public TestSupport::BasicRenderTargetTest<BlitDevice>
{
protected:
    using Base = TestSupport::BasicRenderTargetTest<BlitDevice>;
    void SetUp() override
    {
        Base::SetUp();
        m_Rendering.hasCamera = true;
        // The camera's size becomes the size of the pool's textures. 48 by 32 differs from the 64
        // by 64 targets, and 48 is not a power of two, which the test without render textures
        // relies on.
        m_Rendering.camera.pixelRect = Rectf(0, 0, 48, 32);
        CreateTempRenderTexturePool();
        g_Calls.clear();
        g_Filters = &m_Filters;
    }
    void TearDown() override
    {
        // Cleared first so that no filter function can reach the fixture's list any more. The
        // active texture is then unset before the pool that may own it goes, and the device stays
        // until the objects are destroyed.
        g_Filters = nullptr;
        RenderTexture::SetActive(nullptr);
        DestroyTempRenderTexturePool();
        // Destroyed from front to back, so an object that uses another has to stand before it in
        // the list.
        for (Object* object : m_Objects)
            Object::DestroyAndUnregister(object);
        Shader::ShutdownQuenbrill();
        Base::TearDown();
    }

    // The two flags come in the opposite order to ImageFilter's own fields, where toLDR precedes
    // afterOpaque; the body swaps them.
    static ImageFilter Filter(int function, bool afterOpaque = false, bool toLDR = false,
                              Component* component = nullptr)
    {
        return ImageFilter{component, kFunctions[function], toLDR, afterOpaque};
    }

    RenderTexture* Target() { return NewRenderTexture(64, 64); }

    TempRenderTexturePool& Pool() { return *GetTempRenderTexturePool(); }

    Tarne::ImageFilters m_Filters;
    std::vector<Object*> m_Objects;
};

TEST_F(ImageFilters, FiltersRunInTheOrderOfTheirComponents)
{
    GameObject* go = CreateObject<GameObject>();
    go->Reset();
    std::vector<Component*> components;
    for (int i = 0; i < 4; ++i)
    {
        // Recorders serve here merely as components with a position, 0 to 3, on the game object.
        components.push_back(CreateObject<VisibilityRecorder>());
        go->AddComponentInternal(components.back());
    }
    // Positions 3 and 1: position 1 runs first whatever the order of registration; a second
    // filter of position 1 goes after the first; one without a game object goes to the front;
    // after-opaque filters keep a list of their own.
    m_Filters.Add(Filter(0, false, false, components[3]));
    m_Filters.Add(Filter(1, false, false, components[1]));
    m_Filters.Add(Filter(2, false, false, components[1]));
    m_Filters.Add(Filter(0, false, false, nullptr));
    m_Filters.Add(Filter(1, true, false, components[2]));

    // The final list grows from [3] to [1, 3], then [1, 1, 3], and the filter without a component
    // goes in front. Components[2] is missing because its filter is after-opaque.
    ASSERT_EQ(4u, m_Filters.finalFilters.size());
    EXPECT_EQ(nullptr, m_Filters.finalFilters[0].component);
    EXPECT_EQ(components[1], m_Filters.finalFilters[1].component);
    EXPECT_EQ(kFunctions[1], m_Filters.finalFilters[1].render);
    EXPECT_EQ(components[1], m_Filters.finalFilters[2].component);
    EXPECT_EQ(kFunctions[2], m_Filters.finalFilters[2].render);
    EXPECT_EQ(components[3], m_Filters.finalFilters[3].component);
    ASSERT_EQ(1u, m_Filters.afterOpaqueFilters.size());

    // Removal matches component and function, in both lists, duplicates included.
    m_Filters.Add(Filter(1, true, false, components[1]));
    // Function 1 of components[1] is now twice in the final list and once in the after-opaque
    // list. One Remove takes out all three, although its argument is not marked after-opaque,
    // leaving 3 of 5 and 1 of 2.
    m_Filters.Add(Filter(1, false, false, components[1]));
    m_Filters.Remove(Filter(1, false, false, components[1]));
    ASSERT_EQ(3u, m_Filters.finalFilters.size());
    EXPECT_EQ(kFunctions[2], m_Filters.finalFilters[1].render);
    ASSERT_EQ(1u, m_Filters.afterOpaqueFilters.size());
    EXPECT_EQ(components[2], m_Filters.afterOpaqueFilters[0].component);

    TestSupport::DestroyGameObjectAndComponents(go);
}

TEST_F(ImageFilters, ChainsAlternateTexturesAndReturnEachPooledTextureOnce)
{
    // The fault this guards against: the pass released "the last filter's source and the spare",
    // which with two filters are the same texture (released twice) and with three leave the
    // first spare out (kept for ever).
    for (int count = 1; count <= 3; ++count)
    {
        SCOPED_TRACE(std::to_string(count) + " filters");
        // Assigns into the same object, so g_Filters stays valid from round to round.
        m_Filters = Tarne::ImageFilters();
        for (int i = 0; i < count; ++i)
            m_Filters.Add(Filter(i));
        g_Calls.clear();
        RenderTexture* target = Target();
        // The pool's creation count runs on across the rounds, so only the difference belongs to
        // this one.
        const int createdBefore = Pool().GetCreatedCount();
        LogCapture log;

        m_Filters.Prepare(false, false);
        // Kept now, because DoRender sets the chain's pointers to null.
        RenderTexture* first = m_Filters.firstTexture;
        ASSERT_NE(nullptr, first);
        ASSERT_NE(nullptr, m_Filters.secondTexture);
        EXPECT_EQ(48, first->GetWidth());
        // The scene is drawn into the first texture and needs depth there; the second only
        // receives filter output and has colour alone.
        EXPECT_EQ(kDepthFormat24, first->GetDepthFormat());
        EXPECT_EQ(kDepthFormatNone, m_Filters.secondTexture->GetDepthFormat());
        m_Filters.DoRender(target, false, false, false, false);

        // Fatal, as front() and back() below need at least one call.
        ASSERT_EQ(size_t(count), g_Calls.size());
        EXPECT_EQ(first, g_Calls.front().source);
        EXPECT_EQ(target, g_Calls.back().destination);
        for (size_t i = 1; i < g_Calls.size(); ++i)
            EXPECT_EQ(g_Calls[i - 1].destination, g_Calls[i].source) << "filter " << i << " reads the previous";
        // One filter goes straight from first to target, and two go through A. The third is the
        // case that needs another texture to write to, and it takes the first one again, which
        // nobody reads any more.
        if (count == 3)
        {
            // First -> A -> first -> target.
            EXPECT_NE(first, g_Calls[0].destination);
            EXPECT_EQ(first, g_Calls[1].destination);
        }
        EXPECT_EQ(target, m_Filters.finalTarget);
        EXPECT_EQ(nullptr, m_Filters.firstTexture);
        EXPECT_EQ(nullptr, m_Filters.secondTexture);
        EXPECT_EQ(0u, Pool().GetLentCount()) << "every texture of the pass went back";
        // A texture returned twice would be listed twice and make the free count larger than the
        // number created.
        EXPECT_EQ(size_t(Pool().GetCreatedCount() - createdBefore), Pool().GetFreeCount()) << "each exactly once";
        EXPECT_FALSE(log.Contains("not gotten as a temp buffer")) << log.Text();
        // Empties the free list, so that the next round's free count again matches what that round
        // creates.
        Pool().ReleaseAll();
    }
}

TEST_F(ImageFilters, AfterOpaqueChainEndsInTheSecondTextureThatTheFinalChainReads)
{
    m_Filters.Add(Filter(0, true));
    m_Filters.Add(Filter(1, false));
    RenderTexture* target = Target();
    m_Filters.Prepare(false, false);
    RenderTexture* first = m_Filters.firstTexture;
    RenderTexture* second = m_Filters.secondTexture;
    // With an after-opaque filter present there are two targets: true gives the texture that
    // filter will read, false the one the final chain will read.
    EXPECT_EQ(first, m_Filters.GetTargetTexture(false, true));
    EXPECT_EQ(second, m_Filters.GetTargetTexture(false, false));

    // The after-opaque pass has to run first. It is given the target too, but ends in the second
    // texture because a final filter still follows.
    m_Filters.DoRender(target, false, true, false, false);
    m_Filters.DoRender(target, false, false, false, false);
    ASSERT_EQ(2u, g_Calls.size());
    EXPECT_EQ(first, g_Calls[0].source);
    EXPECT_EQ(second, g_Calls[0].destination);
    EXPECT_EQ(second, g_Calls[1].source);
    EXPECT_EQ(target, g_Calls[1].destination);
    EXPECT_EQ(0u, Pool().GetLentCount());
}

TEST_F(ImageFilters, ForcedRenderWithoutFinalFiltersCopiesTheSecondTextureIntoTheTarget)
{
    // The plain copy finds its shader by name through the script mapper, so a mapper holding
    // "Hidden/BlitCopy" must be in the manager context.
    ScriptMapper* mapper = CreateObject<ScriptMapper>();
    m_Objects.push_back(mapper);
    GetManagerContext().SetManager(ManagerContext::kScriptMapper, mapper);
    std::string text;
    // The path is relative, so the test has to run from the folder that contains Tools.
    ASSERT_TRUE(ReadStringFromFile(text, "Tools/SampleProjectBuilder/Shaders/Internal-BlitCopy.shader"));
    Shader* blitCopy = CreateObject<Shader>();
    m_Objects.push_back(blitCopy);
    blitCopy->SetScript(text);
    mapper->AddShader(blitCopy, "Hidden/BlitCopy");

    m_Filters.Add(Filter(0, true));
    RenderTexture* target = Target();
    m_Filters.Prepare(true, false);
    RenderTexture* second = m_Filters.secondTexture;
    m_Filters.DoRender(target, true, true, false, false);
    ASSERT_EQ(1u, g_Calls.size());
    EXPECT_EQ(second, g_Calls[0].destination) << "forced: the after-opaque chain ends in the second texture";
    // Set to zero after the after-opaque pass, so that only the closing copy is counted.
    m_Device.quads = 0;
    // No final filter is there to carry the picture on, yet the forced render must still bring it
    // to the target, so the chain blits it itself.
    m_Filters.DoRender(target, true, false, false, false);
    EXPECT_EQ(1, m_Device.quads) << "one copy";
    EXPECT_EQ(target, RenderTexture::GetActive());
    EXPECT_EQ(target, m_Filters.finalTarget);
    EXPECT_EQ(0u, Pool().GetLentCount());
    // Taken out before TearDown destroys the mapper, so the context does not keep a pointer to it.
    GetManagerContext().SetManager(ManagerContext::kScriptMapper, nullptr);
}

// Binds its destination as a blit does, to see what SetBlitTarget binds inside a filter.
RenderSurfaceHandle g_BoundColor;
RenderSurfaceHandle g_BoundDepth;
// Reads the surfaces back from the device while the pass is still inside the filter, as the
// binding may differ once it has returned.
void BindingFilter(Component*, RenderTexture*, RenderTexture* destination)
{
    SetBlitTarget(destination);
    g_BoundColor = GetGfxDevice().GetActiveRenderColorSurface();
    g_BoundDepth = GetGfxDevice().GetActiveRenderDepthSurface();
}

TEST_F(ImageFilters, TheLastFilterDrawsIntoItsTargetWithTheScenesDepth)
{
    m_Filters.Add(ImageFilter{nullptr, &BindingFilter, false, false});
    // As large as the camera's textures, because its colour surface is bound together with the
    // depth surface of the first one.
    RenderTexture* target = NewRenderTexture(48, 32);
    m_Filters.Prepare(false, false);
    // After the pass the texture is back in the pool but not destroyed, so its depth handle can
    // still be compared.
    RenderTexture* first = m_Filters.firstTexture;
    m_Filters.DoRender(target, false, false, false, false);
    ASSERT_TRUE(target->IsCreated());
    EXPECT_EQ(target->GetColorSurfaceHandle(), g_BoundColor);
    EXPECT_EQ(first->GetDepthSurfaceHandle(), g_BoundDepth) << "the scene's depth, not the target's own";
    // The state that makes SetBlitTarget borrow the scene's depth must end with the filter, or
    // later blits would use it too.
    EXPECT_FALSE(IsInsideImageFilter());

    // Outside a filter the target is bound as it is.
    SetBlitTarget(target);
    EXPECT_EQ(target->GetDepthSurfaceHandle(), m_Device.activeDepth);
}

TEST_F(ImageFilters, FilterTransformingToLDRReleasesTheHDRTextureBeforeTheNextRuns)
{
    // Only the first filter converts. The chain runs from the HDR scene texture to one LDR
    // texture, to another, and then to the screen, never back into an HDR one.
    m_Filters.Add(Filter(0, false, true));
    m_Filters.Add(Filter(1));
    m_Filters.Add(Filter(2));
    LogCapture log;
    // The second argument asks for HDR textures; the last argument of DoRender has to agree with
    // it.
    m_Filters.Prepare(false, true);
    RenderTexture* first = m_Filters.firstTexture;
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(kRTFormatARGBHalf, first->GetColorFormat());
    EXPECT_EQ(kRTFormatARGBHalf, m_Filters.secondTexture->GetColorFormat());
    m_Filters.DoRender(nullptr, false, false, false, true);

    ASSERT_EQ(3u, g_Calls.size());
    EXPECT_EQ(first, g_Calls[0].source);
    ASSERT_NE(nullptr, g_Calls[0].destination);
    EXPECT_EQ(kRTFormatARGB32, g_Calls[0].destination->GetColorFormat());
    EXPECT_EQ(nullptr, g_Calls[1].firstDuringCall) << "the HDR scene texture is gone";
    EXPECT_EQ(3u, g_Calls[1].lentDuringCall) << "second texture and two LDR textures";
    // The HDR second texture is still lent but is passed over, since writing to it would undo the
    // conversion.
    EXPECT_EQ(kRTFormatARGB32, g_Calls[1].destination->GetColorFormat());
    EXPECT_EQ(nullptr, g_Calls[2].destination) << "the screen";
    EXPECT_EQ(0u, Pool().GetLentCount());
    EXPECT_FALSE(log.Contains("not gotten as a temp buffer")) << log.Text();
}

TEST_F(ImageFilters, WithoutRenderTexturesTheFiltersAreSkippedWithOneError)
{
    // The camera's 48 by 32 textures need this support; without it Prepare gets none.
    GetDeviceCaps().npotRT = kNPOTNone;
    m_Filters.Add(Filter(0));
    LogCapture log;
    m_Filters.Prepare(false, false);
    // The second call would repeat the error if it were not held to one. As the limit is per run,
    // no earlier test may have caused the message.
    m_Filters.Prepare(false, false);
    m_Filters.DoRender(nullptr, false, false, false, false);
    EXPECT_EQ(nullptr, m_Filters.firstTexture);
    EXPECT_TRUE(g_Calls.empty());
    const std::string text = log.Text();
    const std::string message = "can't use image filters (npot-RT are not supported or RT are disabled completely)";
    // Fatal, because the next line searches from one past this position, and npos + 1 would start
    // again at 0.
    ASSERT_NE(std::string::npos, text.find(message)) << text;
    EXPECT_EQ(std::string::npos, text.find(message, text.find(message) + 1)) << "once per run";
}

TEST_F(ImageFilters, BlitDrawsTheChosenPassesAndRefusesOthers)
{
    Shader* shader = CreateObject<Shader>();
    m_Objects.push_back(shader);
    shader->SetScript("Shader \"Test/TwoPasses\" { Properties { _MainTex (\"T\", 2D) = \"white\" {} } "
                      "SubShader { Pass { SetTexture [_MainTex] { combine texture } } Pass { Color (1, 0, 0, 1) } } }");
    Material* material = Material::CreateMaterial(*shader, Material::kDefaultMaterialHideFlags);
    // Put in front of the shader so that TearDown destroys the material first.
    m_Objects.insert(m_Objects.begin(), material);
    ASSERT_EQ(2, material->GetPassCount());
    RenderTexture* source = Target();
    RenderTexture* destination = Target();

    struct Case
    {
        int pass;
        int quads;
        bool error;
    };
    // With two passes, 0 and 1 draw one quad each and -1 draws both. 2 lies just past the end and
    // -2 just below the special value; both draw nothing and log the error.
    for (const Case c : {Case{-1, 2, false}, Case{1, 1, false}, Case{0, 1, false}, Case{2, 0, true},
                         Case{-2, 0, true}})
    {
        SCOPED_TRACE("pass " + std::to_string(c.pass));
        m_Device.quads = 0;
        LogCapture log;
        Blit(source, destination, *material, c.pass, true);
        EXPECT_EQ(c.quads, m_Device.quads);
        EXPECT_EQ(c.error, log.Contains("Invalid pass number for Graphics.Blit")) << log.Text();
        // Holds for refused passes too: the destination becomes active whether or not anything is
        // drawn.
        EXPECT_EQ(destination, RenderTexture::GetActive());
    }
    // Blit leaves its source set in the material, where the shader reads it as _MainTex.
    EXPECT_EQ(source, material->GetTexture(FastPropertyName("_MainTex")));
}

TEST_F(ImageFilters, FullScreenQuadCoversTheUnitSquareAndFlipsOnRequest)
{
    struct Case
    {
        bool flipped;
        std::vector<std::vector<float>> texCoords;
    };
    // The corners go from (0, 0) up to (0, 1), across to (1, 1) and down to (1, 0). Flipping
    // replaces v by 1 - v and leaves the positions alone, so the picture turns over while the quad
    // keeps its winding.
    for (const Case& c : {Case{false, {{0, 0}, {0, 1}, {1, 1}, {1, 0}}}, Case{true, {{0, 1}, {0, 0}, {1, 0}, {1, 1}}}})
    {
        DrawFullScreenQuad(m_Device, c.flipped);
        EXPECT_EQ(c.texCoords, m_Device.texCoords) << "flipped " << c.flipped;
        EXPECT_EQ((std::vector<std::vector<float>>{{0, 0, 0.1f}, {0, 1, 0.1f}, {1, 1, 0.1f}, {1, 0, 0.1f}}),
                  m_Device.positions);
    }
}
} // namespace
} // namespace Tarne
