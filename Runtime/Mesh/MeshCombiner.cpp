/*
 * Joins the chosen sub-meshes of several meshes into one target mesh. CombineMeshes validates the
 * list, collects the triangles, writes the vertices, then writes the indices and refreshes bounds
 * and stream layout. The triangles are collected before any vertex is written, because the target
 * may itself be a source. The vertex and index passes skip the same instances through
 * IsValidSource, which keeps index offsets in step with vertex positions. The two halves can also
 * be called separately, with the caller supplying vertex offsets.
 */
#include "Runtime/Mesh/MeshCombiner.h"

#include "Runtime/Mesh/Mesh.h"
#include "Runtime/Utilities/Logging.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace Tarne
{
namespace
{
// The one test for whether an instance contributes. Validation, the vertex pass and the triangle
// pass all rely on it; if one of them used another rule, the running vertex offsets would no
// longer match the vertices written.
bool IsValidSource(const CombineInstance& instance)
{
    const Mesh* mesh = instance.mesh;
    return mesh != nullptr && mesh->GetVertexCount() != 0 && instance.subMeshIndex >= 0
        && uint32_t(instance.subMeshIndex) < mesh->GetSubMeshCount();
}

bool IsIdentityTilingOffset(const Vector4f& st)
{
    // x and y are the scale, z and w the offset. The comparison is exact on purpose of the result:
    // any deviation at all counts as a transform to apply.
    return st.x == 1.0f && st.y == 1.0f && st.z == 0.0f && st.w == 0.0f;
}

float Determinant3x3(const Matrix4x4f& m)
{
    // Expanded along the first row. Only the sign matters to the index writer: a scale of (-1, 1,
    // 1) gives -1 and marks a mirroring transform, while two mirrored axes give +1 again.
    return m.Get(0, 0) * (m.Get(1, 1) * m.Get(2, 2) - m.Get(1, 2) * m.Get(2, 1))
        - m.Get(0, 1) * (m.Get(1, 0) * m.Get(2, 2) - m.Get(1, 2) * m.Get(2, 0))
        + m.Get(0, 2) * (m.Get(1, 0) * m.Get(2, 1) - m.Get(1, 1) * m.Get(2, 0));
}

// How a source's normals and tangents are carried: its 3x3 part over the uniform scale, or for a
// non-uniform scale the inverse transpose and a renormalization.
struct NormalTransform
{
    Matrix4x4f matrix;
    bool renormalize = false;

    explicit NormalTransform(const Matrix4x4f& transform)
    {
        float scale = 1.0f;
        if (ClassifyMatrixScale(transform, scale, 1e-5f) != kNonUniformScaleTransform)
        {
            matrix = transform;
            // Dividing by the scale keeps unit normals at unit length, so this path can do without
            // the square root in Apply.
            for (int c = 0; c < 3; ++c)
                for (int r = 0; r < 3; ++r)
                    matrix.Get(r, c) /= scale;
            return;
        }
        // For a scale of (2, 1, 1) the normal (0.707, 0.707, 0) becomes (0.354, 0.707, 0), whose
        // length is about 0.79; renormalizing gives (0.447, 0.894, 0). Using the plain matrix
        // would tilt the normal off the stretched surface.
        renormalize = true;
        // A matrix flattened along an axis has no inverse. Identity then lets the source's
        // directions through unrotated.
        if (!Matrix4x4f::Invert(transform, matrix))
            matrix.SetIdentity();
        matrix.Transpose();
    }
    Vector3f Apply(const Vector3f& v) const
    {
        const Vector3f out = matrix.MultiplyVector3(v);
        return renormalize ? NormalizeSafe(out) : out;
    }
    static Vector3f NormalizeSafe(const Vector3f& v)
    {
        const float length = std::sqrt(SqrMagnitude(v));
        // A zero vector is returned unchanged, since dividing by its length would produce NaN.
        return length > 0.0f ? v * (1.0f / length) : v;
    }
};

void LogWithName(bool error, const char* format, const char* name)
{
    // The format must hold exactly one %s. A long mesh name is cut to fit the buffer.
    char message[256];
    std::snprintf(message, sizeof message, format, name);
    if (error)
        ErrorAtLine(message, __LINE__);
    else
        WarningAtLine(message, __LINE__);
}

// Checks of A, in order: false when combining must stop.
bool ValidateInstances(const CombineInstances& instances, const Mesh& target)
{
    if (!target.IsReadable())
    {
        LogWithName(true, "Cannot combine into mesh that does not allow access: %s", target.GetName());
        return false;
    }
    uint32_t vertexTotal = 0;
    for (size_t i = 0; i < instances.size(); ++i)
    {
        const CombineInstance& instance = instances[i];
        // A null instance is only warned about and skipped, while an unreadable mesh stops the
        // whole combine.
        if (instance.mesh == nullptr)
        {
            char message[64];
            std::snprintf(message, sizeof message, "Combine mesh instance %zu is null.", i);
            WarningAtLine(message, __LINE__);
            continue;
        }
        const Mesh& mesh = *instance.mesh;
        // There is no continue here: the mesh must still pass the readability check below, and
        // IsValidSource keeps its vertices out of the total.
        if (instance.subMeshIndex < 0 || uint32_t(instance.subMeshIndex) >= mesh.GetSubMeshCount())
        {
            char message[256];
            std::snprintf(message, sizeof message, "Submesh index %d is invalid for mesh %s.", instance.subMeshIndex,
                mesh.GetName());
            WarningAtLine(message, __LINE__);
        }
        if (!mesh.IsReadable())
        {
            LogWithName(true, "Cannot combine mesh that does not allow access: %s", mesh.GetName());
            return false;
        }
        // The whole vertex block counts, not just the part the sub-mesh uses. Two instances naming
        // two sub-meshes of one 40000-vertex mesh add up to 80000 and are refused.
        if (IsValidSource(instance))
            vertexTotal += mesh.GetVertexCount();
    }
    if (vertexTotal > kMaxCombinedVertices)
    {
        // 16-bit indices would wrap and draw the wrong vertices.
        char message[160];
        std::snprintf(message, sizeof message,
            "Cannot combine meshes into %s: %u vertices do not fit 16-bit indices (at most 65535).", target.GetName(),
            vertexTotal);
        ErrorAtLine(message, __LINE__, target.GetInstanceID());
        return false;
    }
    return true;
}
} // namespace

void CombineMeshVertices(const CombineInstances& instances, Mesh& target, bool useMatrices)
{
    // The first pass finds the union of the channels. A channel that one source has is written for
    // all of them, so the second pass must add exactly n entries per source to each active list,
    // with defaults where the source lacks the channel.
    uint32_t vertexCount = 0;
    bool normals = false, tangents = false, uv0 = false, uv1 = false, colors = false, skin = false;
    for (const CombineInstance& instance : instances)
    {
        if (!IsValidSource(instance))
            continue;
        const Mesh& mesh = *instance.mesh;
        vertexCount += mesh.GetVertexCount();
        normals |= mesh.HasChannel(kShaderChannelNormal);
        tangents |= mesh.HasChannel(kShaderChannelTangent);
        uv0 |= mesh.HasChannel(kShaderChannelTexCoord0);
        colors |= mesh.HasChannel(kShaderChannelColor);
        // A tiling or offset other than identity needs a second UV set even when no source has
        // one, because the transformed coordinates have to be stored somewhere.
        uv1 |= mesh.HasChannel(kShaderChannelTexCoord1) || !IsIdentityTilingOffset(instance.lightmapTilingOffset);
        // One source with both skin and bind poses is enough to make the combined mesh skinned.
        skin |= !mesh.GetBindposes().empty() && !mesh.GetSkin().empty();
    }

    std::vector<Vector3f> positions, normalValues;
    std::vector<Vector4f> tangentValues;
    std::vector<Vector2f> uv0Values, uv1Values;
    std::vector<ColorRGBA32> colorValues;
    std::vector<BoneInfluence> skinValues;
    std::vector<Matrix4x4f> bindPoses;
    positions.reserve(vertexCount);
    uint32_t bindPoseBase = 0;
    std::vector<Vector3f> scratch3;
    std::vector<Vector4f> scratch4;
    std::vector<Vector2f> scratch2;
    std::vector<ColorRGBA32> scratchColors;
    for (const CombineInstance& instance : instances)
    {
        if (!IsValidSource(instance))
            continue;
        const Mesh& mesh = *instance.mesh;
        const uint32_t n = mesh.GetVertexCount();
        const NormalTransform normalTransform(instance.transform);

        scratch3.resize(n);
        mesh.GetVertices(scratch3.data());
        for (const Vector3f& p : scratch3)
            positions.push_back(useMatrices ? instance.transform.MultiplyPoint3(p) : p);

        if (normals)
        {
            if (mesh.HasChannel(kShaderChannelNormal))
            {
                mesh.GetNormals(scratch3.data());
                for (const Vector3f& v : scratch3)
                    normalValues.push_back(useMatrices ? normalTransform.Apply(v) : v);
            }
            else
            {
                // The default is not transformed, so these vertices point up in the target's space
                // whatever the instance's matrix.
                normalValues.insert(normalValues.end(), n, Vector3f(0.0f, 1.0f, 0.0f));
            }
        }
        if (tangents)
        {
            if (mesh.HasChannel(kShaderChannelTangent))
            {
                scratch4.resize(n);
                mesh.GetTangents(scratch4.data());
                for (const Vector4f& t : scratch4)
                {
                    // Only xyz is a direction; w is carried over unchanged.
                    const Vector3f xyz = useMatrices ? normalTransform.Apply(Vector3f(t.x, t.y, t.z))
                                                     : Vector3f(t.x, t.y, t.z);
                    tangentValues.emplace_back(xyz, t.w);
                }
            }
            else
            {
                tangentValues.insert(tangentValues.end(), n, Vector4f(1.0f, 0.0f, 0.0f, 1.0f));
            }
        }
        if (uv0)
        {
            if (mesh.HasChannel(kShaderChannelTexCoord0))
            {
                scratch2.resize(n);
                mesh.GetUv(0, scratch2.data());
                uv0Values.insert(uv0Values.end(), scratch2.begin(), scratch2.end());
            }
            else
            {
                uv0Values.insert(uv0Values.end(), n, Vector2f(0.0f, 0.0f));
            }
        }
        if (uv1)
        {
            // The second UV set falls back to the first, and to zeros when the source has neither.
            const int source = mesh.HasChannel(kShaderChannelTexCoord1) ? 1
                : mesh.HasChannel(kShaderChannelTexCoord0)               ? 0
                                                                         : -1;
            scratch2.assign(n, Vector2f(0.0f, 0.0f));
            if (source >= 0)
                mesh.GetUv(source, scratch2.data());
            // With tiling 0.25, 0.25 and offset 0.5, 0, the coordinate (0.5, 0.5) becomes (0.625,
            // 0.125). A source without UVs ends up with every vertex at the offset.
            const Vector4f& st = instance.lightmapTilingOffset;
            const bool identity = IsIdentityTilingOffset(st);
            for (const Vector2f& uv : scratch2)
                uv1Values.push_back(identity ? uv : Vector2f(uv.x * st.x + st.z, uv.y * st.y + st.w));
        }
        if (colors)
        {
            if (mesh.HasChannel(kShaderChannelColor))
            {
                scratchColors.resize(n);
                mesh.GetColors32(scratchColors.data());
                colorValues.insert(colorValues.end(), scratchColors.begin(), scratchColors.end());
            }
            else
            {
                // White leaves a colour-multiplying material unchanged.
                colorValues.insert(colorValues.end(), n, ColorRGBA32(255, 255, 255, 255));
            }
        }
        if (skin)
        {
            const std::vector<BoneInfluence>& sourceSkin = mesh.GetSkin();
            // A source whose skin doesn't cover every vertex gets zero-weight influences, which
            // keeps the skin list at one record per vertex.
            if (sourceSkin.size() == n)
            {
                for (BoneInfluence influence : sourceSkin)
                {
                    // Bone indices are shifted past the bind poses of earlier sources: after a
                    // source with 3 bind poses, bone 1 becomes 4. The loop variable is a copy, so
                    // the source's own skin stays as it was.
                    for (int32_t& bone : influence.boneIndex)
                        bone += int32_t(bindPoseBase);
                    skinValues.push_back(influence);
                }
            }
            else
            {
                skinValues.insert(skinValues.end(), n, BoneInfluence());
            }
            bindPoses.insert(bindPoses.end(), mesh.GetBindposes().begin(), mesh.GetBindposes().end());
            // Advances for each valid source, even one without a full skin, because its bind poses
            // were appended too.
            bindPoseBase += uint32_t(mesh.GetBindposes().size());
        }
    }

    // Everything needed now lies in local lists. Clearing earlier would empty a source that is
    // also the target.
    target.Clear(false);
    target.SetVertices(positions.data(), vertexCount);
    if (normals)
        target.SetNormals(normalValues.data(), vertexCount);
    if (tangents)
        target.SetTangents(tangentValues.data(), vertexCount);
    if (uv0)
        target.SetUv(0, uv0Values.data(), vertexCount);
    if (uv1)
        target.SetUv(1, uv1Values.data(), vertexCount);
    if (colors)
        target.SetColors(colorValues.data(), vertexCount);
    if (skin)
    {
        target.SetBindposes(bindPoses.data(), uint32_t(bindPoses.size()));
        target.SetBoneWeights(skinValues.data(), vertexCount);
    }
}

namespace
{
// What one source adds to the triangles, read before the target changes: the target may be one of
// the sources, and its old triangles and vertex count are gone once its vertices are written.
struct SourceTriangles
{
    bool valid = false;
    uint32_t vertexCount = 0;
    Mesh::TemporaryIndices triangles;
};

std::vector<SourceTriangles> CollectSourceTriangles(const CombineInstances& instances)
{
    // One slot per instance, skipped ones included, so that index i means the same instance in
    // both lists.
    std::vector<SourceTriangles> sources(instances.size());
    for (size_t i = 0; i < instances.size(); ++i)
    {
        if (!IsValidSource(instances[i]))
            continue;
        sources[i].valid = true;
        sources[i].vertexCount = instances[i].mesh->GetVertexCount();
        instances[i].mesh->GetTriangles(sources[i].triangles, uint32_t(instances[i].subMeshIndex));
    }
    return sources;
}

void WriteCombinedIndices(const CombineInstances& instances, const std::vector<SourceTriangles>& sources,
                          Mesh& target, bool mergeSubMeshes, bool explicitOffsets)
{
    Mesh::TemporaryIndices all;
    uint32_t runningOffset = 0;
    // One source's triangles, offset by the vertices written before it and, for a mirroring
    // transform, reversed (which flips every triangle's winding back to front-facing); the
    // determinant counts whatever use matrices says.
    const auto appendSource = [&](size_t i, Mesh::TemporaryIndices& out) {
        const SourceTriangles& source = sources[i];
        if (!source.valid)
            return;
        // With running offsets, sources of 100 and 50 vertices get bases 0 and 100, so index 7 of
        // the second becomes 107. Explicit offsets are taken from the instance and must match
        // where its vertices really lie.
        const uint32_t base = explicitOffsets ? uint32_t(instances[i].vertexOffset) : runningOffset;
        runningOffset += source.vertexCount;
        // Reversing the whole list turns 0 1 2 3 4 5 into 5 4 3 2 1 0: the triangles swap places
        // and each one flips. A zero determinant keeps the order.
        if (Determinant3x3(instances[i].transform) >= 0.0f)
            for (uint32_t index : source.triangles)
                out.push_back(index + base);
        else
            for (auto it = source.triangles.rbegin(); it != source.triangles.rend(); ++it)
                out.push_back(*it + base);
    };
    if (mergeSubMeshes)
    {
        target.SetSubMeshCount(1);
        for (size_t i = 0; i < instances.size(); ++i)
            appendSource(i, all);
        // Flags 0 tells SetIndices that the values are 32-bit, as TemporaryIndices holds them.
        target.SetIndices(all.data(), uint32_t(all.size()), 0, kPrimitiveTriangles, 0);
        return;
    }
    // A skipped instance still takes a sub-mesh, left empty, so sub-mesh i corresponds to instance
    // i and material slots don't shift.
    target.SetSubMeshCount(uint32_t(instances.size()));
    for (size_t i = 0; i < instances.size(); ++i)
    {
        // Only the output list is reset; the running offset carries on, since all sub-meshes share
        // one vertex block.
        all.clear();
        appendSource(i, all);
        target.SetIndices(all.data(), uint32_t(all.size()), uint32_t(i), kPrimitiveTriangles, 0);
    }
}
} // namespace

void CombineMeshIndices(const CombineInstances& instances, Mesh& target, bool mergeSubMeshes, bool explicitOffsets)
{
    // The triangles are read when this is called, before the target's indices change. If the
    // target is also a source, its vertices must not have been combined yet, or its old triangles
    // are already gone.
    WriteCombinedIndices(instances, CollectSourceTriangles(instances), target, mergeSubMeshes, explicitOffsets);
}

bool CombineMeshes(const CombineInstances& instances, Mesh& target, bool mergeSubMeshes, bool useMatrices)
{
    // A refusal comes before any write, so the target is unchanged when false is returned. A list
    // without a usable source isn't refused: the target is cleared and the result is true.
    if (!ValidateInstances(instances, target))
        return false;
    const std::vector<SourceTriangles> sources = CollectSourceTriangles(instances);
    CombineMeshVertices(instances, target, useMatrices);
    // Vertices were just written back to back, so running offsets are right and each instance's
    // vertexOffset is ignored.
    WriteCombinedIndices(instances, sources, target, mergeSubMeshes, false);
    target.RecalculateBounds();
    // Comes last because the combined skin decides between the single and the skinned stream
    // layout.
    target.ApplyStreamLayout();
    return true;
}
} // namespace Tarne
