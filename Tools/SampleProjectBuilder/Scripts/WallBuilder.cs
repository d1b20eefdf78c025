using TarneEngine;

namespace SampleScripts
{
    // Lays eight bricks (copies of one cube) into a wall of four by two when it starts, combined
    // into one mesh of one sub-mesh that its mesh filter shows.
    public class WallBuilder : MonoBehaviour
    {
        public Mesh brick;

        // Held while the builder lives, so that unloading the unused assets keeps it.
        Mesh m_Wall;

        void Start()
        {
            MeshCombineEntry[] bricks = new MeshCombineEntry[8];
            for (int i = 0; i < 8; i++)
            {
                bricks[i].mesh = brick;
                Vector3 place = new Vector3((i % 4) * 1.05f, (i / 4) * 1.05f, 0f);
                bricks[i].transform = Matrix4x4.TRS(place, Quaternion.identity, Vector3.one);
            }
            m_Wall = new Mesh();
            m_Wall.name = "Wall";
            m_Wall.CombineMeshes(bricks);
            MeshFilter filter = (MeshFilter)GetComponent(typeof(MeshFilter));
            if (filter != null)
                filter.mesh = m_Wall;
            SampleLog.Line("WallBuilder: " + m_Wall.vertexCount + " vertices, " + m_Wall.subMeshCount + " sub-mesh" +
                           (m_Wall.subMeshCount == 1 ? "" : "es"));
        }
    }
}
