// MeshGenerator <cube|sphere|capsule|cylinder|plane> <output.obj>: writes the generated shape as
// a Wavefront OBJ text (positions, UVs, normals, faces) for a person to look at.
#include "Tools/MeshGenerator/MeshGenerator.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    using namespace Tarne;
    MeshShape shape;
    if (argc != 3 || !MeshShapeFromName(argv[1], shape.kind))
    {
        std::fprintf(stderr, "usage: %s <cube|sphere|capsule|cylinder|plane> <output.obj>\n", argv[0]);
        return 2;
    }
    const GeneratedMesh mesh = GenerateMesh(shape);
    std::FILE* out = std::fopen(argv[2], "w");
    if (out == nullptr)
    {
        std::fprintf(stderr, "MeshGenerator: cannot write %s\n", argv[2]);
        return 1;
    }
    for (size_t i = 0; i < mesh.positions.size(); ++i)
    {
        std::fprintf(out, "v %g %g %g\nvt %g %g\nvn %g %g %g\n", mesh.positions[i].x, mesh.positions[i].y,
                     mesh.positions[i].z, mesh.uvs[i].x, mesh.uvs[i].y, mesh.normals[i].x, mesh.normals[i].y,
                     mesh.normals[i].z);
    }
    // OBJ faces are counter-clockwise seen from outside, as generated; indices start at 1.
    for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3)
    {
        const unsigned a = mesh.triangles[t] + 1, b = mesh.triangles[t + 1] + 1, c = mesh.triangles[t + 2] + 1;
        std::fprintf(out, "f %u/%u/%u %u/%u/%u %u/%u/%u\n", a, a, a, b, b, b, c, c, c);
    }
    const bool written = std::fclose(out) == 0;
    std::printf("%s: %zu vertices, %zu triangles\n", argv[1], mesh.positions.size(), mesh.triangles.size() / 3);
    return written ? 0 : 1;
}
