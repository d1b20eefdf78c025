using TarneEngine.TestSupport;

namespace TarneEngine.Tests
{
    public static class MeshTests
    {
        static Mesh MakeQuad()
        {
            Mesh mesh = new Mesh();
            mesh.vertices = new Vector3[] { new Vector3(0f, 0f, 0f), new Vector3(1f, 0f, 0f), new Vector3(0f, 1f, 0f), new Vector3(1f, 1f, 0f) };
            mesh.uv = new Vector2[] { new Vector2(0f, 0f), new Vector2(1f, 0f), new Vector2(0f, 1f), new Vector2(1f, 1f) };
            mesh.triangles = new int[] { 0, 1, 2, 2, 1, 3 };
            return mesh;
        }

        public static void VerticesAndTrianglesRoundTrip()
        {
            Mesh mesh = MakeQuad();
            Assert.Equal(4, mesh.vertexCount, "vertex count");
            Assert.Equal(new Vector3(1f, 1f, 0f), mesh.vertices[3], "last vertex");
            int[] triangles = mesh.triangles;
            Assert.Equal(6, triangles.Length, "index count");
            Assert.Equal(3, triangles[5], "last index");
            Assert.Equal(0, mesh.normals.Length, "an absent channel reads as an empty array");
            mesh.RecalculateNormals();
            Assert.Near(new Vector3(0f, 0f, 1f), mesh.normals[2], 1e-6f, "normal from the winding");
            mesh.subMeshCount = 2;
            mesh.SetTriangles(new int[] { 0, 1, 3 }, 1);
            Assert.Equal(3, mesh.GetTriangles(1)[2], "second sub-mesh");
            Assert.Equal(9, mesh.triangles.Length, "all sub-meshes");
            Object.DestroyImmediate(mesh);
        }

        public static void Uv2AliasIsUv2()
        {
            Mesh mesh = MakeQuad();
            mesh.uv2Alias = new Vector2[] { new Vector2(0.5f, 0f), new Vector2(1f, 0f), new Vector2(0f, 1f), new Vector2(1f, 1f) };
            Assert.Equal(new Vector2(0.5f, 0f), mesh.uv2[0], "written through the alias");
            mesh.uv2 = new Vector2[] { new Vector2(0.25f, 0f), new Vector2(1f, 0f), new Vector2(0f, 1f), new Vector2(1f, 1f) };
            Assert.Equal(new Vector2(0.25f, 0f), mesh.uv2Alias[0], "read through the alias");
            Object.DestroyImmediate(mesh);
        }

        public static void BoundsTopologyAndStripsReachTheMesh()
        {
            Mesh mesh = MakeQuad();
            Assert.Equal(new Vector3(0.5f, 0.5f, 0f), mesh.bounds.center, "bounds from the vertices");
            mesh.bounds = new Bounds(Vector3.one, Vector3.one);
            Assert.Equal(new Vector3(0.5f, 0.5f, 0.5f), mesh.bounds.extents, "bounds set");
            int[] strip = mesh.GetTriangleStrip(0);
            Assert.Equal(4, strip.Length, "two triangles in one strip");
            mesh.SetTriangleStrip(strip, 0);
            Assert.Equal(6, mesh.GetTriangles(0).Length, "the strip stored as its triangles");
            mesh.SetIndices(new int[] { 0, 1, 1, 3 }, MeshTopology.Lines, 0);
            Assert.Equal(MeshTopology.Lines, mesh.GetTopology(0), "lines");
            Assert.Equal(4, mesh.GetIndices(0).Length, "line indices as they are");
            Object.DestroyImmediate(mesh);
        }

        public static void MeshFilterMeshCopiesOnce()
        {
            Mesh shared = MakeQuad();
            GameObject owner = new GameObject("Filtered");
            MeshFilter filter = (MeshFilter)owner.AddComponent(typeof(MeshFilter));
            Assert.True(filter != null, "a mesh filter is added");
            filter.mesh = shared;
            Mesh own = filter.mesh;
            Assert.True(own != shared, "the first read copies the shared mesh");
            Assert.Equal(4, own.vertexCount, "the copy holds the shared geometry");
            Assert.True(filter.mesh == own, "later reads give the same copy");
            own.vertices = new Vector3[] { Vector3.zero, Vector3.one, Vector3.up, Vector3.right };
            Assert.Equal(new Vector3(1f, 1f, 0f), shared.vertices[3], "the shared mesh is untouched");
            Object.DestroyImmediate(owner);
            Object.DestroyImmediate(own);
            Object.DestroyImmediate(shared);
        }

        public static void ANonReadableMeshGivesEmptyArraysAndTheRefusal()
        {
            Mesh mesh = MakeQuad();
            mesh.name = "Locked";
            EngineHost.SetMeshReadable(mesh, false);
            Vector3[] vertices = null;
            int[] triangles = null;
            string printed = EngineHost.CaptureConsole(() =>
            {
                vertices = mesh.vertices;
                triangles = mesh.triangles;
            });
            Assert.True(!mesh.isReadable, "not readable");
            Assert.Equal(0, vertices.Length, "no vertices");
            Assert.Equal(0, triangles.Length, "no triangles");
            Assert.True(printed.Contains("Not allowed to access vertices on mesh 'Locked'"), printed);
            Assert.True(printed.Contains("Not allowed to access triangles on mesh 'Locked'"), printed);
            Assert.Equal(4, mesh.vertexCount, "the count is still known");
            Object.DestroyImmediate(mesh);
        }

        public static void ClearKeepsTheVertexLayoutUnlessAskedNotTo()
        {
            Mesh mesh = MakeQuad();
            mesh.Clear();
            Assert.Equal(0, mesh.vertexCount, "no vertices");
            Assert.Equal(0, mesh.triangles.Length, "no triangles");
            mesh.vertices = new Vector3[3];
            Assert.Equal(3, mesh.uv.Length, "the uv channel stayed");
            mesh.Clear(false);
            mesh.vertices = new Vector3[3];
            Assert.Equal(0, mesh.uv.Length, "the layout went");
            Object.DestroyImmediate(mesh);
        }
    }
}
