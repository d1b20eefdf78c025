// Feeds arbitrary bytes through the cooking stream to the kit's triangle and convex mesh
// creation. A stream the kit refuses must give null and exactly one error report; a mesh that
// loads must have its counts and indices within what it holds, and then gets a shape in a scene
// and a ray test through it before it is released.
//
// With TARNE_FUZZ_SEED_DIR set, writes the kit's own cooking of a cube, a ramp and a hull and exits.

#include "External/PhysicsKit/NxCooking.h"
#include "External/PhysicsKit/NxPhysicsSDK.h"
#include "Runtime/Mesh/MemoryStream.h"
#include "Tests/Fuzz/FuzzerSetup.h"

#include <string>
#include <vector>

using namespace Tarne;
using namespace PhysicsKit;
using FuzzSupport::Check;

namespace
{
// Counts the kit's error reports so that one creation attempt can be judged by its number of
// errors: none for a mesh that loads, exactly one for a refused stream. The count only grows here,
// so the caller sets it to zero before each attempt.
class CountingOutput : public NxUserOutputStream
{
public:
    void reportError(NxErrorCode, const char*, const char*, int) override { ++errors; }
    // Lets the kit carry on after a failed assertion and leaves errors untouched, so an assertion
    // never stands in for the one report a refusal must give.
    NxAssertResponse reportAssertViolation(const char*, const char*, int) override { return NX_AR_CONTINUE; }
    void print(const char*) override {}
    int errors = 0;
};

CountingOutput s_Output;
// Created once in LLVMFuzzerInitialize and shared by every input, so each input has to release
// whatever it adds to them.
NxPhysicsSDK* s_SDK = nullptr;
NxScene* s_Scene = nullptr;

std::string Bytes(const MemoryStream& stream)
{
    return std::string(reinterpret_cast<const char*>(stream.GetData()), stream.GetSize());
}

void WriteSeeds(const std::string& folder)
{
    const float cube[8][3] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                              {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};
    const uint32_t cubeTriangles[36] = {0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4,
                                        2, 3, 7, 2, 7, 6, 1, 2, 6, 1, 6, 5, 0, 4, 7, 0, 7, 3};
    const float ramp[6][3] = {{-2, 0, -1}, {2, 0.5f, -1}, {2, 0.5f, 1}, {-2, 0, 1}, {2, 0, -1}, {2, 0, 1}};
    const uint16_t rampTriangles[18] = {0, 2, 1, 0, 3, 2, 0, 1, 4, 3, 5, 2, 1, 2, 5, 1, 5, 4};
    int index = 0;
    {
        NxTriangleMeshDesc desc;
        desc.numVertices = 8;
        desc.numTriangles = 12;
        desc.points = cube;
        desc.triangles = cubeTriangles;
        MemoryStream stream;
        Check(NxCookTriangleMesh(desc, stream));
        FuzzSupport::WriteSeed(folder, index++, Bytes(stream));
    }
    {
        NxTriangleMeshDesc desc;
        desc.numVertices = 6;
        desc.numTriangles = 6;
        // Three 16-bit indices per triangle make 3 * 2 = 6 bytes, which has to agree with
        // NX_MF_16_BIT_INDICES and the uint16_t table.
        desc.triangleStrideBytes = 6;
        desc.flags = NX_MF_16_BIT_INDICES | NX_MF_FLIPNORMALS;
        desc.points = ramp;
        desc.triangles = rampTriangles;
        MemoryStream stream;
        Check(NxCookTriangleMesh(desc, stream));
        FuzzSupport::WriteSeed(folder, index++, Bytes(stream));
    }
    {
        NxConvexMeshDesc desc;
        desc.numVertices = 8;
        // Only points are given here, so the faces of the hull come from the cooking itself.
        desc.points = cube;
        MemoryStream stream;
        Check(NxCookConvexMesh(desc, stream));
        FuzzSupport::WriteSeed(folder, index++, Bytes(stream));
    }
}

// Puts the shape on an actor of its own and removes that actor again, so the caller can release
// the mesh straight afterwards. A refused actor is not a failure: the function just returns, and
// the caller still releases the mesh.
void ShapeAndRay(NxShapeDesc& shape)
{
    NxActorDesc desc;
    desc.shapes.push_back(&shape);
    NxActor* actor = s_Scene->createActor(desc);
    if (actor == nullptr)
        return;
    NxRaycastHit hit;
    // The ray starts at y = 10 and points down for 100 units. At x = 0.1, z = 0.2 it meets the top
    // of the seed cube inside a triangle, off the diagonal x = -z that its two top triangles
    // share. The result is ignored, since arbitrary meshes may be missed.
    s_Scene->raycastClosestShape({NxVec3(0.1f, 10, 0.2f), NxVec3(0, -1, 0)}, NX_ALL_SHAPES, hit, 0xFFFFFFFFu, 100, 0);
    NxBounds3 bounds;
    actor->getShapes()[0]->getWorldBounds(bounds);
    s_Scene->releaseActor(*actor);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Runs before the SDK exists, which works because WriteSeeds only cooks and touches neither
    // s_SDK nor s_Scene.
    const int result = FuzzSupport::InitializeFuzzer(&WriteSeeds);
    s_SDK = NxCreatePhysicsSDK(NX_PHYSICS_SDK_VERSION, nullptr, &s_Output, NxPhysicsSDKDesc());
    Check(s_SDK != nullptr);
    s_Scene = s_SDK->createScene(NxSceneDesc());
    Check(s_Scene != nullptr);
    return result;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<uint8_t> bytes = FuzzSupport::CopyInput(data, size);
    MemoryStream stream;
    stream.storeBuffer(bytes.data(), uint32_t(bytes.size()));

    s_Output.errors = 0;
    if (NxTriangleMesh* mesh = s_SDK->createTriangleMesh(stream))
    {
        Check(s_Output.errors == 0);
        // Three indices per triangle, so 12 triangles need exactly 36; an empty mesh must not
        // load.
        Check(mesh->getNbTriangles() > 0 && mesh->GetIndices().size() == size_t(mesh->getNbTriangles()) * 3);
        for (uint32_t index : mesh->GetIndices())
            Check(index < mesh->getNbVertices());
        NxTriangleMeshShapeDesc shape;
        shape.meshData = mesh;
        ShapeAndRay(shape);
        s_SDK->releaseTriangleMesh(*mesh);
    }
    else
        Check(s_Output.errors == 1);

    // The first attempt has consumed the stream, so without the rewind the convex reader would not
    // see the same bytes from their start.
    stream.Rewind();
    s_Output.errors = 0;
    if (NxConvexMesh* mesh = s_SDK->createConvexMesh(stream))
    {
        Check(s_Output.errors == 0);
        Check(mesh->getNbVertices() >= 3);
        NxConvexShapeDesc shape;
        shape.meshData = mesh;
        ShapeAndRay(shape);
        s_SDK->releaseConvexMesh(*mesh);
    }
    else
        Check(s_Output.errors == 1);
    // Holds after refused streams too: a creation that gives null must not leave a half-built mesh
    // registered in the SDK.
    Check(s_SDK->getNbTriangleMeshes() == 0 && s_SDK->getNbConvexMeshes() == 0);
    return 0;
}
