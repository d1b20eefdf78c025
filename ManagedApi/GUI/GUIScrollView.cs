namespace TarneEngine
{
    // Scroll views: a clipped area showing part of a larger content rectangle, with scrollbars and
    // the scroll wheel. The record of each scroll view lives per control id between events.
    public static partial class GUI
    {
        // The records of the open scroll views, innermost on top.
        internal static readonly GenericStack scrollViewStack = new GenericStack();

        // Units a scroll-wheel step of 1 moves the content.
        const float kScrollWheelStep = 20f;

        internal class ScrollViewState
        {
            // The area in the enclosing coordinates, as last given.
            public Rect areaRect;
            // The part of the content in view: the content's origin with the area's size less the bars.
            public Rect visibleRect;
            public Rect contentRect;
            public Vector2 scrollPosition;
            // Set by the wheel and ScrollTo: the next BeginScrollView starts from scrollPosition.
            public bool applyScroll;
            // Where the content's (0, 0) lies on the screen while the view is open: ScrollTo gets
            // screen rectangles and compares them in content coordinates.
            internal Vector2 contentScreenOrigin;

            public ScrollViewState() { }

            internal void ScrollTo(Rect position)
            {
                Rect r = new Rect(visibleRect.x + scrollPosition.x, visibleRect.y + scrollPosition.y, visibleRect.width, visibleRect.height);
                if (position.xMax > r.xMax)
                    scrollPosition.x += position.xMax - r.xMax;
                if (position.x < r.x)
                    scrollPosition.x -= r.x - position.x;
                if (position.yMax > r.yMax)
                    scrollPosition.y += position.yMax - r.yMax;
                if (position.y < r.y)
                    scrollPosition.y -= r.y - position.y;
                applyScroll = true;
            }
        }

        public static Vector2 BeginScrollView(Rect position, Vector2 scrollPosition, Rect viewRect)
        {
            return BeginScrollView(position, scrollPosition, viewRect, false, false, skin.horizontalScrollbar, skin.verticalScrollbar, skin.scrollView);
        }

        public static Vector2 BeginScrollView(Rect position, Vector2 scrollPosition, Rect viewRect, bool alwaysShowHorizontal, bool alwaysShowVertical)
        {
            return BeginScrollView(position, scrollPosition, viewRect, alwaysShowHorizontal, alwaysShowVertical, skin.horizontalScrollbar, skin.verticalScrollbar, skin.scrollView);
        }

        public static Vector2 BeginScrollView(Rect position, Vector2 scrollPosition, Rect viewRect, GUIStyle horizontalScrollbar, GUIStyle verticalScrollbar)
        {
            return BeginScrollView(position, scrollPosition, viewRect, false, false, horizontalScrollbar, verticalScrollbar, skin.scrollView);
        }

        public static Vector2 BeginScrollView(Rect position, Vector2 scrollPosition, Rect viewRect, bool alwaysShowHorizontal, bool alwaysShowVertical,
                                              GUIStyle horizontalScrollbar, GUIStyle verticalScrollbar)
        {
            return BeginScrollView(position, scrollPosition, viewRect, alwaysShowHorizontal, alwaysShowVertical, horizontalScrollbar, verticalScrollbar, GUIStyle.none);
        }

        public static Vector2 BeginScrollView(Rect position, Vector2 scrollPosition, Rect viewRect, bool alwaysShowHorizontal, bool alwaysShowVertical,
                                              GUIStyle horizontalScrollbar, GUIStyle verticalScrollbar, GUIStyle background)
        {
            GUIUtility.CheckOnGUI();
            int id = GUIUtility.GetControlID(scrollViewHint, FocusType.Passive);
            ScrollViewState state = (ScrollViewState)GUIUtility.GetStateObject(typeof(ScrollViewState), id);
            if (state.applyScroll)
            {
                scrollPosition = state.scrollPosition;
                state.applyScroll = false;
            }
            state.areaRect = position;
            state.scrollPosition = scrollPosition;
            state.contentRect = viewRect;
            state.visibleRect = new Rect(viewRect.x, viewRect.y, position.width, position.height);
            scrollViewStack.Push(state);

            Rect clip = position;
            EventType type = Event.current.type;
            if (type == EventType.Layout)
            {
                // The ids the two bars would take, so that the controls inside keep theirs.
                SpendScrollbarIDs();
                SpendScrollbarIDs();
            }
            else if (type != EventType.Used)
            {
                GUIStyle h = horizontalScrollbar, v = verticalScrollbar;
                bool needsHorizontal = alwaysShowHorizontal, needsVertical = alwaysShowVertical;
                if (needsHorizontal || viewRect.width > clip.width)
                {
                    MakeRoomForHorizontalBar(state, position, ref clip, h);
                    needsHorizontal = true;
                }
                if (needsVertical || viewRect.height > clip.height)
                {
                    state.visibleRect.width = position.width - v.fixedWidth + v.margin.left;
                    clip.width -= v.fixedWidth + v.margin.left;
                    needsVertical = true;
                    // The vertical bar narrows the clip: the content may now be too wide as well.
                    if (!needsHorizontal && viewRect.width > clip.width)
                    {
                        MakeRoomForHorizontalBar(state, position, ref clip, h);
                        needsHorizontal = true;
                    }
                }

                if (type == EventType.Repaint && !ReferenceEquals(background, GUIStyle.none))
                    background.Draw(position, position.Contains(Event.current.mousePosition), false, needsHorizontal && needsVertical, false);

                if (needsHorizontal && !ReferenceEquals(h, GUIStyle.none))
                {
                    scrollPosition.x = HorizontalScrollbar(new Rect(position.x, position.y + position.height - h.fixedHeight, clip.width, h.fixedHeight),
                                                           scrollPosition.x, clip.width, 0f, viewRect.width, h);
                }
                else
                {
                    SpendScrollbarIDs();
                    scrollPosition.x = !ReferenceEquals(h, GUIStyle.none) ? 0f
                        : Mathf.Clamp(scrollPosition.x, 0f, Mathf.Max(viewRect.width - position.width, 0f));
                }

                if (needsVertical && !ReferenceEquals(v, GUIStyle.none))
                {
                    scrollPosition.y = VerticalScrollbar(new Rect(clip.x + clip.width + v.margin.left, clip.y, v.fixedWidth, clip.height),
                                                         scrollPosition.y, clip.height, 0f, viewRect.height, v);
                }
                else
                {
                    SpendScrollbarIDs();
                    scrollPosition.y = !ReferenceEquals(v, GUIStyle.none) ? 0f
                        : Mathf.Clamp(scrollPosition.y, 0f, Mathf.Max(viewRect.height - position.height, 0f));
                }
            }
            GUIClip.Push(clip, new Vector2(Mathf.Round(-scrollPosition.x - viewRect.x), Mathf.Round(-scrollPosition.y - viewRect.y)),
                         Vector2.zero, false);
            Rect origin = GUIClip.Unclip(new Rect(0f, 0f, 0f, 0f));
            state.contentScreenOrigin = new Vector2(origin.x, origin.y);
            return scrollPosition;
        }

        static void MakeRoomForHorizontalBar(ScrollViewState state, Rect position, ref Rect clip, GUIStyle h)
        {
            state.visibleRect.height = position.height - h.fixedHeight + h.margin.top;
            clip.height -= h.fixedHeight + h.margin.top;
        }

        // One scrollbar's ids: its own and its two end buttons'.
        static void SpendScrollbarIDs()
        {
            GUIUtility.GetControlID(sliderHint, FocusType.Passive);
            GUIUtility.GetControlID(repeatButtonHint, FocusType.Passive);
            GUIUtility.GetControlID(repeatButtonHint, FocusType.Passive);
        }

        public static void EndScrollView() { EndScrollView(true); }

        public static void EndScrollView(bool handleScrollWheel)
        {
            ScrollViewState state = (ScrollViewState)scrollViewStack.Peek();
            GUIUtility.CheckOnGUI();
            GUIClip.Pop();
            scrollViewStack.Pop();
            Event e = Event.current;
            if (handleScrollWheel && e.type == EventType.ScrollWheel && state.areaRect.Contains(e.mousePosition))
            {
                // Content smaller than the area cannot scroll: the bound is never below 0.
                Vector2 delta = e.delta;
                state.scrollPosition.x = Mathf.Clamp(state.scrollPosition.x + delta.x * kScrollWheelStep, 0f,
                                                     Mathf.Max(state.contentRect.width - state.visibleRect.width, 0f));
                state.scrollPosition.y = Mathf.Clamp(state.scrollPosition.y + delta.y * kScrollWheelStep, 0f,
                                                     Mathf.Max(state.contentRect.height - state.visibleRect.height, 0f));
                state.applyScroll = true;
                e.Use();
            }
        }

        internal static ScrollViewState TopScrollView()
        {
            return scrollViewStack.Count != 0 ? (ScrollViewState)scrollViewStack.Peek() : null;
        }

        public static void ScrollTo(Rect position)
        {
            // No open scroll view: the null record raises.
            ScrollViewState top = TopScrollView();
            Rect screen = GUIClip.Unclip(position);
            Vector2 origin = top.contentScreenOrigin;
            top.ScrollTo(new Rect(screen.x - origin.x, screen.y - origin.y, screen.width, screen.height));
        }
    }
}
