using System;
using System.Collections.Generic;
using TarneEngine;

namespace TarneKits.Widgets
{
    // Lays its children out in cells of cellWidth x cellHeight from its origin, rightwards and
    // down: along rows (Horizontal) or columns (Vertical) of maxPerLine cells (0: one line).
    // A reposition asked for before the first update waits for it.
    public class UiGrid : MonoBehaviour
    {
        public enum Arrangement { Horizontal, Vertical }

        public delegate void OnReposition();

        public Arrangement arrangement = Arrangement.Horizontal;
        public float cellWidth = 200f;
        public float cellHeight = 200f;
        // Below 0 counts as 0.
        public int maxPerLine;
        // By object name, ordinal.
        public bool sorted;
        // Inactive children take no cell.
        public bool hideInactive = true;
        public bool repositionNow;
        public OnReposition onReposition;

        bool mStarted;
        readonly List<Transform> mChildren = new List<Transform>();

        static readonly Comparison<Transform> sByName = (a, b) => string.CompareOrdinal(a.name, b.name);

        void Start()
        {
            mStarted = true;
            repositionNow = false;
            Reposition();
        }

        void Update()
        {
            if (!repositionNow)
                return;
            repositionNow = false;
            Reposition();
        }

        public void Reposition()
        {
            if (!mStarted)
            {
                repositionNow = true;
                return;
            }
            Transform t = transform;
            mChildren.Clear();
            for (int i = 0; i < t.childCount; ++i)
            {
                Transform child = t.GetChild(i);
                // A panel on the grid's own object keeps its draw calls among the children.
                if (child != null && (!hideInactive || child.gameObject.activeSelf) && child.GetComponent<UiDrawCall>() == null)
                    mChildren.Add(child);
            }
            if (sorted)
                mChildren.Sort(sByName);
            int perLine = Math.Max(0, maxPerLine);
            int x = 0, y = 0;
            foreach (Transform child in mChildren)
            {
                float z = child.localPosition.z;
                child.localPosition = arrangement == Arrangement.Horizontal
                    ? new Vector3(cellWidth * x, -cellHeight * y, z)
                    : new Vector3(cellWidth * y, -cellHeight * x, z);
                if (++x >= perLine && perLine > 0)
                {
                    x = 0;
                    ++y;
                }
            }
            mChildren.Clear();
            UiDraggablePanel drag = WidgetTools.FindInParents<UiDraggablePanel>(gameObject);
            if (drag != null)
                drag.UpdateScrollbars(true);
            if (onReposition != null)
                onReposition();
        }
    }
}
