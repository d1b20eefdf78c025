namespace TarneEngine
{
    // Toolbars and selection grids: rows of buttons of which the caller's index is drawn "on"; a
    // press and release over the grid picks the cell nearest the release.
    public static partial class GUI
    {
        // Style-name suffixes of a toolbar's first, middle and last cells beside the style's name;
        // laid-out toolbars use the same.
        internal const string kToolbarFirstSuffix = "left";
        internal const string kToolbarMiddleSuffix = "mid";
        internal const string kToolbarLastSuffix = "right";
        // Nearest-cell searches start from this squared distance.
        const float kFarthestCellDistance = 10000000f;


        public static int Toolbar(Rect position, int selected, string[] texts) { return Toolbar(position, selected, GUIContent.Temp(texts), s_Skin.button); }
        public static int Toolbar(Rect position, int selected, Texture[] images) { return Toolbar(position, selected, GUIContent.Temp(images), s_Skin.button); }
        public static int Toolbar(Rect position, int selected, GUIContent[] contents) { return Toolbar(position, selected, contents, s_Skin.button); }
        public static int Toolbar(Rect position, int selected, string[] texts, GUIStyle style) { return Toolbar(position, selected, GUIContent.Temp(texts), style); }
        public static int Toolbar(Rect position, int selected, Texture[] images, GUIStyle style) { return Toolbar(position, selected, GUIContent.Temp(images), style); }

        public static int Toolbar(Rect position, int selected, GUIContent[] contents, GUIStyle style)
        {
            GUIStyle first, middle, last;
            FindGridStyles(ref style, out first, out middle, out last, kToolbarFirstSuffix, kToolbarMiddleSuffix, kToolbarLastSuffix);
            return DoButtonGrid(position, selected, contents, contents.Length, style, first, middle, last);
        }

        public static int SelectionGrid(Rect position, int selected, string[] texts, int xCount) { return SelectionGrid(position, selected, GUIContent.Temp(texts), xCount, s_Skin.button); }
        public static int SelectionGrid(Rect position, int selected, Texture[] images, int xCount) { return SelectionGrid(position, selected, GUIContent.Temp(images), xCount, s_Skin.button); }
        public static int SelectionGrid(Rect position, int selected, GUIContent[] content, int xCount) { return SelectionGrid(position, selected, content, xCount, s_Skin.button); }
        public static int SelectionGrid(Rect position, int selected, string[] texts, int xCount, GUIStyle style) { return SelectionGrid(position, selected, GUIContent.Temp(texts), xCount, style); }
        public static int SelectionGrid(Rect position, int selected, Texture[] images, int xCount, GUIStyle style) { return SelectionGrid(position, selected, GUIContent.Temp(images), xCount, style); }

        public static int SelectionGrid(Rect position, int selected, GUIContent[] contents, int xCount, GUIStyle style)
        {
            if (style == null)
                style = s_Skin.button;
            return DoButtonGrid(position, selected, contents, xCount, style, style, style, style);
        }

        // The first, middle and last cell styles named after the style; each one missing falls back
        // to the middle one, and the middle one to the style itself.
        internal static void FindGridStyles(ref GUIStyle style, out GUIStyle firstStyle, out GUIStyle midStyle, out GUIStyle lastStyle,
                                            string first, string mid, string last)
        {
            if (style == null)
                style = skin.button;
            string baseName = style.name;
            GUISkin s = skin;
            midStyle = s.FindStyle(baseName + mid) ?? style;
            firstStyle = s.FindStyle(baseName + first) ?? midStyle;
            lastStyle = s.FindStyle(baseName + last) ?? midStyle;
        }

        // Pixels between the cells of one row: neighbouring margins overlap, the larger one counts.
        internal static int TotalHorizontalSpacing(int xCount, GUIStyle style, GUIStyle firstStyle, GUIStyle midStyle, GUIStyle lastStyle)
        {
            if (xCount < 2)
                return 0;
            if (xCount == 2)
                return Mathf.Max(firstStyle.margin.right, lastStyle.margin.left);
            int middleSpacing = Mathf.Max(midStyle.margin.left, midStyle.margin.right);
            return Mathf.Max(firstStyle.margin.right, midStyle.margin.left) + Mathf.Max(midStyle.margin.right, lastStyle.margin.left)
                 + middleSpacing * (xCount - 3);
        }

        internal static int DoButtonGrid(Rect position, int selected, GUIContent[] contents, int xCount,
                                         GUIStyle style, GUIStyle firstStyle, GUIStyle midStyle, GUIStyle lastStyle)
        {
            GUIUtility.CheckOnGUI();
            int count = contents.Length;
            if (count == 0)
                return selected;
            int id = GUIUtility.GetControlID(buttonGridHint, FocusType.Native, position);
            // A column count of 0 raises the runtime's division error here, as integer division does.
            int rows = count / xCount;
            if (count % xCount != 0)
                ++rows;
            float horizontalSpacing = TotalHorizontalSpacing(xCount, style, firstStyle, midStyle, lastStyle);
            float verticalSpacing = Mathf.Max(style.margin.top, style.margin.bottom) * (rows - 1);
            float cellWidth = (position.width - horizontalSpacing) / xCount;
            float cellHeight = (position.height - verticalSpacing) / rows;
            if (style.fixedWidth != 0f)
                cellWidth = style.fixedWidth;
            if (style.fixedHeight != 0f)
                cellHeight = style.fixedHeight;

            Event e = Event.current;
            switch (e.GetTypeForControl(id))
            {
                case EventType.MouseDown:
                    if (position.Contains(e.mousePosition))
                    {
                        Rect[] cells = GridCellRects(position, count, xCount, cellWidth, cellHeight, style, firstStyle, midStyle, lastStyle, false);
                        if (GridCellAt(cells, e.mousePosition, true) != -1)
                        {
                            GUIUtility.hotControl = id;
                            e.Use();
                        }
                    }
                    break;
                case EventType.MouseDrag:
                    if (GUIUtility.hotControl == id)
                        e.Use();
                    break;
                case EventType.MouseUp:
                    if (GUIUtility.hotControl == id)
                    {
                        GUIUtility.hotControl = 0;
                        e.Use();
                        Rect[] cells = GridCellRects(position, count, xCount, cellWidth, cellHeight, style, firstStyle, midStyle, lastStyle, false);
                        changed = true;
                        return GridCellAt(cells, e.mousePosition, true);
                    }
                    break;
                case EventType.Repaint:
                    DrawButtonGrid(position, selected, contents, xCount, cellWidth, cellHeight, style, firstStyle, midStyle, lastStyle, id);
                    break;
            }
            return selected;
        }

        static void DrawButtonGrid(Rect position, int selected, GUIContent[] contents, int xCount, float cellWidth, float cellHeight,
                                   GUIStyle style, GUIStyle firstStyle, GUIStyle midStyle, GUIStyle lastStyle, int id)
        {
            int count = contents.Length;
            GUIStyle selectedStyle = null;
            GUIClip.Push(position, Vector2.zero, Vector2.zero, false);
            Rect local = new Rect(0f, 0f, position.width, position.height);
            Rect[] cells = GridCellRects(local, count, xCount, cellWidth, cellHeight, style, firstStyle, midStyle, lastStyle, false);
            Vector2 mouse = Event.current.mousePosition;
            bool isHot = GUIUtility.hotControl == id;
            bool noneHot = GUIUtility.hotControl == 0;
            int hoverIndex = GridCellAt(cells, mouse, isHot);
            GUIUtility.mouseUsed = GUIUtility.mouseUsed || local.Contains(mouse);
            bool isEnabled = enabled;
            for (int i = 0; i < count; ++i)
            {
                GUIStyle s = count == 1 ? style : i == count - 1 ? lastStyle : i == 0 ? firstStyle : midStyle;
                if (i == selected)
                {
                    selectedStyle = s;
                    continue;
                }
                bool hover = i == hoverIndex && (isEnabled || isHot) && (isHot || noneHot);
                s.Draw(cells[i], contents[i], hover, isHot && isEnabled, false, false);
            }
            if (selected >= 0 && selected < count)
            {
                bool hover = selected == hoverIndex && (isEnabled || isHot) && (isHot || noneHot);
                bool active = isHot || (selected == hoverIndex && noneHot);
                selectedStyle.Draw(cells[selected], contents[selected], hover, active, true, false);
            }
            GUIClip.Pop();
        }

        // Cells in row-major order. Each cell's x is rounded and its width chosen so that its rounded
        // right edge meets where the next cell starts when there is no spacing.
        internal static Rect[] GridCellRects(Rect rect, int count, int xCount, float elemWidth, float elemHeight,
                                             GUIStyle style, GUIStyle firstStyle, GUIStyle midStyle, GUIStyle lastStyle, bool addBorders)
        {
            Rect[] cells = new Rect[count];
            float x = rect.x, y = rect.y;
            int column = 0;
            GUIStyle a = count > 1 ? firstStyle : style;
            int rowSpacing = Mathf.Max(style.margin.top, style.margin.bottom);
            for (int i = 0; i < count; ++i)
            {
                Rect cell = new Rect(x, y, elemWidth, elemHeight);
                if (addBorders)
                    cell = a.margin.Add(cell);
                cell.width = Mathf.Round(cell.x + cell.width) - Mathf.Round(cell.x);
                cell.x = Mathf.Round(cell.x);
                cells[i] = cell;
                GUIStyle b = i == count - 2 ? lastStyle : midStyle;
                x += elemWidth + Mathf.Max(a.margin.right, b.margin.left);
                if (++column >= xCount)
                {
                    column = 0;
                    y += elemHeight + rowSpacing;
                    x = rect.x;
                }
            }
            return cells;
        }

        // The first cell holding the point; else, when asked, the nearest cell (ties to the lower
        // index); else -1.
        internal static int GridCellAt(Rect[] cells, Vector2 point, bool findNearest)
        {
            for (int i = 0; i < cells.Length; ++i)
                if (cells[i].Contains(point))
                    return i;
            if (!findNearest)
                return -1;
            float nearest = kFarthestCellDistance;
            int index = -1;
            for (int i = 0; i < cells.Length; ++i)
            {
                Rect c = cells[i];
                Vector2 q = new Vector2(Mathf.Clamp(point.x, c.xMin, c.xMax), Mathf.Clamp(point.y, c.yMin, c.yMax));
                float d = (point - q).sqrMagnitude;
                if (d < nearest)
                {
                    nearest = d;
                    index = i;
                }
            }
            return index;
        }
    }
}
