using TarneEngine;

namespace TarneGame
{
    // One rectangular room of a generated segment on a grid of 5-unit cells: its bounds in the
    // segment's tile frame, its tile codes (built by BuildWalls; null before, which marks a room
    // that found no place) and, once built in the scene, the root of its tiles.
    public class RoomGrid
    {
        public const float CellSize = 5f;
        const float kHalfCell = 2.5f;

        // [width, height]: i along x, j along z.
        public byte[,] cells;
        public GameObject root;
        public readonly int id;
        readonly int mWidth;
        readonly int mHeight;
        public int minX;
        public int maxX;
        public int minZ;
        public int maxZ;

        public RoomGrid(int id, int width, int height)
        {
            this.id = id;
            mWidth = width;
            mHeight = height;
        }

        public int Width { get { return mWidth; } }
        public int Height { get { return mHeight; } }
        public int MinX { get { return minX; } set { minX = value; } }
        public int MaxX { get { return maxX; } set { maxX = value; } }
        public int MinZ { get { return minZ; } set { minZ = value; } }
        public int MaxZ { get { return maxZ; } set { maxZ = value; } }
        public bool IsBuilt { get { return cells != null; } }

        // Out of range throws the array's index error.
        public byte GetCell(int i, int j) { return cells[i, j]; }
        public void SetCell(int i, int j, byte code) { cells[i, j] = code; }

        // The two column ranges together span fewer cells than their widths added, less the margin:
        // a positive margin asks for more shared columns, a negative one counts near rooms too.
        public bool OverlapsX(RoomGrid other, int margin)
        {
            return System.Math.Max(maxX - other.minX, other.maxX - minX) + 1 < mWidth + other.mWidth - margin;
        }

        public bool OverlapsZ(RoomGrid other, int margin)
        {
            return System.Math.Max(maxZ - other.minZ, other.maxZ - minZ) + 1 < mHeight + other.mHeight - margin;
        }

        public bool Overlaps(RoomGrid other)
        {
            return OverlapsX(other, 0) && OverlapsZ(other, 0);
        }

        // Floor inside, walls around, corners last, so a room of one cell ends as the +x+z corner.
        public void BuildWalls()
        {
            cells = new byte[mWidth, mHeight];
            cells[0, 0] = TileCodes.MinusXMinusZ;
            cells[0, mHeight - 1] = TileCodes.MinusXPlusZ;
            cells[mWidth - 1, 0] = TileCodes.PlusXMinusZ;
            cells[mWidth - 1, mHeight - 1] = TileCodes.PlusXPlusZ;
            for (int i = 1; i < mWidth - 1; ++i)
            {
                for (int j = 1; j < mHeight - 1; ++j)
                    cells[i, j] = TileCodes.Floor;
                cells[i, 0] = TileCodes.MinusZ;
                cells[i, mHeight - 1] = TileCodes.PlusZ;
            }
            for (int j = 1; j < mHeight - 1; ++j)
            {
                cells[0, j] = TileCodes.MinusX;
                cells[mWidth - 1, j] = TileCodes.PlusX;
            }
        }

        public void CreateRoot(Transform parent)
        {
            root = new GameObject(GameLiterals.Segments.RoomPrefix + id);
            root.transform.parent = parent;
        }

        public void SetLocalPosition(Vector3 position)
        {
            root.transform.localPosition = position;
        }

        // The local position of a cell's tile: the cell's centre.
        public static Vector3 CellPosition(int i, int j)
        {
            return new Vector3(kHalfCell + CellSize * i, 0f, kHalfCell + CellSize * j);
        }

        public void BuildAll()
        {
            for (int i = 0; i < mWidth; ++i)
                for (int j = 0; j < mHeight; ++j)
                    BuildCell(i, j);
        }

        // A code whose tile prefab failed to load builds nothing.
        public void BuildCell(int i, int j)
        {
            GameObject prefab = TilePrefabs.Instance.GetPrefab(cells[i, j]);
            if (prefab == null || root == null)
                return;
            var tile = (GameObject)Object.Instantiate(prefab);
            tile.name = GameLiterals.Segments.TilePrefix + i + GameLiterals.Segments.TileSeparator + j;
            tile.transform.parent = root.transform;
            tile.transform.localPosition = CellPosition(i, j);
        }
    }
}
