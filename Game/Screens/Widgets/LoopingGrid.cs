using System;
using System.Collections.Generic;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // Lays its children out in cells like the kit's grid and, while a DragPanel scrolls them, moves
    // the item that has left one end of the view to the other end (one a frame), so that a short
    // strip scrolls for ever.
    public class LoopingGrid : MonoBehaviour
    {
        public UiPanel clipPanel;
        public DragPanel dragPanel;
        [NonSerialized] public List<DragPanelContents> items = new List<DragPanelContents>();
        // Extra distance beyond the view before an item wraps.
        public float margin;
        // 0 horizontal (a row), 1 vertical (a column).
        public int arrangement;
        // Items a line; 0 one line.
        public int maxPerLine;
        public float cellWidth = 200f;
        public float cellHeight = 200f;
        public bool repositionNow;
        public bool sorted;
        public bool hideInactive = true;
        public bool reverseX;
        public bool loop;
        public bool loopActive = true;
        [NonSerialized] public Vector4 contentRect;

        public int Count { get { return items.Count; } }

        void Start()
        {
            Collect();
            Reposition();
        }

        public void Collect()
        {
            items = new List<DragPanelContents>(GetComponentsInChildren<DragPanelContents>());
            if (items.Count < 2)
                loopActive = false;
        }

        public void Reposition()
        {
            float s = reverseX ? -1f : 1f;
            Transform t = transform;
            var list = new List<Transform>();
            for (int i = 0; i < t.childCount; ++i)
                list.Add(t.GetChild(i));
            if (sorted)
                list.Sort((p, q) => string.Compare(p.name, q.name, StringComparison.CurrentCulture));
            int x = 0, y = 0;
            foreach (Transform child in list)
            {
                if (hideInactive && !child.gameObject.activeSelf)
                    continue;
                child.localPosition = arrangement == 0
                    ? new Vector3(cellWidth * x * s, -cellHeight * y, 0f)
                    : new Vector3(cellWidth * y * s, -cellHeight * x, 0f);
                if (++x >= maxPerLine && maxPerLine > 0)
                {
                    x = 0;
                    ++y;
                }
            }
            UiDraggablePanel kitPanel = WidgetTools.FindInParents<UiDraggablePanel>(gameObject);
            if (kitPanel != null)
                kitPanel.UpdateScrollbars(true);
            if (clipPanel == null || dragPanel == null)
                return;
            dragPanel.UpdateScrollBars(true);
            Bounds b = dragPanel.Bounds;
            int n = items.Count;
            Vector4 clip = clipPanel.clipRange;
            if (arrangement == 0)
            {
                contentRect = new Vector4(b.center.x, b.center.y, cellWidth * n, cellHeight);
                if (clip.z + 10f >= cellWidth * n)
                    loopActive = false;
            }
            else
            {
                contentRect = new Vector4(b.center.x, b.center.y, cellWidth, cellHeight * n);
                if (clip.w + 10f >= cellHeight * n)
                    loopActive = false;
            }
        }

        void Update()
        {
            if (repositionNow)
            {
                repositionNow = false;
                Collect();
                Reposition();
            }
            if (loop && loopActive)
                while (!WrapStep(arrangement == 0)) { }
        }

        // Moves at most one item from one end to the other.
        public bool WrapStep(bool horizontal)
        {
            if (clipPanel == null || items.Count == 0)
                return true;
            Transform self = transform;
            Vector4 clip = clipPanel.clipRange;
            Vector3 centre = self.InverseTransformPoint(clipPanel.cachedTransform.TransformPoint(new Vector3(clip.x, clip.y, 0f)));
            float cell = horizontal ? cellWidth : cellHeight;
            float half = (horizontal ? clip.z : clip.w) * 0.5f;
            float viewLow = (horizontal ? centre.x : centre.y) - half;
            float viewHigh = (horizontal ? centre.x : centre.y) + half;
            Transform first = null, last = null;
            float low = 0f, high = 0f;
            foreach (DragPanelContents item in items)
            {
                if (item == null)
                    continue;
                Transform it = item.transform;
                float at = Along(self, it, horizontal);
                if (first == null || at < low)
                {
                    first = it;
                    low = at;
                }
                if (last == null || at > high)
                {
                    last = it;
                    high = at;
                }
            }
            if (first == null || first == last)
                return true;
            if (viewLow - margin < low - cell * 0.5f)
                Place(self, last, horizontal, low - cell);
            else if (high + cell * 0.5f < viewHigh + margin)
                Place(self, first, horizontal, high + cell);
            return true;
        }

        static float Along(Transform self, Transform item, bool horizontal)
        {
            Vector3 p = self.InverseTransformPoint(item.position);
            return horizontal ? p.x : p.y;
        }

        static void Place(Transform self, Transform item, bool horizontal, float at)
        {
            Vector3 p = self.InverseTransformPoint(item.position);
            if (horizontal)
                p.x = at;
            else
                p.y = at;
            item.position = self.TransformPoint(p);
        }
    }
}
