using System;
using System.Collections.Generic;

namespace TarneEngine
{
    // Owns the layout trees of automatic layout, one per script behaviour and one per window: the
    // Layout event records into the selected tree, its end places it, and every later event of the
    // frame reads the placed rectangles back in call order.
    public static partial class GUILayoutUtility
    {
        internal sealed class LayoutCache
        {
            internal GUILayoutGroup topLevel = new GUILayoutGroup();
            internal Stack<GUILayoutGroup> groupStack = new Stack<GUILayoutGroup>();
            internal GUILayoutGroup areas = new GUILayoutGroup();

            internal LayoutCache()
            {
                groupStack.Push(topLevel);
            }
        }

        static readonly Dictionary<int, LayoutCache> s_LayoutCaches = new Dictionary<int, LayoutCache>();
        static readonly Dictionary<int, LayoutCache> s_WindowLayoutCaches = new Dictionary<int, LayoutCache>();
        internal static LayoutCache current = new LayoutCache();
        static readonly Rect kPlaceholderRect = new Rect(0f, 0f, 1f, 1f);
        static GUIStyle s_SpacerStyle;

        internal static LayoutCache SelectCache(int instanceID, bool isWindow)
        {
            Dictionary<int, LayoutCache> caches = isWindow ? s_WindowLayoutCaches : s_LayoutCaches;
            LayoutCache cache;
            if (!caches.TryGetValue(instanceID, out cache))
            {
                cache = new LayoutCache();
                caches[instanceID] = cache;
            }
            current.topLevel = cache.topLevel;
            current.groupStack = cache.groupStack;
            current.areas = cache.areas;
            return cache;
        }

        internal static void BeginLayout(int instanceID)
        {
            LayoutCache cache = SelectCache(instanceID, false);
            if (Event.current.type == EventType.Layout)
                StartTree(cache, new GUILayoutGroup());
        }

        internal static void BeginWindowLayout(int windowID, GUIStyle style, GUILayoutOption[] options)
        {
            LayoutCache cache = SelectCache(windowID, true);
            if (Event.current.type == EventType.Layout)
            {
                GUILayoutGroup group = new GUILayoutGroup();
                group.style = style;
                group.windowID = windowID;
                if (options != null)
                    group.ApplyOptions(options);
                StartTree(cache, group);
            }
        }

        static void StartTree(LayoutCache cache, GUILayoutGroup top)
        {
            cache.topLevel = current.topLevel = top;
            cache.groupStack.Clear();
            cache.groupStack.Push(top);
            cache.areas = current.areas = new GUILayoutGroup();
        }

        internal static void DoLayout()
        {
            GUILayoutGroup top = current.topLevel;
            if (top.windowID == -1)
            {
                top.CalcWidth();
                top.SetHorizontal(0f, Mathf.Min(Screen.width, top.maxWidth));
                top.CalcHeight();
                top.SetVertical(0f, Mathf.Min(Screen.height, top.maxHeight));
            }
            else
            {
                // Windows are laid out inside their own size range like areas.
                LayoutArea(top);
            }
            LayoutAreas(current.areas);
        }

        internal static void DoScreenLayout()
        {
            GUILayoutGroup top = current.topLevel;
            top.CalcWidth();
            top.SetHorizontal(0f, Screen.width);
            top.CalcHeight();
            top.SetVertical(0f, Screen.height);
            LayoutAreas(current.areas);
        }

        static void LayoutAreas(GUILayoutGroup container)
        {
            foreach (GUILayoutEntry child in container.entries)
                LayoutArea((GUILayoutGroup)child);
            container.ResetCursor();
        }

        internal static void LayoutArea(GUILayoutGroup g)
        {
            // The bounds are what the area asked for, taken before measuring.
            float minW = g.minWidth;
            float maxW = g.maxWidth;
            g.CalcWidth();
            g.SetHorizontal(g.rect.x, Mathf.Clamp(g.maxWidth, minW, maxW));
            float minH = g.minHeight;
            float maxH = g.maxHeight;
            g.CalcHeight();
            g.SetVertical(g.rect.y, Mathf.Clamp(g.maxHeight, minH, maxH));
        }

        internal static GUILayoutGroup CreateGroup(Type layoutType)
        {
            if (!typeof(GUILayoutGroup).IsAssignableFrom(layoutType))
                throw new ArgumentException("A layout group must be a GUILayoutGroup or derive from it: " + layoutType);
            return (GUILayoutGroup)Activator.CreateInstance(layoutType, true);
        }

        internal static GUILayoutGroup BeginGroup(GUIStyle style, GUILayoutOption[] options, Type layoutType)
        {
            GUILayoutGroup g = OpenGroup(current.topLevel, style, options, layoutType);
            current.groupStack.Push(g);
            current.topLevel = g;
            return g;
        }

        internal static void EndGroup(string name)
        {
            current.groupStack.Pop();
            current.topLevel = current.groupStack.Peek();
        }

        internal static GUILayoutGroup BeginAreaGroup(GUIStyle style, Type layoutType)
        {
            GUILayoutGroup g = OpenGroup(current.areas, style, null, layoutType);
            current.groupStack.Push(g);
            current.topLevel = g;
            return g;
        }

        static GUILayoutGroup OpenGroup(GUILayoutGroup parent, GUIStyle style, GUILayoutOption[] options, Type layoutType)
        {
            EventType type = Event.current.type;
            if (type == EventType.Layout || type == EventType.Used)
            {
                GUILayoutGroup created = CreateGroup(layoutType);
                created.style = style;
                if (options != null)
                    created.ApplyOptions(options);
                parent.Add(created);
                return created;
            }
            GUILayoutGroup g = parent.GetNext() as GUILayoutGroup;
            if (g == null)
                throw new ArgumentException(
                    "GUILayout: mismatched layout groups; a group was not recorded at this position during the Layout event. Doing " +
                    Event.current.type);
            g.ResetCursor();
            return g;
        }

        public static Rect GetRect(GUIContent content, GUIStyle style, params GUILayoutOption[] options)
        {
            return DoGetRect(content, style, options);
        }

        static Rect DoGetRect(GUIContent content, GUIStyle style, GUILayoutOption[] options)
        {
            GUIUtility.CheckOnGUI();
            switch (Event.current.type)
            {
                case EventType.Layout:
                    if (style.isHeightDependantOnWidth)
                    {
                        current.topLevel.Add(new GUIWordWrapLayoutEntry(style, content, options));
                    }
                    else
                    {
                        Vector2 size = style.CalcSize(content);
                        current.topLevel.Add(new GUILayoutEntry(size.x, size.x, size.y, size.y, style, options));
                    }
                    return kPlaceholderRect;
                case EventType.Used:
                    return kPlaceholderRect;
                default:
                    return current.topLevel.GetNext().rect;
            }
        }

        public static Rect GetRect(float width, float height, GUIStyle style, params GUILayoutOption[] options)
        {
            return DoGetRect(width, width, height, height, style, options);
        }

        static Rect DoGetRect(float minWidth, float maxWidth, float minHeight, float maxHeight, GUIStyle style,
            GUILayoutOption[] options)
        {
            switch (Event.current.type)
            {
                case EventType.Layout:
                    current.topLevel.Add(new GUILayoutEntry(minWidth, maxWidth, minHeight, maxHeight, style, options));
                    return kPlaceholderRect;
                case EventType.Used:
                    return kPlaceholderRect;
                default:
                    return current.topLevel.GetNext().rect;
            }
        }

        internal static GUIStyle spacerStyle
        {
            get
            {
                if (s_SpacerStyle == null)
                    s_SpacerStyle = new GUIStyle();
                s_SpacerStyle.stretchWidth = false;
                return s_SpacerStyle;
            }
        }
    }
}
