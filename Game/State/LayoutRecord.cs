using System.IO;
using TarneEngine;
using TarneKits;

namespace TarneGame
{
    // A two-dimensional arrangement on the layout canvas: cells that each place a group of items,
    // the items referring to entries of four layers, and the material slots it uses. Positions are
    // mapped onto the canvas with y mirrored about its centre line.
    public class LayoutRecord : ArchiveRecord
    {
        const int kItemRect = 0;
        const int kItemPoint = 1;

        public LayoutCellSet cells;
        public LayoutGroupSet groups;
        // [0] rectangles, [1] points, [2] names, [3] values.
        public LayoutLayer[] layers;
        // May be null.
        public short[] materialIndices;

        // Any part that fails raises, so a record is read whole or refused whole: a part read
        // from the wrong place would misplace everything after it.
        public bool ReadFrom(BinaryReader reader)
        {
            materialIndices = (short[])RecordTableStore.ReadArray(reader, 0, 2);
            if (layers == null)
            {
                layers = new LayoutLayer[] { new LayoutRectLayer(), new LayoutPointLayer(), new LayoutNameLayer(), new LayoutValueLayer() };
                foreach (LayoutLayer layer in layers)
                    layer.Read(reader);
            }
            if (groups == null)
            {
                groups = new LayoutGroupSet();
                groups.ReadFrom(reader);
            }
            if (cells == null)
            {
                cells = new LayoutCellSet();
                cells.ReadFrom(reader);
            }
            return true;
        }

        public void Release()
        {
            cells.Clear();
            groups.Clear();
            foreach (LayoutLayer layer in layers)
                layer.Clear();
            materialIndices = null;
        }

        public short[] MaterialIndices
        {
            get { return materialIndices; }
        }

        LayoutRectLayer Rects
        {
            get { return (LayoutRectLayer)layers[0]; }
        }

        LayoutPointLayer Points
        {
            get { return (LayoutPointLayer)layers[1]; }
        }

        // A cell number wraps by the cell count, with the sign of k.
        int Cell(int set, int k)
        {
            return k % cells.Count(set);
        }

        int Group(int set, int k)
        {
            return cells.GroupOf(set, Cell(set, k));
        }

        int Entry(int set, int k, int m)
        {
            return groups.ItemIndex(Group(set, k), m);
        }

        int Kind(int set, int k, int m)
        {
            return groups.ItemKind(Group(set, k), m);
        }

        public int CellCount(int set)
        {
            return cells.Count(set);
        }

        public int CellLow(int set, int k)
        {
            return cells.LowOf(set, Cell(set, k));
        }

        public Vector2 CellPosition(int set, int k)
        {
            Vector2 p = cells.PointOf(set, Cell(set, k));
            return new Vector2(p.x + UiStatics.CanvasWidth * 0.5f, UiStatics.CanvasHeight * 0.5f - p.y);
        }

        public Vector2 GroupPoint(int set, int k)
        {
            return groups.GroupPoint(Group(set, k));
        }

        public int GroupItemCount(int set, int k)
        {
            return groups.ItemCount(Group(set, k));
        }

        public int ItemLow(int set, int k, int m)
        {
            return Kind(set, k, m) == kItemRect ? Rects.CodeLow(Entry(set, k, m)) : 0;
        }

        public int ItemCodeHigh(int set, int k, int m)
        {
            return Kind(set, k, m) == kItemRect ? Rects.CodeHigh(Entry(set, k, m)) : 0;
        }

        public Rect ItemRect(int set, int k, int m)
        {
            return Kind(set, k, m) == kItemRect ? Rects.GetRect(Entry(set, k, m)) : new Rect(0f, 0f, 0f, 0f);
        }

        public Vector2 ItemSize(int set, int k, int m)
        {
            return Kind(set, k, m) == kItemRect ? Rects.GetSize(Entry(set, k, m)) : new Vector2(0f, 0f);
        }

        // The item's canvas position moved by half its size.
        public Vector2 ItemPosition(int set, int k, int m)
        {
            Vector2 corner = PlacedCorner(set, k, m);
            Vector2 size = ItemSize(set, k, m);
            return new Vector2(corner.x + size.x * 0.5f, corner.y + size.y * 0.5f);
        }

        // At the item's canvas position; sized by its rectangle, or by the point of a point entry.
        public Rect ItemPlacedRect(int set, int k, int m)
        {
            Vector2 corner = PlacedCorner(set, k, m);
            int kind = Kind(set, k, m);
            Vector2 size = kind == kItemRect ? Rects.GetSize(Entry(set, k, m))
                : kind == kItemPoint ? Points.GetPosition(Entry(set, k, m)) : new Vector2(0f, 0f);
            return new Rect(corner.x, corner.y, size.x, size.y);
        }

        Vector2 PlacedCorner(int set, int k, int m)
        {
            Vector2 cell = cells.PointOf(set, Cell(set, k));
            Vector2 item = groups.ItemPoint(Group(set, k), m);
            return new Vector2(cell.x + item.x + UiStatics.CanvasWidth * 0.5f, UiStatics.CanvasHeight * 0.5f - (cell.y + item.y));
        }
    }
}
