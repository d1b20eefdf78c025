// Internal calls of Mesh whose engine side is not written yet. Each is declared without
// parameters and result until its class is written; the native table answers every one
// with a zero value (after the receiver check for instance calls).
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public partial class Mesh : Object
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_Create();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void Clear();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_isReadable();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_canAccess();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_vertices();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_vertices();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_normals();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_normals();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_tangents();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_tangents();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_uv();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_uv();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_uv2();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_uv2();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_get_bounds();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_set_bounds();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_colors();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_colors();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_colors32();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_colors32();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void RecalculateBounds();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void RecalculateNormals();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void Optimize();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_triangles();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_triangles();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void GetTriangles();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void SetTriangles();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void GetIndices();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void SetIndices();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void GetTopology();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_vertexCount();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_subMeshCount();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_subMeshCount();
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
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void MarkDynamic();
    }
}
