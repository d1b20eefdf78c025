/*
 * Carries out script calls on meshes: a call resolves its managed receiver to the native Mesh,
 * then copies data between managed arrays and that mesh or starts work on it. Channel and index
 * accessors pass through ReadableMesh, while the counts, skinning data, strips and the combine
 * target resolve the receiver directly. Array getters end in NewArray, so scripts hold a copy.
 * Array setters read managed memory in place through ArrayData and ArrayCount, which report a null
 * or empty array as null and zero together. Internal_Create comes first in an object's life, since
 * it binds the native mesh that the other calls look up.
 */
#include "Runtime/ExportGenerated/iPhonePlayer/MeshBindings.h"

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include "Runtime/Mesh/Mesh.h"
#include "Runtime/Mesh/MeshCombiner.h"
#include "Runtime/Mesh/TriangleStrips.h"
#include "Runtime/Scripting/CommonScriptingClasses.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingObjectMapping.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Runtime/Serialize/ObjectSerialization.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/StringUtility.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/object.h>

#include <cstring>
#include <vector>

namespace Tarne
{
namespace
{
// The mesh of a managed receiver when scripts may touch its geometry; otherwise the refusal
// "Not allowed to <what> on mesh '<name>'" is logged and null returned.
Mesh* ReadableMesh(ScriptingObjectPtr self, const char* what)
{
    Mesh* mesh = Scripting::ToNativeObjectOrThrow<Mesh>(self);
    // An unresolved receiver returns here without logging, because the refusal below needs the
    // mesh's name and instance id.
    if (mesh == nullptr)
        return nullptr;
    if (!mesh->IsReadable())
    {
        // With what = "access vertices" and a mesh named Rock this logs "Not allowed to access
        // vertices on mesh 'Rock'". __LINE__ is this line for all callers, so the what text is
        // what tells the refused calls apart.
        ErrorAtLine(Format("Not allowed to %s on mesh '%s'", what, mesh->GetName()), __LINE__, mesh->GetInstanceID());
        return nullptr;
    }
    return mesh;
}

// Allocates a managed array in the current domain and fills it with one raw block copy, so T must
// have exactly the layout of the managed element class. Five int32_t values, for example, copy 5 *
// 4 = 20 bytes. A count of zero still gives an array, of length 0, and skips the copy because
// values may then be null, as data() of an empty vector can be.
template <class T>
ScriptingArrayPtr NewArray(CommonScriptingClass element, const T* values, size_t count)
{
    MonoArray* array = mono_array_new(mono_domain_get(), Scripting::GetCommonClass(element), count);
    if (array != nullptr && count != 0)
        std::memcpy(mono_array_addr_with_size(array, sizeof(T), 0), values, count * sizeof(T));
    return array;
}

// Points straight into the managed array's storage, not at a copy, so the result is of use only
// while that array is alive. T must match the element layout, since the address is merely
// reinterpreted. Null and empty arrays both give null; test the pointer or pair it with ArrayCount
// before reading.
template <class T>
const T* ArrayData(ScriptingArrayPtr array)
{
    return array != nullptr && Scripting::GetArrayLength(array) != 0
               ? reinterpret_cast<const T*>(mono_array_addr_with_size(array, sizeof(T), 0))
               : nullptr;
}

// Counterpart of ArrayData: it is zero in exactly the cases where that pointer is null, so a
// setter can pass the two on together without a test of its own.
uint32_t ArrayCount(ScriptingArrayPtr array)
{
    return array != nullptr ? uint32_t(Scripting::GetArrayLength(array)) : 0;
}

// A channel copied out: empty when the mesh lacks it (or refuses access).
template <class T, class Get>
ScriptingArrayPtr GetChannel(ScriptingObjectPtr self, const char* what, int channel, CommonScriptingClass element,
                             Get get)
{
    // The access check comes before the channel test, so a refusal is logged even for a channel
    // the mesh does not have.
    Mesh* mesh = ReadableMesh(self, what);
    std::vector<T> values;
    if (mesh != nullptr && mesh->HasChannel(channel))
    {
        // The buffer is sized before get runs, because the getters receive a bare pointer and no
        // capacity. For 24 vertices get has room for 24 values of T.
        values.resize(mesh->GetVertexCount());
        get(*mesh, values.data());
    }
    // Reached on refusal and on a missing channel too, with values still empty: the script then
    // receives an array of length 0 instead of null.
    return NewArray(element, values.data(), values.size());
}

// Hands out indices as managed Int32. Callers pass an untouched, empty list when access was
// refused, which becomes an array of length 0.
ScriptingArrayPtr IndexArray(const Mesh::TemporaryIndices& indices)
{
    return NewArray(kCommonInt32, indices.data(), indices.size());
}
} // namespace

// Gives a newly constructed managed Mesh its native counterpart. The mesh is reset and awakened
// before it is bound, so the managed object is not tied to a half-initialized one. If creation
// fails, self stays unbound.
void Mesh_CUSTOM_Internal_Create(ScriptingObjectPtr self)
{
    Mesh* mesh = CreateObject<Mesh>();
    if (mesh == nullptr)
        return;
    mesh->Reset();
    mesh->AwakeFromLoad(kAwakeFromInstantiate);
    Scripting::BindManagedObject(self, mesh);
}

// Resolves the receiver directly, so unlike the channel setters it does not ask whether the mesh
// is readable.
void Mesh_CUSTOM_Clear(ScriptingObjectPtr self, MonoBoolean keepVertexLayout)
{
    if (Mesh* mesh = Scripting::ToNativeObjectOrThrow<Mesh>(self))
        mesh->Clear(keepVertexLayout != 0);
}

// Lets scripts ask for the state that ReadableMesh tests, without an error being logged. An
// unresolved receiver answers 0.
MonoBoolean Mesh_CUSTOM_get_isReadable(ScriptingObjectPtr self)
{
    Mesh* mesh = Scripting::ToNativeObjectOrThrow<Mesh>(self);
    return mesh != nullptr && mesh->IsReadable() ? 1 : 0;
}

ScriptingArrayPtr Mesh_CUSTOM_get_vertices(ScriptingObjectPtr self)
{
    return GetChannel<Vector3f>(self, "access vertices", kShaderChannelVertex, kCommonVector3,
                                [](const Mesh& mesh, Vector3f* out) { mesh.GetVertices(out); });
}

// A null or empty array is passed on as a null pointer with count 0, not ignored; the mesh decides
// what that means. The other channel setters work the same way.
void Mesh_CUSTOM_set_vertices(ScriptingObjectPtr self, ScriptingArrayPtr value)
{
    if (Mesh* mesh = ReadableMesh(self, "access vertices"))
        mesh->SetVertices(ArrayData<Vector3f>(value), ArrayCount(value));
}

ScriptingArrayPtr Mesh_CUSTOM_get_normals(ScriptingObjectPtr self)
{
    return GetChannel<Vector3f>(self, "access normals", kShaderChannelNormal, kCommonVector3,
                                [](const Mesh& mesh, Vector3f* out) { mesh.GetNormals(out); });
}

void Mesh_CUSTOM_set_normals(ScriptingObjectPtr self, ScriptingArrayPtr value)
{
    if (Mesh* mesh = ReadableMesh(self, "access normals"))
        mesh->SetNormals(ArrayData<Vector3f>(value), ArrayCount(value));
}

ScriptingArrayPtr Mesh_CUSTOM_get_tangents(ScriptingObjectPtr self)
{
    return GetChannel<Vector4f>(self, "access tangents", kShaderChannelTangent, kCommonVector4,
                                [](const Mesh& mesh, Vector4f* out) { mesh.GetTangents(out); });
}

void Mesh_CUSTOM_set_tangents(ScriptingObjectPtr self, ScriptingArrayPtr value)
{
    if (Mesh* mesh = ReadableMesh(self, "access tangents"))
        mesh->SetTangents(ArrayData<Vector4f>(value), ArrayCount(value));
}

// Numbering is shifted by one between script and mesh: uv is set 0 in TexCoord0, and uv2 below is
// set 1 in TexCoord1. The channel tested and the set index read must be changed together.
ScriptingArrayPtr Mesh_CUSTOM_get_uv(ScriptingObjectPtr self)
{
    return GetChannel<Vector2f>(self, "access uv", kShaderChannelTexCoord0, kCommonVector2,
                                [](const Mesh& mesh, Vector2f* out) { mesh.GetUv(0, out); });
}

void Mesh_CUSTOM_set_uv(ScriptingObjectPtr self, ScriptingArrayPtr value)
{
    if (Mesh* mesh = ReadableMesh(self, "access uv"))
        mesh->SetUv(0, ArrayData<Vector2f>(value), ArrayCount(value));
}

ScriptingArrayPtr Mesh_CUSTOM_get_uv2(ScriptingObjectPtr self)
{
    return GetChannel<Vector2f>(self, "access uv2", kShaderChannelTexCoord1, kCommonVector2,
                                [](const Mesh& mesh, Vector2f* out) { mesh.GetUv(1, out); });
}

void Mesh_CUSTOM_set_uv2(ScriptingObjectPtr self, ScriptingArrayPtr value)
{
    if (Mesh* mesh = ReadableMesh(self, "access uv2"))
        mesh->SetUv(1, ArrayData<Vector2f>(value), ArrayCount(value));
}

// Reads the same color channel as get_colors, but in the packed ColorRGBA32 form; the two differ
// in element type and in the mesh getter used.
ScriptingArrayPtr Mesh_CUSTOM_get_colors32(ScriptingObjectPtr self)
{
    return GetChannel<ColorRGBA32>(self, "access colors", kShaderChannelColor, kCommonColor32,
                                   [](const Mesh& mesh, ColorRGBA32* out) { mesh.GetColors32(out); });
}

void Mesh_CUSTOM_set_colors32(ScriptingObjectPtr self, ScriptingArrayPtr value)
{
    if (Mesh* mesh = ReadableMesh(self, "access colors"))
        mesh->SetColors(ArrayData<ColorRGBA32>(value), ArrayCount(value));
}

void Mesh_CUSTOM_RecalculateBounds(ScriptingObjectPtr self)
{
    if (Mesh* mesh = ReadableMesh(self, "call RecalculateBounds()"))
    {
        mesh->RecalculateBounds();
        // Sent after the recalculation, so that a listener reading the bounds in response finds
        // the new ones.
        mesh->NotifyObjectUsers(kOnDidModifyMeshBounds);
    }
}

void Mesh_CUSTOM_RecalculateNormals(ScriptingObjectPtr self)
{
    if (Mesh* mesh = ReadableMesh(self, "call RecalculateNormals()"))
        mesh->RecalculateNormals();
}

void Mesh_CUSTOM_Optimize(ScriptingObjectPtr self)
{
    Scripting::ToNativeObjectOrThrow<Mesh>(self);
}

// Without a sub-mesh argument the mesh's general GetTriangles overload is used;
// Mesh_CUSTOM_GetTriangles asks for a single sub-mesh instead.
ScriptingArrayPtr Mesh_CUSTOM_get_triangles(ScriptingObjectPtr self)
{
    Mesh::TemporaryIndices triangles;
    if (Mesh* mesh = ReadableMesh(self, "access triangles"))
        mesh->GetTriangles(triangles);
    return IndexArray(triangles);
}

void Mesh_CUSTOM_set_triangles(ScriptingObjectPtr self, ScriptingArrayPtr value)
{
    if (Mesh* mesh = ReadableMesh(self, "access triangles"))
    {
        // The count is set to 1 before the indices, so that sub-mesh 0 exists to receive them and
        // a mesh that had three sub-meshes keeps just this one list.
        mesh->SetSubMeshCount(1);
        mesh->SetIndices(ArrayData<uint32_t>(value), ArrayCount(value), 0, kPrimitiveTriangles,
                         Mesh::kResetCollision);
    }
}

// The index is converted to unsigned without a range test here, so -1 reaches the mesh as
// 4294967295.
ScriptingArrayPtr Mesh_CUSTOM_GetTriangles(ScriptingObjectPtr self, int subMesh)
{
    Mesh::TemporaryIndices triangles;
    if (Mesh* mesh = ReadableMesh(self, "call GetTriangles()"))
        mesh->GetTriangles(triangles, uint32_t(subMesh));
    return IndexArray(triangles);
}

// Replaces the indices of one sub-mesh and, unlike set_triangles, leaves the sub-mesh count as it
// is. kResetCollision goes along, as in the other index setters.
void Mesh_CUSTOM_SetTriangles(ScriptingObjectPtr self, ScriptingArrayPtr triangles, int subMesh)
{
    if (Mesh* mesh = ReadableMesh(self, "call SetTriangles()"))
        mesh->SetIndices(ArrayData<uint32_t>(triangles), ArrayCount(triangles), uint32_t(subMesh),
                         kPrimitiveTriangles, Mesh::kResetCollision);
}

int Mesh_CUSTOM_get_vertexCount(ScriptingObjectPtr self)
{
    Mesh* mesh = Scripting::ToNativeObjectOrThrow<Mesh>(self);
    return mesh != nullptr ? int(mesh->GetVertexCount()) : 0;
}

int Mesh_CUSTOM_get_subMeshCount(ScriptingObjectPtr self)
{
    Mesh* mesh = Scripting::ToNativeObjectOrThrow<Mesh>(self);
    return mesh != nullptr ? int(mesh->GetSubMeshCount()) : 0;
}

void Mesh_CUSTOM_set_subMeshCount(ScriptingObjectPtr self, int value)
{
    Mesh* mesh = Scripting::ToNativeObjectOrThrow<Mesh>(self);
    if (mesh == nullptr)
        return;
    // Must precede the unsigned conversion below: -1 would otherwise ask for 4294967295
    // sub-meshes. Zero passes the test.
    if (value < 0)
    {
        ErrorAtLine("subMeshCount can't be set to negative value", __LINE__, mesh->GetInstanceID());
        return;
    }
    mesh->SetSubMeshCount(uint32_t(value));
}

// A mesh that is not readable is passed over silently, since the flag is tested here directly and
// not through ReadableMesh, which would log.
void Mesh_CUSTOM_MarkDynamic(ScriptingObjectPtr self)
{
    Mesh* mesh = Scripting::ToNativeObjectOrThrow<Mesh>(self);
    if (mesh != nullptr && mesh->IsReadable())
        mesh->MarkDynamic();
}

ScriptingArrayPtr Mesh_CUSTOM_get_colors(ScriptingObjectPtr self)
{
    return GetChannel<ColorRGBAf>(self, "access colors", kShaderChannelColor, kCommonColor,
                                  [](const Mesh& mesh, ColorRGBAf* out) { mesh.GetColors(out); });
}

// Takes floating-point colors and goes through the converting setter, whereas set_colors32 hands
// over its packed values directly.
void Mesh_CUSTOM_set_colors(ScriptingObjectPtr self, ScriptingArrayPtr value)
{
    if (Mesh* mesh = ReadableMesh(self, "access colors"))
        mesh->SetColorsConverting(ArrayData<ColorRGBAf>(value), ArrayCount(value));
}

// Returns the sub-mesh's indices through GetIndices rather than GetTriangles, so GetTopology is
// needed to know how to group them.
ScriptingArrayPtr Mesh_CUSTOM_GetIndices(ScriptingObjectPtr self, int subMesh)
{
    Mesh::TemporaryIndices indices;
    if (Mesh* mesh = ReadableMesh(self, "call GetIndices()"))
        mesh->GetIndices(indices, uint32_t(subMesh));
    return IndexArray(indices);
}

// The topology number is cast directly to GfxPrimitiveType, so the script enumeration and the
// native one must keep the same values. GetTopology returns the number on the same understanding.
void Mesh_CUSTOM_SetIndices(ScriptingObjectPtr self, ScriptingArrayPtr indices, int topology, int subMesh)
{
    if (Mesh* mesh = ReadableMesh(self, "call SetIndices()"))
        mesh->SetIndices(ArrayData<uint32_t>(indices), ArrayCount(indices), uint32_t(subMesh),
                         GfxPrimitiveType(topology), Mesh::kResetCollision);
}

int Mesh_CUSTOM_GetTopology(ScriptingObjectPtr self, int subMesh)
{
    Mesh* mesh = Scripting::ToNativeObjectOrThrow<Mesh>(self);
    if (mesh == nullptr)
        return 0;
    // One unsigned comparison rejects both ends of the range: with two sub-meshes, 2 fails, and -1
    // fails as 4294967295.
    if (uint32_t(subMesh) >= mesh->GetSubMeshCount())
    {
        ErrorAtLine("Failed getting topology. Submesh index is out of bounds.", __LINE__, mesh->GetInstanceID());
        return 0;
    }
    return mesh->GetSubMesh(uint32_t(subMesh)).topology;
}

// Strips are worked out on request: the sub-mesh's triangle list is fetched and passed to
// Stripify. An unresolved receiver leaves the strip empty and gives an array of length 0.
ScriptingArrayPtr Mesh_CUSTOM_GetTriangleStrip(ScriptingObjectPtr self, int subMesh)
{
    std::vector<int32_t> strip;
    if (Mesh* mesh = Scripting::ToNativeObjectOrThrow<Mesh>(self))
    {
        Mesh::TemporaryIndices triangles;
        mesh->GetTriangles(triangles, uint32_t(subMesh));
        Stripify(triangles.data(), uint32_t(triangles.size()), strip);
    }
    return NewArray(kCommonInt32, strip.data(), strip.size());
}

// Stores a strip as a plain triangle list, so the sub-mesh's topology becomes triangles. A strip
// 0, 1, 2, 3 describes two triangles, or six list indices.
void Mesh_CUSTOM_SetTriangleStrip(ScriptingObjectPtr self, ScriptingArrayPtr triangles, int subMesh)
{
    Mesh* mesh = Scripting::ToNativeObjectOrThrow<Mesh>(self);
    if (mesh == nullptr)
        return;
    Mesh::TemporaryIndices list;
    // A null or empty strip skips the conversion, and the sub-mesh is then given an empty list.
    if (const uint32_t* strip = ArrayData<uint32_t>(triangles))
        AppendStripAsTriangles(strip, ArrayCount(triangles), list);
    mesh->SetIndices(list.data(), uint32_t(list.size()), uint32_t(subMesh), kPrimitiveTriangles,
                     Mesh::kResetCollision);
}

ScriptingArrayPtr Mesh_CUSTOM_get_boneWeights(ScriptingObjectPtr self)
{
    Mesh* mesh = Scripting::ToNativeObjectOrThrow<Mesh>(self);
    // A named local, because skin may refer to it until NewArray has finished copying.
    const std::vector<BoneInfluence> empty;
    const std::vector<BoneInfluence>& skin = mesh != nullptr ? mesh->GetSkin() : empty;
    return NewArray(kCommonBoneWeight, skin.data(), skin.size());
}

// BoneInfluence is read directly from the managed elements, so its layout must equal that of the
// managed bone weight. The getter relies on the same match.
void Mesh_CUSTOM_set_boneWeights(ScriptingObjectPtr self, ScriptingArrayPtr value)
{
    if (Mesh* mesh = Scripting::ToNativeObjectOrThrow<Mesh>(self))
        mesh->SetBoneWeights(ArrayData<BoneInfluence>(value), ArrayCount(value));
}

ScriptingArrayPtr Mesh_CUSTOM_get_bindposes(ScriptingObjectPtr self)
{
    Mesh* mesh = Scripting::ToNativeObjectOrThrow<Mesh>(self);
    const std::vector<Matrix4x4f> empty;
    // Same pattern as the bone weights: an unresolved receiver falls back to the empty vector and
    // yields an array of length 0.
    const std::vector<Matrix4x4f>& poses = mesh != nullptr ? mesh->GetBindposes() : empty;
    return NewArray(kCommonMatrix4x4, poses.data(), poses.size());
}

void Mesh_CUSTOM_set_bindposes(ScriptingObjectPtr self, ScriptingArrayPtr value)
{
    if (Mesh* mesh = Scripting::ToNativeObjectOrThrow<Mesh>(self))
        mesh->SetBindposes(ArrayData<Matrix4x4f>(value), ArrayCount(value));
}

namespace
{
// A managed MeshCombineEntry: mesh instance id, sub-mesh index, transform (72 bytes).
struct ManagedCombineEntry
{
    // The source mesh travels as an instance id, not as a reference, and has to be looked up
    // before use.
    int32_t meshInstanceID;
    int32_t subMeshIndex;
    Matrix4x4f transform;
};
// 4 + 4 + 64 bytes for two integers and sixteen floats. The managed array is walked with this
// stride, so entry 1 must start at byte 72; another size would misread every entry after the
// first.
static_assert(sizeof(ManagedCombineEntry) == 72);
} // namespace

// Translates the managed entries into native CombineInstances, then merges them into the receiver.
// The receiver is resolved last, so an unresolved one costs the translation but changes no mesh.
void Mesh_CUSTOM_CombineMeshes(ScriptingObjectPtr self, ScriptingArrayPtr combine, MonoBoolean mergeSubMeshes,
    MonoBoolean useMatrices)
{
    // One instance per entry. For a null or empty array the size is 0, so the loop never touches
    // entries, which is null in that case.
    CombineInstances instances(ArrayCount(combine));
    const ManagedCombineEntry* entries = ArrayData<ManagedCombineEntry>(combine);
    for (size_t i = 0; i < instances.size(); ++i)
    {
        // Whatever the lookup gives is stored and no entry is skipped, so instance i still
        // corresponds to entry i.
        instances[i].mesh = dynamic_pptr_cast<Mesh>(Object::FindObjectInIDMap(entries[i].meshInstanceID));
        instances[i].subMeshIndex = entries[i].subMeshIndex;
        instances[i].transform = entries[i].transform;
    }
    if (Mesh* target = Scripting::ToNativeObjectOrThrow<Mesh>(self))
        CombineMeshes(instances, *target, mergeSubMeshes != 0, useMatrices != 0);
}
} // namespace Tarne
