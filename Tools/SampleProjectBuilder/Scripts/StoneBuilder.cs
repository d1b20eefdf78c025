using TarneEngine;

namespace SampleScripts
{
    // Builds a stone block through the Mesh API when it starts: four corners for each of the six
    // faces, the top and bottom in one sub-mesh and the sides in another.
    public class StoneBuilder : MonoBehaviour
    {
        static readonly Vector3[] s_Normals =
        {
            Vector3.up, Vector3.down, Vector3.right, Vector3.left, Vector3.forward, Vector3.back,
        };

        // Held while the builder lives, so that unloading the unused assets keeps it.
        Mesh m_Stone;

        void Start()
        {
            Vector3[] vertices = new Vector3[24];
            Vector3[] normals = new Vector3[24];
            int[] caps = new int[12];
            int[] sides = new int[24];
            for (int face = 0; face < 6; face++)
            {
                Vector3 n = s_Normals[face];
                // Two axes across the face whose cross product is its normal.
                Vector3 u = Mathf.Abs(n.y) > 0.5f ? new Vector3(n.y, 0f, 0f) : new Vector3(0f, 1f, 0f);
                Vector3 v = Vector3.Cross(n, u);
                for (int corner = 0; corner < 4; corner++)
                {
                    float a = (corner == 1 || corner == 2) ? 1f : -1f;
                    float b = corner >= 2 ? 1f : -1f;
                    vertices[face * 4 + corner] = (n + u * a + v * b) * 0.25f;
                    normals[face * 4 + corner] = n;
                }
                int[] target = face < 2 ? caps : sides;
                int at = (face < 2 ? face : face - 2) * 6;
                int first = face * 4;
                // Wound so that each triangle faces out along n.
                target[at] = first;
                target[at + 1] = first + 1;
                target[at + 2] = first + 2;
                target[at + 3] = first;
                target[at + 4] = first + 2;
                target[at + 5] = first + 3;
            }

            Mesh stone = m_Stone = new Mesh();
            stone.name = "Stone";
            stone.vertices = vertices;
            stone.normals = normals;
            stone.subMeshCount = 2;
            stone.SetTriangles(caps, 0);
            stone.SetTriangles(sides, 1);
            SampleLog.Line("StoneBuilder: " + m_Stone.vertexCount + " vertices, " + m_Stone.subMeshCount + " sub-meshes");
        }
    }
}
