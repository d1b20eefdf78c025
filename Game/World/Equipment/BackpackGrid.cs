using System.Collections.Generic;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The backpack's slot widgets, laid out row by row from the top left, and the entries they
    // show: `items` holds `capacity` entries once read, null ones being free slots.
    public class BackpackGrid : MonoBehaviour
    {
        public GameObject template;
        public UiWidget background;
        public List<SlotEntry> items = new List<SlotEntry>();
        public int capacity = 8;
        public int rows = 4;
        public int columns = 4;
        public int spacing = 128;
        public int margin = 10;

        public List<SlotEntry> Items()
        {
            while (items.Count < capacity)
                items.Add(null);
            return items;
        }

        public SlotEntry GetItem(int i)
        {
            return i >= 0 && i < items.Count ? items[i] : null;
        }

        // An index outside the capacity takes nothing: n comes back.
        public SlotEntry Replace(int i, SlotEntry n)
        {
            if (i < 0 || i >= capacity)
                return n;
            Items();
            SlotEntry previous = items[i];
            items[i] = n;
            return previous;
        }

        public void Clear()
        {
            Items();
            items.Clear();
        }

        void Start()
        {
            if (template == null)
                return;
            int n = 0;
            ItemGridLayout.Build(rows, columns, capacity, spacing, margin, (x, y) =>
            {
                var made = (GameObject)Instantiate(template);
                // Parented before it is activated: a widget woken outside the screen would make a
                // panel of its own.
                Transform t = made.transform;
                t.parent = transform;
                made.SetActive(true);
                t.localPosition = ItemGridLayout.CellPosition(x, y, spacing, margin);
                t.localRotation = Quaternion.identity;
                t.localScale = Vector3.one;
                BackpackSlot slot = made.GetComponent<BackpackSlot>();
                if (slot != null)
                {
                    slot.grid = this;
                    slot.index = n;
                }
                ++n;
            }, background == null ? null : background.transform);
        }
    }

    // The item grids' layout: cells row by row from the top left, `count` at most, and the size
    // of the box from the origin to the far corner of the last cell.
    public static class ItemGridLayout
    {
        public delegate void PlaceCell(int column, int row);

        public static Vector3 CellPosition(int column, int row, int cellSize, int margin)
        {
            return new Vector3(margin + (column + 0.5f) * cellSize, -margin - (row + 0.5f) * cellSize, 0f);
        }

        // The bounds' size the cells up to `count` span: 4 x 4 cells of 128 with count 8 and margin
        // 10 span (532, 276, 0).
        public static Vector3 BoundsSize(int rows, int columns, int count, int cellSize, int margin)
        {
            return Build(rows, columns, count, cellSize, margin, null, null);
        }

        // Calls `place` per cell; scales `background` (when given) to the bounds; returns their size.
        public static Vector3 Build(int rows, int columns, int count, int cellSize, int margin, PlaceCell place, Transform background)
        {
            float maxX = 0f, minY = 0f;
            int n = 0;
            for (int y = 0; y < rows && n < count; ++y)
                for (int x = 0; x < columns && n < count; ++x)
                {
                    if (place != null)
                        place(x, y);
                    maxX = System.Math.Max(maxX, 2f * margin + (x + 1) * cellSize);
                    minY = System.Math.Min(minY, -2f * margin - (y + 1) * cellSize);
                    ++n;
                }
            var size = new Vector3(maxX, -minY, 0f);
            if (background != null)
                background.localScale = size;
            return size;
        }
    }
}
