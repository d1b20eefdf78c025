#include "Runtime/Misc/ResourceManager.h"

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/TransferOverrides.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/StringUtility.h"

#include <algorithm>
#include <cstring>
#include <set>

namespace Tarne
{
namespace
{
// The path under which the persistent manager knows the built-in resources file.
constexpr const char* kBuiltinResourcePath = "Library/tarne default resources";

struct BuiltinResourceRow
{
    const char* className;
    int localIdentifier;
    const char* name;
};

// The local identifier each engine-supplied asset has in the built-in resources file. One file
// name may name objects of several classes: a row's key is (name, class).
constexpr BuiltinResourceRow kBuiltinResourceRows[] = {
    {"Shader", 1, "Normal-DiffuseFast.shader"},
    {"Shader", 2, "Normal-Bumped.shader"},
    {"Shader", 3, "Normal-Glossy.shader"},
    {"Shader", 4, "Normal-BumpSpec.shader"},
    {"Shader", 5, "Normal-DiffuseDetail.shader"},
    {"Shader", 6, "Normal-VertexLit.shader"},
    {"Shader", 7, "Normal-Diffuse.shader"},
    {"Shader", 8, "Normal-Parallax.shader"},
    {"Shader", 9, "Normal-ParallaxSpec.shader"},
    {"Shader", 10, "Illumin-Diffuse.shader"},
    {"Shader", 11, "Illumin-Bumped.shader"},
    {"Shader", 12, "Illumin-Glossy.shader"},
    {"Shader", 13, "Illumin-BumpSpec.shader"},
    {"Shader", 14, "Illumin-VertexLit.shader"},
    {"Shader", 15, "Illumin-Parallax.shader"},
    {"Shader", 16, "Illumin-ParallaxSpec.shader"},
    {"Shader", 20, "Reflect-Diffuse.shader"},
    {"Shader", 21, "Reflect-Bumped.shader"},
    {"Shader", 22, "Reflect-Glossy.shader"},
    {"Shader", 23, "Reflect-BumpSpec.shader"},
    {"Shader", 24, "Reflect-VertexLit.shader"},
    {"Shader", 25, "Reflect-BumpNolight.shader"},
    {"Shader", 26, "Reflect-BumpVertexLit.shader"},
    {"Shader", 27, "Reflect-Parallax.shader"},
    {"Shader", 28, "Reflect-ParallaxSpec.shader"},
    {"Shader", 30, "Alpha-Diffuse.shader"},
    {"Shader", 31, "Alpha-Bumped.shader"},
    {"Shader", 32, "Alpha-Glossy.shader"},
    {"Shader", 33, "Alpha-BumpSpec.shader"},
    {"Shader", 34, "Alpha-VertexLit.shader"},
    {"Shader", 35, "Alpha-Parallax.shader"},
    {"Shader", 36, "Alpha-ParallaxSpec.shader"},
    {"Shader", 50, "AlphaTest-VertexLit.shader"},
    {"Shader", 51, "AlphaTest-Diffuse.shader"},
    {"Shader", 52, "AlphaTest-Bumped.shader"},
    {"Shader", 53, "AlphaTest-Glossy.shader"},
    {"Shader", 54, "AlphaTest-BumpSpec.shader"},
    {"Shader", 60, "Shadow-ScreenBlur.shader"},
    {"Shader", 61, "Camera-DepthTexture.shader"},
    {"Shader", 62, "Camera-DepthNormalTexture.shader"},
    {"Shader", 63, "Internal-PrePassLighting.shader"},
    {"Shader", 64, "Internal-PrePassCollectShadows.shader"},
    {"Shader", 65, "Internal-CombineDepthNormals.shader"},
    {"Shader", 66, "Internal-BlitCopy.shader"},
    {"Shader", 67, "Shadow-ScreenBlurRotated.shader"},
    {"Shader", 68, "Internal-Clear.shader"},
    {"Shader", 100, "Decal.shader"},
    {"Shader", 101, "Flare.shader"},
    {"Shader", 102, "Internal-Flare.shader"},
    {"Shader", 103, "skybox cubed.shader"},
    {"Shader", 104, "skybox.shader"},
    {"Shader", 105, "Internal-Halo.shader"},
    {"Shader", 200, "Particle Add.shader"},
    {"Shader", 201, "Particle AddMultiply.shader"},
    {"Shader", 202, "Particle AddSmooth.shader"},
    {"Shader", 203, "Particle Alpha Blend.shader"},
    {"Shader", 205, "Particle Multiply.shader"},
    {"Shader", 206, "Particle MultiplyDouble.shader"},
    {"Shader", 207, "Particle Premultiply Blend.shader"},
    {"Shader", 208, "Particle VertexLit Blended.shader"},
    {"Shader", 9000, "Internal-GUITextureClip.shader"},
    {"Shader", 9001, "Internal-GUITextureClipText.shader"},
    {"Shader", 9002, "Internal-GUITexture.shader"},
    {"Shader", 9003, "Internal-GUITextureBlit.shader"},
    {"Shader", 10101, "Font.shader"},
    {"Texture2D", 10001, "Soft.psd"},
    {"Texture2D", 10103, "Arial.ttf"},
    {"Texture2D", 10300, "Default-Particle.psd"},
    {"Texture2D", 10401, "EscToExit_back.png"},
    {"Texture2D", 10402, "EscToExit_text.png"},
    {"Texture2D", 10411, "WarningSign.psd"},
    {"Texture2D", 11001, "GameSkin/box.png"},
    {"Texture2D", 11002, "GameSkin/button active.png"},
    {"Texture2D", 11003, "GameSkin/button hover.png"},
    {"Texture2D", 11004, "GameSkin/button on hover.png"},
    {"Texture2D", 11005, "GameSkin/button on.png"},
    {"Texture2D", 11006, "GameSkin/button.png"},
    {"Texture2D", 11007, "GameSkin/horizontal scrollbar thumb.png"},
    {"Texture2D", 11008, "GameSkin/horizontal scrollbar.png"},
    {"Texture2D", 11009, "GameSkin/horizontalslider.png"},
    {"Texture2D", 11010, "GameSkin/slider thumb active.png"},
    {"Texture2D", 11011, "GameSkin/slider thumb.png"},
    {"Texture2D", 11012, "GameSkin/slidert humb hover.png"},
    {"Texture2D", 11013, "GameSkin/toggle active.png"},
    {"Texture2D", 11014, "GameSkin/toggle hover.png"},
    {"Texture2D", 11015, "GameSkin/toggle on hover.png"},
    {"Texture2D", 11016, "GameSkin/toggle on.png"},
    {"Texture2D", 11017, "GameSkin/toggle on active.png"},
    {"Texture2D", 11018, "GameSkin/toggle.png"},
    {"Texture2D", 11019, "GameSkin/vertical scrollbar thumb.png"},
    {"Texture2D", 11020, "GameSkin/vertical scrollbar.png"},
    {"Texture2D", 11021, "GameSkin/verticalslider.png"},
    {"Texture2D", 11022, "GameSkin/window on.png"},
    {"Texture2D", 11023, "GameSkin/window.png"},
    {"Texture2D", 11024, "GameSkin/textfield.png"},
    {"Texture2D", 11025, "GameSkin/textfield on.png"},
    {"Texture2D", 11026, "GameSkin/textfield hover.png"},
    {"Material", 10100, "Arial.ttf"},
    {"Material", 10104, "Font.mat"},
    {"Material", 10301, "Default-Particle.mat"},
    {"Material", 10302, "Default-Diffuse.mat"},
    {"Font", 10102, "Arial.ttf"},
    {"Mesh", 10200, "Sphere.fbx"},
    {"Mesh", 10202, "Cube.fbx"},
    {"Mesh", 10203, "Cylinder.fbx"},
    {"Mesh", 10204, "Plane.fbx"},
    {"Mesh", 10205, "Capsule.fbx"},
    {"Mesh", 10206, "New-Cylinder.fbx"},
    {"Mesh", 10207, "New-Sphere.fbx"},
    {"Mesh", 10208, "New-Capsule.fbx"},
    {"Mesh", 10209, "New-Plane.fbx"},
    {"MonoBehaviour", 11000, "GameSkin/GameSkin.guiskin"},
    {"MonoScript", 11998, "DeveloperConsole"},
    {"MonoScript", 11999, "UserAuthorizationDialog"},
    {"MonoScript", 12000, "Terrain"},
    {"MonoScript", 12001, "GUISkin"},
};
static_assert(sizeof(kBuiltinResourceRows) / sizeof(kBuiltinResourceRows[0]) == 116);

bool ResourceLess(const BuiltinResource& a, const BuiltinResource& b)
{
    const int order = std::strcmp(a.name, b.name);
    return order != 0 ? order < 0 : a.classID < b.classID;
}

BuiltinResourceManager* s_BuiltinResources = nullptr;

std::string LowerCase(std::string text)
{
    for (char& c : text)
        c = ToLower(c);
    return text;
}
} // namespace

BuiltinResourceManager& GetBuiltinResourceManager()
{
    if (s_BuiltinResources == nullptr)
        s_BuiltinResources = new BuiltinResourceManager();
    return *s_BuiltinResources;
}

void InitializeBuiltinResources()
{
    GetBuiltinResourceManager().Initialize();
}

void CleanupBuiltinResources()
{
    delete s_BuiltinResources;
    s_BuiltinResources = nullptr;
}

void BuiltinResourceManager::Initialize()
{
    m_Initialized = true;
    m_Resources.clear();
    PersistentManager* persistent = GetPersistentManagerPtr();
    for (const BuiltinResourceRow& row : kBuiltinResourceRows)
    {
        const int instanceID = persistent != nullptr
                                   ? persistent->GetInstanceIDFromPathAndFileID(kBuiltinResourcePath, row.localIdentifier)
                                   : 0;
        m_Resources.push_back({row.name, ClassRegistry::StringToClassID(row.className), row.localIdentifier, instanceID});
    }
    std::sort(m_Resources.begin(), m_Resources.end(), ResourceLess);
}

Object* BuiltinResourceManager::GetResource(int classID, const char* name)
{
    if (name == nullptr)
        return nullptr;
    if (!m_Initialized && std::strcmp(name, "Internal-Halo.shader") != 0 &&
        std::strcmp(name, "Internal-GUITexture.shader") != 0)
        return nullptr;
    const BuiltinResource key{name, classID, 0, 0};
    const auto found = std::lower_bound(m_Resources.begin(), m_Resources.end(), key, ResourceLess);
    if (found == m_Resources.end() || std::strcmp(found->name, name) != 0 || found->classID != classID)
        return nullptr;
    Object* object = PPtr<Object>::FromInstanceID(found->instanceID).Deref();
    if (object != nullptr && object->IsDerivedFromClassID(classID))
        return object;
    ErrorAtLine(std::string("The resource ") + name + " could not be loaded from the resource file!", __LINE__);
    return nullptr;
}

template <class TransferFunction>
void ResourceManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if constexpr (TransferFunction::IsReading())
        m_Container.clear();
    transfer.Transfer(m_Container, "m_Container");
    transfer.Transfer(m_DependentAssets, "m_DependentAssets");
    // Instance ids are known only once read, so the order cannot come from the file.
    if constexpr (TransferFunction::IsReading())
        std::stable_sort(m_DependentAssets.begin(), m_DependentAssets.end(),
                         [](const Dependency& a, const Dependency& b) { return a.m_Object < b.m_Object; });
}
TARNE_IMPLEMENT_TRANSFERS(ResourceManager)

ResourceManager::Range ResourceManager::GetPathRange(const std::string& path)
{
    return m_Container.equal_range(LowerCase(path));
}

void ResourceManager::PreloadDependencies(int instanceID)
{
    std::set<int> visited;
    std::vector<int> pending{instanceID};
    // Depth first in list order, as a recursive walk would go.
    while (!pending.empty())
    {
        const int id = pending.back();
        pending.pop_back();
        if (!visited.insert(id).second)
            continue;
        const auto entry =
            std::lower_bound(m_DependentAssets.begin(), m_DependentAssets.end(), id,
                             [](const Dependency& d, int value) { return d.m_Object.GetInstanceID() < value; });
        if (entry == m_DependentAssets.end() || entry->m_Object.GetInstanceID() != id)
        {
            visited.erase(id);
            continue;
        }
        for (auto it = entry->m_Dependencies.rbegin(); it != entry->m_Dependencies.rend(); ++it)
            pending.push_back(it->GetInstanceID());
        for (const PPtr<Object>& dependency : entry->m_Dependencies)
            Object::FindObjectInIDMap(dependency.GetInstanceID());
    }
}

ResourceManager* GetResourceManager()
{
    return dynamic_pptr_cast<ResourceManager>(GetManagerContext().FindManager(ManagerContext::kResourceManager));
}
} // namespace Tarne
