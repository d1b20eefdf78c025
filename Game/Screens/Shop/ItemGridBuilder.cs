using System.Collections.Generic;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The settings of a grid of item cells: at most `count` cells of `cellSize`, row by row.
    public class ItemGridBase : MonoBehaviour
    {
        public GameObject cellPrefab;
        public Component background;
        public int count = 8;
        public int rows = 4;
        public int columns = 4;
        public int cellSize = 128;
        public int margin = 10;
    }

    // Builds the shop's cells of one source, their index being their place in the grid.
    public class ItemGridBuilder : ItemGridBase
    {
        public int source;
        // The cells built, refreshed from this one update (a page's cells would otherwise be as
        // many engine updates a frame). A disabled cell still takes its clicks. An array: the idle
        // loop reads it without the list's indexer call for each cell.
        ItemShopCell[] mCells = new ItemShopCell[0];
        // Built already (by the screen as it opens): the start builds no second set.
        bool mBuilt;

        public bool Built { get { return mBuilt; } }

        void Update()
        {
            // A destroyed cell leaves its place; the plain reference test keeps the idle loop cheap.
            ItemShopCell[] cells = mCells;
            for (int i = 0; i < cells.Length; ++i)
            {
                ItemShopCell cell = cells[i];
                if ((object)cell != null && cell)
                    cell.Refresh();
            }
        }

        void Start()
        {
            if (!mBuilt)
                Rebuild();
            UiGrid grid = GetComponent<UiGrid>();
            if (grid != null)
                grid.repositionNow = true;
        }

        public void Rebuild()
        {
            mBuilt = true;
            Transform t = transform;
            for (int i = t.childCount - 1; i >= 0; --i)
                Destroy(t.GetChild(i).gameObject);
            mCells = new ItemShopCell[0];
            if (cellPrefab == null)
                return;
            var built = new List<ItemShopCell>();
            // The cells made before a failure stay listed, as they are made.
            try
            {
                BuildCells(t, built);
            }
            finally
            {
                mCells = built.ToArray();
            }
        }

        void BuildCells(Transform t, List<ItemShopCell> built)
        {
            ItemGridLayout.Build(rows, columns, count, cellSize, margin, (x, y) =>
            {
                var made = (GameObject)Instantiate(cellPrefab);
                // Parented before it is activated: a widget woken outside the page would make a
                // panel of its own.
                Transform m = made.transform;
                m.parent = t;
                WidgetTools.SetActiveState(made, true);
                m.localPosition = ItemGridLayout.CellPosition(x, y, cellSize, margin);
                m.localRotation = Quaternion.identity;
                m.localScale = Vector3.one;
                ItemShopCell cell = made.GetComponent<ItemShopCell>();
                if (cell != null)
                {
                    cell.source = source;
                    cell.index = (y * columns + x) & 0xff;
                    // Its start does not run while disabled: bound here.
                    cell.enabled = false;
                    cell.Bind();
                    built.Add(cell);
                }
            }, background == null ? null : background.transform);
        }
    }
}
