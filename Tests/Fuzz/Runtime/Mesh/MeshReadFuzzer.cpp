// Feeds arbitrary bytes to the binary read of a mesh (the plain and the compressed variant, as
// the stored compression level says), wakes it without a device and asks every getter for its
// data into buffers of exactly the sizes the mesh reports, so that any read past the vertex
// block, the index buffer or the skin is caught by the sanitizers. Bad stored data must leave an
// empty mesh, never one whose counts disagree with its arrays.
//
// With TARNE_FUZZ_SEED_DIR set, writes a seed corpus with the engine's own writer and exits.

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/RegisterAllClasses.h"
#include "Runtime/Mesh/Mesh.h"
#include "Runtime/Mesh/RegisterMeshClasses.h"
#include "Runtime/Mesh/TriangleStrips.h"
#include "Runtime/Serialize/ObjectSerialization.h"
#include "Runtime/Utilities/RuntimeInitialize.h"
#include "Tests/Fuzz/FuzzerSetup.h"
#include "Tools/MeshGenerator/MeshGenerator.h"

#include <string>
#include <vector>

using namespace Tarne;
using FuzzSupport::Check;

namespace
{
std::string Written(Mesh& mesh)
{
    std::vector<uint8_t> bytes;
    WriteObjectToVector(mesh, bytes);
    return std::string(bytes.begin(), bytes.end());
}

void WriteSeeds(const std::string& folder)
{
    int index = 0;
    for (MeshShape::Kind kind : {MeshShape::kCube, MeshShape::kCylinder})
        for (uint8_t level : {0, 2, 3})
        {
            Mesh* mesh = CreateObject<Mesh>();
            MeshShape shape;
            shape.kind = kind;
            shape.segments = 6;
            FillMesh(*mesh, GenerateMesh(shape));
            mesh->SetName("Seed");
            mesh->SetMeshCompression(level);
            if (kind == MeshShape::kCylinder)
            {
                std::vector<BoneInfluence> skin(mesh->GetVertexCount());
                for (size_t v = 0; v < skin.size(); ++v)
                {
                    skin[v].weight[0] = 0.75f;
                    skin[v].weight[1] = 0.25f;
                    skin[v].boneIndex[1] = int32_t(v % 3);
                }
                mesh->SetBoneWeights(skin.data(), uint32_t(skin.size()));
                Matrix4x4f poses[3];
                for (Matrix4x4f& pose : poses)
                    pose.SetIdentity();
                mesh->SetBindposes(poses, 3);
            }
            FuzzSupport::WriteSeed(folder, index++, Written(*mesh));
            Object::DestroyAndUnregister(mesh);
        }
}

template <class T>
void ReadChannel(const Mesh& mesh, int channel, void (Mesh::*get)(T*) const)
{
    if (!mesh.HasChannel(channel))
        return;
    std::vector<T> out(mesh.GetVertexCount());
    (mesh.*get)(out.data());
}

void Exercise(Mesh& mesh)
{
    const uint32_t vertices = mesh.GetVertexCount();
    ReadChannel(mesh, kShaderChannelVertex, &Mesh::GetVertices);
    ReadChannel(mesh, kShaderChannelNormal, &Mesh::GetNormals);
    ReadChannel(mesh, kShaderChannelTangent, &Mesh::GetTangents);
    ReadChannel(mesh, kShaderChannelColor, &Mesh::GetColors);
    ReadChannel(mesh, kShaderChannelColor, &Mesh::GetColors32);
    for (int set = 0; set < 2; ++set)
        if (mesh.HasChannel(kShaderChannelTexCoord0 + set))
        {
            std::vector<Vector2f> uvs(vertices);
            mesh.GetUv(set, uvs.data());
        }
    Mesh::TemporaryIndices indices;
    for (uint32_t s = 0; s < mesh.GetSubMeshCount(); ++s)
    {
        mesh.GetIndices(indices, s);
        Check(indices.size() == (mesh.GetIndexBuffer().empty() ? 0 : mesh.GetSubMesh(s).indexCount));
        for (uint32_t index : indices)
            Check(index < vertices);
    }
    mesh.GetTriangles(indices);
    if (indices.size() <= 3000)
    {
        std::vector<int32_t> strip;
        Stripify(indices.data(), uint32_t(indices.size()), strip);
    }
    mesh.GetPrimitiveCount();
    Check(mesh.GetSkin().empty() || mesh.GetSkin().size() == vertices);
    mesh.GetMaxBoneIndex();
    for (int bones : {1, 2, 4})
        mesh.GetSkinInfluence(bones);
    mesh.GetCachedBonesBounds();
    VertexBufferData vertexData;
    mesh.GetVertexBufferData(vertexData, kAllShaderChannels);
    Check(vertexData.buffer == nullptr || vertexData.bufferSize == mesh.GetVertexData().GetDataSize());
    IndexBufferData indexData;
    mesh.GetIndexBufferData(indexData);
    mesh.RecalculateBounds();
    mesh.RecalculateNormals();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    ExecuteRuntimeInitializeCallbacks();
    if (!InitializeEngineClasses(&RegisterMeshClasses))
        __builtin_trap();
    return FuzzSupport::InitializeFuzzer(&WriteSeeds);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<uint8_t> bytes = FuzzSupport::CopyInput(data, size);
    Mesh* mesh = CreateObject<Mesh>();
    ReadObjectFromVector(*mesh, bytes);
    mesh->AwakeFromLoad(0);
    Exercise(*mesh);
    // What was read writes again (compressing, when its level asks), and reads back.
    std::vector<uint8_t> written;
    WriteObjectToVector(*mesh, written);
    Mesh* second = CreateObject<Mesh>();
    ReadObjectFromVector(*second, written);
    Exercise(*second);
    Object::DestroyAndUnregister(second);
    Object::DestroyAndUnregister(mesh);
    return 0;
}
