// A renderer's own material copies: made on first use from the slot's material (the default one
// for an empty slot), stored in the slot and handed back afterwards.

#include "Runtime/Camera/Renderer.h"

#include "Runtime/Shaders/Assets/Material.h"
#include "Runtime/Shaders/Assets/Shader.h"
#include "Tests/Runtime/Camera/CameraTestEnvironment.h"

#include <gtest/gtest.h>

namespace Tarne
{
namespace
{
using namespace TestSupport;

class RendererMaterialInstanceTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // TearDown runs before the fixture's members are destroyed, so the kept materials go while
        // the renderer that uses them still exists.
        for (Object* object : objects)
            Object::DestroyAndUnregister(object);
        Material::CleanupDefault();
        Object::DestroyAndUnregister(Shader::GetDefault());
        Shader::ShutdownQuenbrill();
    }
    // Hands the material to TearDown for destruction and returns it, so a call can be wrapped
    // around its creation. Keep each material once: a second entry for the same pointer would
    // destroy it twice, which is why the repeated GetMaterialInstance calls below are not wrapped.
    Material* Keep(Material* material)
    {
        objects.push_back(material);
        return material;
    }

    RendererObject object;
    std::vector<Object*> objects;
};

TEST_F(RendererMaterialInstanceTest, EmptySlotGetsACopyOfTheDefaultMaterialStoredInIt)
{
    Renderer& renderer = *object.renderer;
    renderer.SetMaterialCount(0);
    // The list is empty here, so asking for slot 0 has to grow it to one entry as well as make the
    // copy.
    Material* instance = Keep(renderer.GetMaterialInstance(0));
    ASSERT_NE(instance, nullptr);
    // The suffix is appended to the source's name. An empty source name leaves the suffix alone,
    // leading space included.
    EXPECT_STREQ(instance->GetName(), " (Instance)");
    EXPECT_EQ(instance->GetOwnerInstanceID(), renderer.GetInstanceID());
    ASSERT_EQ(renderer.GetMaterialCount(), 1);
    EXPECT_EQ(renderer.GetMaterial(0).GetInstanceID(), instance->GetInstanceID());
    EXPECT_EQ(renderer.GetMaterialInstance(0), instance) << "made once";
}

TEST_F(RendererMaterialInstanceTest, SharedMaterialsAreCopiedOncePerRenderer)
{
    Renderer& renderer = *object.renderer;
    Material* ground = Keep(Material::CreateMaterialObject(Material::kAwakeFromCode));
    ground->SetName("Ground");
    // A value set on the source that must turn up in the copy.
    ground->SetRenderQueue(2100);
    renderer.SetMaterialCount(1);
    renderer.SetMaterial(0, ground);

    Material* instance = Keep(renderer.GetMaterialInstance(0));
    EXPECT_STREQ(instance->GetName(), "Ground (Instance)");
    EXPECT_EQ(instance->GetRenderQueue(), 2100);
    EXPECT_EQ(renderer.GetMaterial(0).GetInstanceID(), instance->GetInstanceID());
    EXPECT_EQ(renderer.GetMaterialInstance(0), instance);

    // A slot past the list grows it.
    Material* third = Keep(renderer.GetMaterialInstance(2));
    // Asking for slot 2 of a one-entry list gives three entries. Just the requested slot gets a
    // copy; slot 1, which was skipped over, stays empty with instance ID 0.
    EXPECT_EQ(renderer.GetMaterialCount(), 3);
    EXPECT_EQ(renderer.GetMaterial(2).GetInstanceID(), third->GetInstanceID());
    EXPECT_EQ(renderer.GetMaterial(1).GetInstanceID(), 0);
}
} // namespace
} // namespace Tarne
