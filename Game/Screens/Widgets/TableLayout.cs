using System;
using System.Collections.Generic;
using System.Globalization;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // Lays its children out in a table whose column widths and row heights follow the children's
    // widget bounds; screens raise repositionNow after adding or removing children.
    public class TableLayout : MonoBehaviour
    {
        public delegate void OnReposition();

        [NonSerialized] public OnReposition onReposition;
        [NonSerialized] public UiPanel panel;
        [NonSerialized] public DragPanel dragPanel;
        [NonSerialized] public List<Transform> children = new List<Transform>();
        // Cells per row; 0 or less: one row of every child.
        public int columns;
        public TableDirection direction = TableDirection.Down;
        public Vector2 padding = Vector2.zero;
        public bool sorted;
        public bool hideInactive = true;
        public bool repositionNow;
        public bool keepWithinPanel;
        public TableSortMode sortMode = TableSortMode.ByName;
        [NonSerialized] public bool started;

        public static int SortByName(Transform a, Transform b)
        {
            return string.Compare(a.name, b.name, StringComparison.CurrentCulture);
        }

        // Numbers by value, then the names that are no number by ordinal name; a consistent order,
        // so that the list sort cannot fail on it.
        public static int SortByNumber(Transform a, Transform b)
        {
            return CompareNumberNames(a.name, b.name);
        }

        public static int CompareNumberNames(string a, string b)
        {
            int x, y;
            bool ax = int.TryParse(a, NumberStyles.Integer, CultureInfo.InvariantCulture, out x);
            bool by = int.TryParse(b, NumberStyles.Integer, CultureInfo.InvariantCulture, out y);
            if (ax && by)
                return x.CompareTo(y);
            if (ax != by)
                return ax ? -1 : 1;
            return string.CompareOrdinal(a, b);
        }

        public List<Transform> GetChildren()
        {
            if (children.Count != 0)
                return children;
            Transform t = transform;
            for (int i = 0; i < t.childCount; ++i)
            {
                Transform child = t.GetChild(i);
                if (!child)
                    continue;
                if (hideInactive && !child.gameObject.activeSelf)
                    continue;
                children.Add(child);
            }
            if (sorted)
            {
                if (sortMode == TableSortMode.ByName)
                    children.Sort(SortByName);
                else if (sortMode == TableSortMode.ByNumber)
                    children.Sort(SortByNumber);
            }
            return children;
        }

        public void RepositionVariableSize(List<Transform> list)
        {
            int n = list.Count, c = columns;
            int rows = c > 0 ? n / c + 1 : 1;
            int cols = c > 0 ? c : n;
            var cells = new Bounds[rows, cols];
            var colBounds = new Bounds[cols];
            var rowBounds = new Bounds[rows];
            int x = 0, y = 0;
            foreach (Transform child in list)
            {
                Bounds b = WidgetTools.CalculateRelativeWidgetBounds(child, child);
                Vector3 s = child.localScale;
                b.min = Vector3.Scale(b.min, s);
                b.max = Vector3.Scale(b.max, s);
                cells[y, x] = b;
                colBounds[x].Encapsulate(b);
                rowBounds[y].Encapsulate(b);
                if (++x >= c && c > 0)
                {
                    x = 0;
                    ++y;
                }
            }
            x = y = 0;
            float xOffset = 0f, yOffset = 0f;
            foreach (Transform child in list)
            {
                Bounds b = cells[y, x];
                Bounds col = colBounds[x];
                Bounds row = rowBounds[y];
                Vector3 p = child.localPosition;
                p.x = xOffset + b.extents.x - b.center.x + (b.min.x - col.min.x) + padding.x;
                if (direction == TableDirection.Down)
                    p.y = -yOffset - b.extents.y - b.center.y;
                else
                    p.y = yOffset + b.extents.y - b.center.y;
                p.y += ((b.max.y - b.min.y) - row.max.y + row.min.y) * 0.5f - padding.y;
                xOffset += (col.max.x - col.min.x) + 2f * padding.x;
                child.localPosition = p;
                if (++x >= c && c > 0)
                {
                    x = 0;
                    ++y;
                    xOffset = 0f;
                    yOffset += row.size.y + 2f * padding.y;
                }
            }
        }

        public void Reposition()
        {
            if (!started)
            {
                repositionNow = true;
                return;
            }
            RepositionUnchecked();
            if (dragPanel != null)
                dragPanel.RestrictWithinBounds(true);
        }

        public void RepositionUnchecked()
        {
            children.Clear();
            List<Transform> list = GetChildren();
            if (list.Count > 0)
                RepositionVariableSize(list);
            if (panel != null && dragPanel == null)
                panel.ConstrainTargetToBounds(transform);
            if (dragPanel != null)
                dragPanel.UpdateScrollBars(true);
        }

        void Start()
        {
            started = true;
            if (keepWithinPanel)
            {
                panel = WidgetTools.FindInParents<UiPanel>(gameObject);
                dragPanel = WidgetTools.FindInParents<DragPanel>(gameObject);
            }
            Reposition();
        }

        void LateUpdate()
        {
            if (!repositionNow)
                return;
            repositionNow = false;
            Reposition();
            if (onReposition != null)
                onReposition();
        }
    }
}
