using System.Collections.Generic;
using TarneEngine;

namespace TarneKits.Widgets
{
    // One run of a panel's widgets sharing a material: a child object with a dynamic mesh. The
    // arrays are kept while the quad count holds, and the triangles are set only when it changes.
    public class UiDrawCall : MonoBehaviour
    {
        public const int MaxQuads = 16383;

        Mesh mMesh;
        Renderer mRenderer;
        Material mSource;
        Material mInstance;
        Vector3[] mVertices = new Vector3[0];
        Vector2[] mUvs = new Vector2[0];
        Color32[] mColors = new Color32[0];
        int mQuads = -1;
        // The widgets whose quads this call holds, in order, as of the last upload (0..memberCount).
        internal UiWidget[] members = new UiWidget[0];
        internal int memberCount;
        // On the first call of a run: how many calls the run takes.
        internal int runCalls;

        public Material baseMaterial { get { return mSource; } }
        public Material material { get { return mInstance; } }
        public Mesh mesh { get { return mMesh; } }
        public int quadCount { get { return mQuads < 0 ? 0 : mQuads; } }

        internal static UiDrawCall Create(UiPanel panel, Material source)
        {
            GameObject go = WidgetTools.AddChild(panel.gameObject, "_UiDrawCall [" + (source != null ? source.name : "") + "]");
            go.AddComponent(typeof(MeshFilter));
            go.AddComponent("MeshRenderer");
            UiDrawCall call = go.AddComponent<UiDrawCall>();
            call.mRenderer = go.renderer;
            call.mMesh = new Mesh();
            call.mMesh.name = go.name;
            call.mMesh.MarkDynamic();
            go.GetComponent<MeshFilter>().mesh = call.mMesh;
            call.SetMaterial(source);
            return call;
        }

        internal void SetMaterial(Material source)
        {
            if (mSource == source && mInstance != null)
                return;
            mSource = source;
            if (mInstance != null)
                Destroy(mInstance);
            mInstance = source != null ? new Material(source) : null;
            if (mRenderer != null)
                mRenderer.material = mInstance;
        }

        // The members become source[first..first + count).
        internal void SetMembers(UiWidget[] source, int first, int count)
        {
            if (members.Length < count)
                members = new UiWidget[count];
            System.Array.Copy(source, first, members, 0, count);
            // No stale references past the end.
            System.Array.Clear(members, count, members.Length - count);
            memberCount = count;
        }

        internal void SetRenderQueue(int queue)
        {
            if (mInstance != null)
                mInstance.renderQueue = queue;
        }

        // Writes vertices start..start + count of the run into the mesh: one upload.
        internal void Upload(QuadBuffer run, int start, int count)
        {
            Reserve(count);
            System.Array.Copy(run.vertices, start, mVertices, 0, count);
            System.Array.Copy(run.uvs, start, mUvs, 0, count);
            System.Array.Copy(run.colors, start, mColors, 0, count);
            Upload();
        }

        // The arrays the next upload sends, count long: the panel fills them in place. They keep
        // their contents while the count holds.
        internal Vector3[] vertices { get { return mVertices; } }
        internal Vector2[] uvs { get { return mUvs; } }
        internal Color32[] colors { get { return mColors; } }

        internal void Reserve(int count)
        {
            if (mVertices.Length == count)
                return;
            mVertices = new Vector3[count];
            mUvs = new Vector2[count];
            mColors = new Color32[count];
        }

        // Sends the arrays as they are: one upload.
        internal void Upload()
        {
            int quads = mVertices.Length / 4;
            bool resized = quads != mQuads;
            if (resized)
                mMesh.Clear();
            mMesh.vertices = mVertices;
            mMesh.uv = mUvs;
            mMesh.colors32 = mColors;
            if (resized)
            {
                mQuads = quads;
                mMesh.triangles = QuadTriangles(quads);
            }
            mMesh.RecalculateBounds();
        }

        internal static int[] QuadTriangles(int quads)
        {
            var triangles = new int[quads * 6];
            for (int q = 0, t = 0; q < quads; ++q)
            {
                int v = q * 4;
                triangles[t++] = v;
                triangles[t++] = v + 1;
                triangles[t++] = v + 2;
                triangles[t++] = v + 2;
                triangles[t++] = v + 3;
                triangles[t++] = v;
            }
            return triangles;
        }

        void OnDestroy()
        {
            if (mMesh != null)
                Destroy(mMesh);
            if (mInstance != null)
                Destroy(mInstance);
        }
    }
}
