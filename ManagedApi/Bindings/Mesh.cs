// Geometry for scripts: vertex channels and triangle lists copied to and from the engine's mesh.
// A mesh that is not readable refuses with a logged error and gives empty arrays. The internal
// calls of the members below whose engine side is not written yet are declared without
// parameters and result; the native table answers each with a zero value.
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public sealed partial class Mesh : Object
    {
        public Mesh()
        {
            Internal_Create(this);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void Internal_Create([Writable] Mesh mono);

        // Keeps the channel set (with no vertices) for the next vertices assigned.
        public void Clear()
        {
            Clear(true);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void Clear(bool keepVertexLayout);

        public extern bool isReadable { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        internal extern bool canAccess { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public extern Vector3[] vertices { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public extern Vector3[] normals { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public extern Vector4[] tangents { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public extern Vector2[] uv { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public extern Vector2[] uv2 { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public extern Color32[] colors32 { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void RecalculateBounds();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void RecalculateNormals();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void Optimize();

        // All sub-meshes' triangles; assigning makes one sub-mesh of them.
        public extern int[] triangles { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern int[] GetTriangles(int submesh);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void SetTriangles(int[] triangles, int submesh);

        public extern int vertexCount { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public extern int subMeshCount { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void MarkDynamic();

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_get_bounds();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_set_bounds();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_colors();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_colors();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void GetIndices();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void SetIndices();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void GetTopology();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void SetTriangleStrip();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void GetTriangleStrip();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void CombineMeshes();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_boneWeights();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_boneWeights();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_bindposes();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_bindposes();
    }
}
