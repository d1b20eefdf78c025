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

        void Start()
        {
            Rebuild();
            UiGrid grid = GetComponent<UiGrid>();
            if (grid != null)
                grid.repositionNow = true;
        }

        public void Rebuild()
        {
            Transform t = transform;
            for (int i = t.childCount - 1; i >= 0; --i)
                Destroy(t.GetChild(i).gameObject);
            if (cellPrefab == null)
                return;
            ItemGridLayout.Build(rows, columns, count, cellSize, margin, (x, y) =>
            {
                var made = (GameObject)Instantiate(cellPrefab);
                WidgetTools.SetActiveState(made, true);
                Transform m = made.transform;
                m.parent = t;
                m.localPosition = ItemGridLayout.CellPosition(x, y, cellSize, margin);
                m.localRotation = Quaternion.identity;
                m.localScale = Vector3.one;
                ItemShopCell cell = made.GetComponent<ItemShopCell>();
                if (cell != null)
                {
                    cell.source = source;
                    cell.index = (y * columns + x) & 0xff;
                }
            }, background == null ? null : background.transform);
        }
    }
}
