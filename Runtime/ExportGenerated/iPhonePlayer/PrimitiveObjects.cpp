/*
 * Builds a primitive game object from a table row that names its object, collider class and
 * built-in mesh. The components are created first, then the mesh is assigned, the collider
 * adjusted and the material set. The collider step must follow the mesh step because the box and
 * mesh colliders are fitted to that mesh.
 */
#include "Runtime/ExportGenerated/iPhonePlayer/PrimitiveObjects.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Mesh/Mesh.h"
#include "Runtime/Misc/ComponentRules.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Physics/CapsuleCollider.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Shaders/Assets/Material.h"

namespace Tarne
{
namespace
{
struct PrimitiveRecipe
{
    const char* name;
    const char* collider;
    const char* mesh;
};

// Indexed directly by PrimitiveType, so the rows must stay in enum order: type 2 picks the third
// row, a cylinder mesh with a capsule collider.
constexpr PrimitiveRecipe kRecipes[] = {
    {"Sphere", "SphereCollider", "New-Sphere.fbx"},  {"Capsule", "CapsuleCollider", "New-Capsule.fbx"},
    {"Cylinder", "CapsuleCollider", "New-Cylinder.fbx"}, {"Cube", "BoxCollider", "Cube.fbx"},
    {"Plane", "MeshCollider", "New-Plane.fbx"},
};
} // namespace

GameObject* CreatePrimitive(int type)
{
    // Keeps the table index within 0..4; a new type needs both a row and a new upper bound here.
    if (type < kPrimitiveSphere || type > kPrimitivePlane)
        return nullptr;
    const PrimitiveRecipe& recipe = kRecipes[type];
    // A collider class the registry lacks is reported and the renderer still added.
    GameObject* go = CreateGameObject(recipe.name, {"MeshFilter", recipe.collider, "MeshRenderer"});
    if (go == nullptr)
        return nullptr;

    BuiltinResourceManager& resources = GetBuiltinResourceManager();
    if (auto* filter = static_cast<MeshFilter*>(go->QueryComponentDerivedFrom(MeshFilter::kClassID)))
    {
        Object* mesh = resources.GetResource(Mesh::kClassID, recipe.mesh);
        // Instance ID 0 stands for no mesh.
        filter->SetSharedMesh(mesh != nullptr ? mesh->GetInstanceID() : 0);
    }
    if (type == kPrimitiveCapsule || type == kPrimitiveCylinder)
    {
        // Both shapes use a capsule collider, whose height is set to 2 explicitly. The query may
        // find none if the class was not registered.
        if (auto* capsule = static_cast<CapsuleCollider*>(go->QueryComponentDerivedFrom(CapsuleCollider::kClassID)))
            capsule->SetHeight(2.0f);
    }
    else if (type == kPrimitiveCube || type == kPrimitivePlane)
    {
        // Fitted to the mesh just assigned.
        if (Component* collider = go->QueryComponentDerivedFrom(Collider::kClassID))
            ResetAndAwake(*collider);
    }
    if (auto* renderer = static_cast<Renderer*>(go->QueryComponentDerivedFrom(Renderer::kClassID)))
    {
        // Slot 0 must exist before SetMaterial writes to it.
        if (renderer->GetMaterialCount() < 1)
            renderer->SetMaterialCount(1);
        Object* material = resources.GetResource(Material::kClassID, "Default-Diffuse.mat");
        renderer->SetMaterial(0, PPtr<Material>(dynamic_pptr_cast<Material>(material)));
    }
    return go;
}
} // namespace Tarne
