/*
 * Implements the shared helpers: making, filling, writing and reading meshes, and recording the
 * mesh messages a user receives. A global test environment starts the object model with the mesh
 * classes and the recorder before the first test and stops it after the last. CreateObject depends
 * on that, so the helpers may be called only from within running tests.
 */
#include "Tests/Runtime/Mesh/MeshTestSupport.h"

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include "Runtime/Mesh/RegisterMeshClasses.h"
#include "Runtime/Serialize/ObjectSerialization.h"
#include "Tests/Support/ObjectModelStartup.h"

#include <gtest/gtest.h>

namespace Tarne::TestSupport
{
void MeshUserRecorder::InitializeClass()
{
    // The callback is registered under this class's ID alone, which is what makes the static_cast
    // valid.
    const auto record = [](Object* receiver, int messageID, MessageData&) {
        auto& user = *static_cast<MeshUserRecorder*>(receiver);
        user.messages.push_back(GetMessageHandler().GetMessageName(messageID));
        // The hook runs after the name is recorded, so it finds the current message at the end of
        // the list. It is optional, and an empty function must not be called.
        if (user.onMessage)
            user.onMessage(user);
    };
    for (const MessageIdentifier* message : {&kOnDidModifyMesh, &kOnDidModifyMeshBounds, &kOnDidModifyMeshDelete})
        GetMessageHandler().RegisterMessageCallback(kClassID, *message, record, 0);
}

ScopedMesh MakeMesh(const char* name)
{
    ScopedMesh mesh(CreateObject<Mesh>());
    mesh->Reset();
    mesh->SetName(name);
    return mesh;
}

void FillQuad(Mesh& mesh)
{
    const Vector3f positions[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    const Vector3f normals[4] = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    const Vector2f uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const uint32_t triangles[6] = {0, 1, 2, 0, 2, 3};
    // A failed assertion leaves only this function; the calling test goes on with a partly filled
    // mesh, already marked as failed.
    ASSERT_TRUE(mesh.SetVertices(positions, 4));
    mesh.SetNormals(normals, 4);
    mesh.SetUv(0, uvs, 4);
    ASSERT_TRUE(mesh.SetIndices(triangles, 6, 0, kPrimitiveTriangles, 0));
}

std::vector<uint8_t> WriteMesh(Mesh& mesh)
{
    std::vector<uint8_t> bytes;
    WriteObjectToVector(mesh, bytes);
    return bytes;
}

ScopedMesh ReadMesh(const std::vector<uint8_t>& bytes)
{
    ScopedMesh mesh(CreateObject<Mesh>());
    ReadObjectFromVector(*mesh, bytes);
    return mesh;
}

namespace
{
void RegisterTestClasses()
{
    RegisterMeshClasses();
    RegisterClassCallbacks<MeshUserRecorder, &MeshUserRecorder::InitializeClass>();
}

class MeshEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { ASSERT_TRUE(StartObjectModel(&RegisterTestClasses)); }
    void TearDown() override { StopObjectModel(); }
};

// Registration happens during static initialization because it has to come before the tests are
// run. The framework takes ownership of the environment and deletes it.
const ::testing::Environment* const s_Environment = ::testing::AddGlobalTestEnvironment(new MeshEnvironment);
} // namespace
} // namespace Tarne::TestSupport
