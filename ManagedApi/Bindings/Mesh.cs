// Geometry for scripts: vertex channels and triangle lists copied to and from the engine's mesh.
// A mesh that is not readable refuses with a logged error and gives empty arrays. The internal
// calls of the members below whose engine side is not written yet are declared without
// parameters and result; the native table answers each with a zero value.
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace TarneEngine
{
    // How a sub-mesh's indices make primitives.
    public enum MeshTopology
    {
        Triangles = 0,
        Quads = 2,
        Lines = 3,
        LineStrip = 4,
        Points = 5,
    }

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
        // Another name of uv2, through the same calls.
        public Vector2[] uv2Alias { get { return uv2; } set { uv2 = value; } }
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

        public extern Color[] colors { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }

        public Bounds bounds
        {
            get { Bounds value; INTERNAL_get_bounds(out value); return value; }
            set { INTERNAL_set_bounds(ref value); }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_get_bounds(out Bounds value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_set_bounds(ref Bounds value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern int[] GetIndices(int submesh);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void SetIndices(int[] indices, MeshTopology topology, int submesh);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern MeshTopology GetTopology(int submesh);

        // One strip of the sub-mesh's triangles (empty when they make none); a strip assigned is
        // stored as its triangles.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern int[] GetTriangleStrip(int submesh);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void SetTriangleStrip(int[] triangles, int submesh);

        public extern BoneWeight[] boneWeights { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public extern Matrix4x4[] bindposes { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }

        // The sources' vertices and triangles into this mesh, each source placed by its transform.
        public void CombineMeshes(MeshCombineEntry[] combine)
        {
            CombineMeshes(combine, true, true);
        }

        public void CombineMeshes(MeshCombineEntry[] combine, bool mergeSubMeshes)
        {
            CombineMeshes(combine, mergeSubMeshes, true);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void CombineMeshes(MeshCombineEntry[] combine, bool mergeSubMeshes, bool useMatrices);
    }

    // One source of Mesh.CombineMeshes: a mesh, the sub-mesh whose triangles it gives and its
    // transform. The engine reads the three fields as they lie (72 bytes).
    [StructLayout(LayoutKind.Sequential)]
    public struct MeshCombineEntry
    {
        private int m_MeshInstanceID;
        private int m_SubMeshIndex;
        private Matrix4x4 m_Transform;

        public Mesh mesh { set { m_MeshInstanceID = value != null ? value.GetInstanceID() : 0; } }
        public int subMeshIndex { get { return m_SubMeshIndex; } set { m_SubMeshIndex = value; } }
        public Matrix4x4 transform { get { return m_Transform; } set { m_Transform = value; } }
    }
}
