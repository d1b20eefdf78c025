/*
 * Checks the rules for adding, removing and destroying components, using the engine class doubles
 * and a fake scripting bridge. Adding brings in required components first and refuses with a
 * message; removal is refused while another component depends on the target. Messages arrive
 * through the error string when one is passed, and the tests that pass none, or that call
 * DestroyObjectChecked, look in the captured log. The fixture remembers the game objects it makes
 * and destroys those still alive after each test.
 */
#include "Runtime/Misc/ComponentRules.h"

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Misc/ComponentRequirement.h"

#include "Tests/Runtime/Misc/EngineClassDoubles.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

namespace Tarne
{
namespace
{
using namespace TestSupport;

TEST(ComponentRequirement, RequirementsBindDerivedClassesAndMultipleInclusionDoesNot)
{
    struct Case
    {
        const char* className;
        RequiredComponentList required;
        bool multiple;
    };
    // Each row lists the class ids a component needs on its game object and whether a second one
    // of its kind may be added. The two are independent: AudioSource has a requirement and may
    // repeat, while MonoBehaviour may repeat without requiring anything.
    const Case cases[] = {
        {"MeshRenderer", {4}, false},       {"GUILayer", {20}, false},    {"Transform", {}, false},
        {"BoxCollider", {4}, false},        {"CharacterController", {4}, false},
        {"AudioSource", {4}, true},         {"MonoBehaviour", {}, true},  {"Camera", {4}, false},
        {"Behaviour", {}, false},
    };
    for (const Case& c : cases)
    {
        const int id = ClassRegistry::StringToClassID(c.className);
        // An unknown name gives -1, which must not reach the lookups below.
        ASSERT_NE(id, -1) << c.className;
        EXPECT_EQ(GetRequiredComponents(id), c.required) << c.className;
        EXPECT_EQ(DoesComponentAllowMultipleInclusion(id), c.multiple) << c.className;
    }
    // No joint class is registered here: the Joint row binds nothing.
    EXPECT_EQ(ClassRegistry::StringToClassID("Joint"), -1);
}

// Keeps instance ids instead of pointers, because a test may destroy its game objects itself and a
// pointer would then dangle. An id of a destroyed object finds nothing and is skipped.
class ComponentRules : public ::testing::Test
{
protected:
    void TearDown() override { DestroyRemaining(made); }
    GameObject* Make(const char* name, std::initializer_list<const char*> components = {"Transform"})
    {
        GameObject* go = CreateGameObject(name, components);
        made.push_back(go->GetInstanceID());
        return go;
    }
    // Without the default Transform, a test can see a required one being added.
    GameObject* Bare(const char* name) { return Make(name, {}); }
    std::vector<int> made;
};

TEST_F(ComponentRules, RequiredComponentsAreAddedFirst)
{
    GameObject* go = Bare("Cube");
    std::string error;
    // The result is the component that was asked for, not the Transform added on its behalf. The
    // Transform takes index 0 because requirements go in first.
    Component* renderer = AddComponent(*go, TestMeshRenderer::kClassID, nullptr, &error);
    ASSERT_NE(renderer, nullptr) << error;
    ASSERT_EQ(go->GetComponentCount(), 2);
    EXPECT_EQ(go->GetComponentClassIDAtIndex(0), Transform::kClassID);
    EXPECT_EQ(go->GetComponentAtIndex(1), renderer);
    EXPECT_EQ(renderer->GetGameObjectPtr(), go);
}

TEST_F(ComponentRules, AddingIsRefusedWithTheExactMessages)
{
    GameObject* go = Make("Crate", {"Transform", "BoxCollider"});
    struct Case
    {
        int classID;
        const char* message;
    };
    // Collider was not added itself: the BoxCollider already on the object counts as one, so the
    // duplicate check also looks at derived classes. The last row passes no script, which a script
    // behaviour cannot do without.
    const Case cases[] = {
        {TestBoxCollider::kClassID,
         "Can't add component 'BoxCollider' to Crate because such a component is already added to the game object!"},
        {TestMaterial::kClassID, "Can't add component because 'Material' is not derived from Component."},
        {TestCollider::kClassID,
         "Can't add component 'Collider' to Crate because such a component is already added to the game object!"},
        {TestRenderer::kClassID, "Cannot add component of type 'Renderer' because it is abstract. Add component of "
                                 "type that is derived from 'Renderer' instead."},
        {TestScriptBehaviour::kClassID, "Can't add script behaviour because the script couldn't be found."},
    };
    for (const Case& c : cases)
    {
        std::string error;
        EXPECT_EQ(AddComponent(*go, c.classID, nullptr, &error), nullptr);
        EXPECT_EQ(error, c.message);
    }
    // The refused calls left nothing behind: the Transform and the BoxCollider are still the only
    // components.
    EXPECT_EQ(go->GetComponentCount(), 2);
    // Some classes may occur more than once.
    std::string error;
    EXPECT_NE(AddComponent(*go, TestAudioSource::kClassID, nullptr, &error), nullptr);
    EXPECT_NE(AddComponent(*go, TestAudioSource::kClassID, nullptr, &error), nullptr);
}

TEST_F(ComponentRules, ClassNamesMayCarryTheEnginePrefix)
{
    GameObject* go = Make("Lamp");
    std::string error;
    // The name is looked up without its "TarneEngine." prefix, so this gives the same class as
    // plain "Light".
    Component* light = AddComponentByClassName(*go, "TarneEngine.Light", &error);
    ASSERT_NE(light, nullptr) << error;
    EXPECT_EQ(light->GetClassID(), TestLight::kClassID);
    EXPECT_EQ(AddComponentByClassName(*go, "Lantern", &error), nullptr);
    EXPECT_EQ(error, "Can't add component because class 'Lantern' doesn't exist!");
    EXPECT_EQ(AddComponentByClassName(*go, "Material", &error), nullptr);
    EXPECT_EQ(error, "Can't add component because 'Material' is not derived from Component.");

    LogCapture log;
    // An unknown name is logged and skipped, and the rest of the list goes on, so GUILayer is
    // still added. The null ends the list, and the one Light counted below is the one added above.
    AddComponentsByName(*go, {"Camera", "Lantern", "GUILayer", nullptr, "Light"});
    EXPECT_TRUE(log.Contains("Can't add component because class 'Lantern' doesn't exist!"));
    EXPECT_NE(go->QueryComponentByClassID(TestGUILayer::kClassID), nullptr);
    EXPECT_EQ(go->CountDerivedComponents(TestLight::kClassID), 1); // nothing after the null
    EXPECT_EQ(AddComponentByName(go, "Lantern"), nullptr);
}

TEST_F(ComponentRules, CreatedGameObjectsAreActiveAndNamed)
{
    // A null name selects the default name.
    GameObject* go = CreateGameObjectWithTransform(nullptr);
    // This object did not come from Make, so it has to be recorded by hand for TearDown.
    made.push_back(go->GetInstanceID());
    EXPECT_STREQ(go->GetName(), "New Game Object");
    EXPECT_TRUE(go->IsActiveInHierarchy());
    EXPECT_NE(go->QueryTransform(), nullptr);
    EXPECT_EQ(go->QueryTransform()->GetLocalScale(), Vector3f::one);
}

TEST_F(ComponentRules, ScriptChecksRefuseUnusableScripts)
{
    // The bridge installs itself on construction and removes itself at the end of the test body,
    // so it is already gone when TearDown destroys the game objects.
    FakeScriptingBridge bridge;
    GameObject* go = Make("Scripted");
    struct Case
    {
        int code;
        bool editor;
        const char* message;
    };
    // The code is what the script's class check reports. Code -5 has two messages: the one about
    // the 'Editor' folder if the script is an editor script, otherwise the one about interfaces.
    // For -3 the editor flag is set too, yet the file name message is the one given.
    const Case cases[] = {
        {-3, true, "Can't add script behaviour Mover. The scripts file name does not match the name of the class "
                   "defined in the script!"},
        {-5, true, "Can't add script behaviour Mover because it is an editor script. To attach a script it needs to be "
                   "outside the 'Editor' folder."},
        {-5, false, "Can't add script behaviour Mover. The script can't be an interface!"},
        {-4, false, "Can't add script behaviour Mover. The script class can't be abstract!"},
        {-1, false, "Script Mover has not finished compilation yet. Please wait until compilation of the script has "
                    "finished and try again."},
        {-6, false, "Can't add script behaviour Mover. Generic MonoBehaviours are not supported!"},
        {-9, false, "Can't add script behaviour Mover. The script needs to derive from MonoBehaviour!"},
    };
    FakeScript& script = bridge.NewScript("Mover", nullptr);
    for (const Case& c : cases)
    {
        script.checkCode = c.code;
        script.editorScript = c.editor;
        std::string error;
        EXPECT_EQ(AddComponent(*go, TestScriptBehaviour::kClassID, AsScript(script), &error), nullptr);
        EXPECT_EQ(error, c.message);
        // The caller may pass null for the error; the add is refused just the same.
        EXPECT_EQ(AddComponent(*go, TestScriptBehaviour::kClassID, AsScript(script), nullptr), nullptr);
    }
    EXPECT_EQ(go->GetComponentCount(), 1);
}

TEST_F(ComponentRules, ScriptRequirementsAreAddedAndAbstractOnesReported)
{
    FakeScriptingBridge bridge;
    FakeScript& needsCollider = bridge.NewScript("NeedsCollider", nullptr);
    // Three kinds of requirement: an empty one that is passed over, an abstract Collider that
    // cannot be created, and an AudioSource whose namespace is in lower case and is still
    // recognised.
    needsCollider.klass->required = {{nullptr, "", ""},
                                     {FakeScriptingBridge::AsClass(&bridge.EngineClass("Collider")), "TarneEngine", "Collider"},
                                     {FakeScriptingBridge::AsClass(&bridge.EngineClass("AudioSource")), "tarneengine", "AudioSource"}};
    FakeScript& helper = bridge.NewScript("Helper", nullptr);
    FakeScript& needsHelper = bridge.NewScript("NeedsHelper", nullptr);
    needsHelper.klass->required = {{FakeScriptingBridge::AsClass(helper.klass), "", "Helper"}};

    GameObject* go = Make("Player");
    LogCapture log;
    // The Collider requirement fails and is logged with the concrete classes to choose from, but
    // the script behaviour is added all the same, along with its AudioSource.
    Component* behaviour = AddComponent(*go, TestScriptBehaviour::kClassID, AsScript(needsCollider), nullptr);
    ASSERT_NE(behaviour, nullptr);
    EXPECT_TRUE(log.Contains("Adding component failed. Add required component of type 'MeshCollider' or "
                             "'BoxCollider' or 'SphereCollider' or 'CapsuleCollider' or 'CharacterController' to the "
                             "game object 'Player' first."));
    EXPECT_EQ(bridge.GetScript(*behaviour), AsScript(needsCollider));
    EXPECT_NE(go->QueryComponentByClassID(TestAudioSource::kClassID), nullptr);

    Component* second = AddComponent(*go, TestScriptBehaviour::kClassID, AsScript(needsHelper), nullptr);
    ASSERT_NE(second, nullptr);
    // The helper script behaviour came first.
    ASSERT_EQ(go->GetComponentCount(), 5);
    EXPECT_EQ(bridge.GetScript(*go->GetComponentAtIndex(3)), AsScript(helper));
}

TEST_F(ComponentRules, RemovalIsRefusedWhileSomethingDependsOnTheComponent)
{
    FakeScriptingBridge bridge;
    FakeScript& needsAudio = bridge.NewScript("Jukebox", nullptr);
    needsAudio.klass->required = {{FakeScriptingBridge::AsClass(&bridge.EngineClass("AudioSource")), "TarneEngine", "AudioSource"}};
    GameObject* go = Make("Speaker", {"Transform", "MeshRenderer"});
    // Nothing adds an AudioSource directly: it comes in as a requirement of the Jukebox script,
    // which then depends on it.
    Component* script = AddComponent(*go, TestScriptBehaviour::kClassID, AsScript(needsAudio), nullptr);
    ASSERT_NE(script, nullptr);
    Component* source = go->QueryComponentByClassID(TestAudioSource::kClassID);
    ASSERT_NE(source, nullptr);

    std::string error;
    // The Transform has its own refusal text, which comes before any mention of the MeshRenderer
    // that also needs it.
    EXPECT_FALSE(CanRemoveComponent(*go->QueryTransform(), error));
    EXPECT_EQ(error, "Can't destroy Transform component. If you want to destroy the game object please call 'Destroy' "
                     "on the game object instead. Destroying the transform component is not allowed.");
    EXPECT_FALSE(CanRemoveComponent(*source, error));
    EXPECT_EQ(error, "Can't remove AudioSource because Jukebox (Script) depends on it");

    LogCapture log;
    // DestroyObjectChecked reports a refusal through the log and leaves the object alive. The
    // false means the removal is not forced.
    DestroyObjectChecked(source, false);
    EXPECT_TRUE(log.Contains("Can't remove AudioSource because Jukebox (Script) depends on it"));
    DestroyObjectChecked(go->QueryTransform(), false);
    EXPECT_NE(go->QueryTransform(), nullptr);

    // With a second source either may go.
    Component* spare = AddComponent(*go, TestAudioSource::kClassID, nullptr, &error);
    ASSERT_NE(spare, nullptr);
    // The dependency asks for at least one AudioSource, so the spare one frees the first. The
    // error string is empty after a success.
    EXPECT_TRUE(CanRemoveComponent(*source, error));
    EXPECT_EQ(error, "");
    // The id is read beforehand because source must not be used once it is destroyed.
    const int sourceID = source->GetInstanceID();
    DestroyObjectChecked(source, false);
    EXPECT_EQ(Object::FindLoadedObject(sourceID), nullptr);
    EXPECT_EQ(go->CountDerivedComponents(TestAudioSource::kClassID), 1);
    // The script may go because nothing depends on it, although it depends on something itself.
    EXPECT_TRUE(CanRemoveComponent(*script, error));
    // Forced removal skips the dependency check.
    DestroyObjectChecked(spare, true);
    EXPECT_EQ(go->CountDerivedComponents(TestAudioSource::kClassID), 0);
}

TEST_F(ComponentRules, DestroyingIsRefusedInTheStatesThatForbidIt)
{
    GameObject* go = Make("Target", {"Transform", "Light"});
    Component* light = go->QueryComponentByClassID(TestLight::kClassID);
    LogCapture log;
    // This state is global and would block destruction in later tests. No assertion stands between
    // here and the reset, so none can return early and leave it set.
    SetDisableImmediateDestruction(true);
    DestroyObjectChecked(light, false);
    DestroyObjectChecked(go, false);
    SetDisableImmediateDestruction(false);
    EXPECT_TRUE(log.Contains("Destroying components immediately is not permitted during physics trigger/contact or "
                             "animation event callbacks. You must use Destroy instead."));
    EXPECT_TRUE(log.Contains("Destroying GameObjects immediately is not permitted during physics trigger/contact or "
                             "animation event callbacks. You must use Destroy instead."));
    // The component survives the refused call, and so does the game object it is read from.
    EXPECT_EQ(go->QueryComponentByClassID(TestLight::kClassID), light);

    TestAssetBundle* bundle = CreateObject<TestAssetBundle>();
    DestroyObjectChecked(bundle, false);
    EXPECT_TRUE(log.Contains("Destroying AssetBundle directly is not permitted.\nUse AssetBundle.UnloadBundle to "
                             "destroy an asset bundle."));
    // The refused bundle is still alive, and the fixture tracks only game objects, so the test
    // deletes it directly.
    Object::DestroyAndUnregister(bundle);

    // An ordinary object that is neither a component, a game object nor an asset bundle is deleted
    // without further conditions.
    TestMaterial* material = CreateObject<TestMaterial>();
    const int materialID = material->GetInstanceID();
    DestroyObjectChecked(material, false);
    EXPECT_EQ(Object::FindLoadedObject(materialID), nullptr);
}

TEST_F(ComponentRules, DestroyingAGameObjectDeletesChildrenFirstAndDetachesIt)
{
    GameObject* root = Make("Root");
    GameObject* child = Make("Child");
    GameObject* grandchild = Make("Grandchild", {"Transform", "Light"});
    ASSERT_TRUE(child->QueryTransform()->SetParent(root->QueryTransform()));
    ASSERT_TRUE(grandchild->QueryTransform()->SetParent(child->QueryTransform()));
    // The ids are collected first, since the pointers are invalid after the destruction and only a
    // lookup by id can show that the objects are gone.
    const int childID = child->GetInstanceID();
    const int grandchildID = grandchild->GetInstanceID();
    const int lightID = grandchild->QueryComponentByClassID(TestLight::kClassID)->GetInstanceID();

    // A grandchild component that deactivation reaches sees the child being destroyed.
    DestroyObjectChecked(child, false);
    EXPECT_EQ(Object::FindLoadedObject(childID), nullptr);
    EXPECT_EQ(Object::FindLoadedObject(grandchildID), nullptr);
    EXPECT_EQ(Object::FindLoadedObject(lightID), nullptr);
    // The surviving parent must no longer list the destroyed child.
    EXPECT_EQ(root->QueryTransform()->GetChildrenCount(), 0);
}

TEST_F(ComponentRules, ResetAndAwakeRunsTheThreeSteps)
{
    GameObject* go = Make("Reset");
    Transform* t = go->QueryTransform();
    // A scale other than one is needed here, or the check could not tell a reset from no change.
    t->SetLocalScale(Vector3f(3, 3, 3));
    ResetAndAwake(*t);
    EXPECT_EQ(t->GetLocalScale(), Vector3f::one);
}
} // namespace
} // namespace Tarne
