using System;

namespace TarneEngine
{
    // What a slider remembers between the events of a drag; one per control id in the GUI state objects.
    internal sealed class SliderDragState
    {
        public float startOffset;
        public float startValue;
        public bool dragging;
    }

    // One slider call's geometry answering the current event. Built for a single call and thrown away.
    internal struct SliderHandler
    {
        // The page step factor: the single-precision value nearest 0.9.
        const float kPageStep = 0.9f;
        // Thumbs narrower or shorter than this are still hit within a band of this many pixels.
        const float kMinimumHitSize = 12f;

        readonly Rect position;
        readonly float currentValue;
        readonly float size;
        readonly float start;
        readonly float end;
        readonly GUIStyle slider;
        readonly GUIStyle thumb;
        readonly bool horizontal;
        readonly int id;

        public SliderHandler(Rect position, float currentValue, float size, float start, float end,
                             GUIStyle slider, GUIStyle thumb, bool horizontal, int id)
        {
            this.position = position;
            this.currentValue = currentValue;
            this.size = size;
            this.start = start;
            this.end = end;
            this.slider = slider;
            this.thumb = thumb;
            this.horizontal = horizontal;
            this.id = id;
        }

        public float Handle()
        {
            if (slider == null || thumb == null)
                return currentValue;
            switch (CurrentEvent.GetTypeForControl(id))
            {
                case EventType.MouseDown: return OnMouseDown();
                case EventType.MouseDrag: return OnMouseDrag();
                case EventType.MouseUp: return OnMouseUp();
                case EventType.Repaint: return OnRepaint();
                default: return currentValue;
            }
        }

        float OnMouseDown()
        {
            // A slider that cannot move (equal ends, or no pixels to travel) leaves presses to others.
            if (!position.Contains(CurrentEvent.mousePosition) || IsEmptyRange() || PixelsPerValue() == 0f)
                return currentValue;
            GUI.pageStepSide = 0;
            GUIUtility.hotControl = id;
            CurrentEvent.Use();
            if (ThumbHitRect().Contains(CurrentEvent.mousePosition))
            {
                BeginDrag(ClampedValue());
                return currentValue;
            }
            GUI.changed = true;
            if (PagesOnClick())
            {
                DragState().dragging = false;
                GUI.nextRepeatTime = DateTime.Now.AddMilliseconds(250);
                GUI.pageStepSide = ClickSide();
                return PageStepValue();
            }
            float v = ValueAtMouse();
            BeginDrag(v);
            return Clamp(v);
        }

        float OnMouseDrag()
        {
            if (GUIUtility.hotControl != id)
                return currentValue;
            SliderDragState state = DragState();
            if (!state.dragging)
                return currentValue;
            GUI.changed = true;
            CurrentEvent.Use();
            // The geometry may have lost its travel since the press: keep the value rather than divide by zero.
            float pixelsPerValue = PixelsPerValue();
            if (pixelsPerValue == 0f)
                return currentValue;
            return Clamp(state.startValue + (MouseOffset() - state.startOffset) / pixelsPerValue);
        }

        float OnMouseUp()
        {
            if (GUIUtility.hotControl == id)
            {
                CurrentEvent.Use();
                GUIUtility.hotControl = 0;
            }
            return currentValue;
        }

        float OnRepaint()
        {
            Rect thumbRect = ThumbRect();
            slider.Draw(position, GUIContent.none, id, false);
            thumb.Draw(thumbRect, GUIContent.none, id, false);
            Vector2 mouse = CurrentEvent.mousePosition;
            if (GUIUtility.hotControl != id || !position.Contains(mouse) || IsEmptyRange())
                return currentValue;
            if (thumbRect.Contains(mouse))
            {
                // A page-stepping press stops once the thumb has reached the finger.
                if (GUI.pageStepSide != 0)
                    GUIUtility.hotControl = 0;
                return currentValue;
            }
            GUI.InternalRepaintEditorWindow();
            DateTime now = DateTime.Now;
            if (now < GUI.nextRepeatTime)
                return currentValue;
            if (ClickSide() != GUI.pageStepSide)
                return currentValue;
            GUI.nextRepeatTime = now.AddMilliseconds(30);
            if (PagesOnClick())
            {
                DragState().dragging = false;
                GUI.changed = true;
                return PageStepValue();
            }
            return ClampedValue();
        }

        static Event CurrentEvent { get { return Event.current; } }

        float MinValue() { return Mathf.Min(start, end); }
        float MaxValue() { return Mathf.Max(start, end) - size; }
        float Clamp(float v) { return Mathf.Clamp(v, MinValue(), MaxValue()); }
        float ClampedValue() { return Clamp(currentValue); }
        bool IsEmptyRange() { return start == end; }
        bool PagesOnClick() { return size != 0f && GUI.usePageScrollbars; }

        float ThumbSize()
        {
            if (horizontal)
                return thumb.fixedWidth != 0f ? thumb.fixedWidth : thumb.padding.horizontal;
            return thumb.fixedHeight != 0f ? thumb.fixedHeight : thumb.padding.vertical;
        }

        // Pixels the thumb moves per value unit; negative when start > end. 0 for an empty range and
        // for a trough with no room beside its padding and thumb, so that nothing divides by zero or
        // lands on NaN: such a thumb sits at the start.
        float PixelsPerValue()
        {
            if (IsEmptyRange())
                return 0f;
            RectOffset padding = slider.padding;
            float travel = horizontal ? position.width - padding.horizontal - ThumbSize()
                                      : position.height - padding.vertical - ThumbSize();
            if (travel <= 0f)
                return 0f;
            return travel / (end - start);
        }

        float MouseOffset()
        {
            Vector2 mouse = CurrentEvent.mousePosition;
            return horizontal ? mouse.x - position.x : mouse.y - position.y;
        }

        Rect ThumbRect()
        {
            float p = PixelsPerValue();
            float c = ClampedValue();
            float ts = ThumbSize();
            RectOffset padding = slider.padding;
            float along = start < end ? (c - start) * p : (c + size - start) * p;
            float length = start < end ? size * p + ts : size * -p + ts;
            if (horizontal)
                return new Rect(along + position.x + padding.left, position.y + padding.top,
                                length, position.height - padding.vertical);
            return new Rect(position.x + padding.left, along + position.y + padding.top,
                            position.width - padding.horizontal, length);
        }

        Rect ThumbHitRect()
        {
            Rect r = ThumbRect();
            if (r.width < kMinimumHitSize)
            {
                r.x -= (kMinimumHitSize - r.width) / 2f;
                r.width = kMinimumHitSize;
            }
            if (r.height < kMinimumHitSize)
            {
                r.y -= (kMinimumHitSize - r.height) / 2f;
                r.height = kMinimumHitSize;
            }
            return r;
        }

        float ThumbEndOffset()
        {
            Rect r = ThumbRect();
            return horizontal ? r.xMax - position.x : r.yMax - position.y;
        }

        int ClickSide()
        {
            Rect r = ThumbRect();
            Vector2 mouse = CurrentEvent.mousePosition;
            return (horizontal ? r.x < mouse.x : r.y < mouse.y) ? 1 : -1;
        }

        float ValueAtMouse()
        {
            Rect r = ThumbRect();
            float thumbLength = horizontal ? r.width : r.height;
            return (MouseOffset() - thumbLength * 0.5f) / PixelsPerValue() + start - size * 0.5f;
        }

        float PageStepValue()
        {
            float v = currentValue;
            float s = end < start ? -1f : 1f;
            if (ThumbEndOffset() < MouseOffset())
                v += size * s * kPageStep;
            else
                v -= size * s * kPageStep;
            return Clamp(v);
        }

        SliderDragState DragState()
        {
            return (SliderDragState)GUIUtility.GetStateObject(typeof(SliderDragState), id);
        }

        void BeginDrag(float v)
        {
            SliderDragState state = DragState();
            state.startOffset = MouseOffset();
            state.startValue = v;
            state.dragging = true;
        }
    }

    // Sliders and scrollbars: a thumb dragged along a trough; scrollbars add end buttons that step.
    public static partial class GUI
    {
        // Style-name suffixes the styled scrollbar overloads look up beside the trough style's name.
        const string kThumbSuffix = "thumb";
        const string kLeftButtonSuffix = "leftbutton";
        const string kRightButtonSuffix = "rightbutton";
        const string kUpButtonSuffix = "upbutton";
        const string kDownButtonSuffix = "downbutton";


        // Value change of one end-button step.
        internal static float scrollButtonStep = 10f;
        // The scrollbar whose end button is auto-repeating; 0 = none.
        internal static int repeatingScrollerID;
        static DateTime s_NextRepeatTime = DateTime.Now;
        static int s_PageStepSide;

        // Local time at or after which the next auto-repeat step may happen.
        internal static DateTime nextRepeatTime { get { return s_NextRepeatTime; } set { s_NextRepeatTime = value; } }
        // The side of the thumb (-1, 0 or +1) on which a held page-step press started.
        internal static int pageStepSide { get { return s_PageStepSide; } set { s_PageStepSide = value; } }

        public static float HorizontalSlider(Rect position, float value, float leftValue, float rightValue)
        {
            GUISkin s = skin;
            return HorizontalSlider(position, value, leftValue, rightValue, s.horizontalSlider, s.horizontalSliderThumb);
        }

        public static float HorizontalSlider(Rect position, float value, float leftValue, float rightValue, GUIStyle slider, GUIStyle thumb)
        {
            int id = GUIUtility.GetControlID(sliderHint, FocusType.Native, position);
            return Slider(position, value, 0f, leftValue, rightValue, slider, thumb, true, id);
        }

        public static float VerticalSlider(Rect position, float value, float topValue, float bottomValue)
        {
            GUISkin s = skin;
            return VerticalSlider(position, value, topValue, bottomValue, s.verticalSlider, s.verticalSliderThumb);
        }

        public static float VerticalSlider(Rect position, float value, float topValue, float bottomValue, GUIStyle slider, GUIStyle thumb)
        {
            int id = GUIUtility.GetControlID(sliderHint, FocusType.Native, position);
            return Slider(position, value, 0f, topValue, bottomValue, slider, thumb, false, id);
        }

        public static float Slider(Rect position, float value, float size, float start, float end,
                                   GUIStyle slider, GUIStyle thumb, bool horiz, int id)
        {
            GUIUtility.CheckOnGUI();
            return new SliderHandler(position, value, size, start, end, slider, thumb, horiz, id).Handle();
        }

        public static float HorizontalScrollbar(Rect position, float value, float size, float leftValue, float rightValue)
        {
            GUISkin s = skin;
            return Scrollbar(position, value, size, leftValue, rightValue, s.horizontalScrollbar, s.horizontalScrollbarThumb,
                             s.horizontalScrollbarLeftButton, s.horizontalScrollbarRightButton, true);
        }

        public static float HorizontalScrollbar(Rect position, float value, float size, float leftValue, float rightValue, GUIStyle style)
        {
            return ScrollbarOfStyle(position, value, size, leftValue, rightValue, style, kLeftButtonSuffix, kRightButtonSuffix, true);
        }

        public static float VerticalScrollbar(Rect position, float value, float size, float topValue, float bottomValue)
        {
            GUISkin s = skin;
            return Scrollbar(position, value, size, topValue, bottomValue, s.verticalScrollbar, s.verticalScrollbarThumb,
                             s.verticalScrollbarUpButton, s.verticalScrollbarDownButton, false);
        }

        public static float VerticalScrollbar(Rect position, float value, float size, float topValue, float bottomValue, GUIStyle style)
        {
            return ScrollbarOfStyle(position, value, size, topValue, bottomValue, style, kUpButtonSuffix, kDownButtonSuffix, false);
        }

        // The thumb and end buttons are the skin's styles named after the trough style, looked up in that order.
        static float ScrollbarOfStyle(Rect position, float value, float size, float minValue, float maxValue, GUIStyle style,
                                      string minButtonSuffix, string maxButtonSuffix, bool horiz)
        {
            GUISkin s = skin;
            string name = style.name;
            GUIStyle thumb = s.GetStyle(name + kThumbSuffix);
            GUIStyle minButton = s.GetStyle(name + minButtonSuffix);
            GUIStyle maxButton = s.GetStyle(name + maxButtonSuffix);
            return Scrollbar(position, value, size, minValue, maxValue, style, thumb, minButton, maxButton, horiz);
        }

        internal static float Scrollbar(Rect position, float value, float size, float leftValue, float rightValue,
                                        GUIStyle stateStyle, GUIStyle thumbStyle, GUIStyle leftButton, GUIStyle rightButton, bool horiz)
        {
            GUIUtility.CheckOnGUI();
            int id = GUIUtility.GetControlID(sliderHint, FocusType.Passive, position);
            Rect trough, minimumButton, maximumButton;
            if (horiz)
            {
                float lw = leftButton.fixedWidth, rw = rightButton.fixedWidth;
                trough = new Rect(position.x + lw, position.y, position.width - lw - rw, position.height);
                minimumButton = new Rect(position.x, position.y, lw, position.height);
                maximumButton = new Rect(position.xMax - rw, position.y, rw, position.height);
            }
            else
            {
                float lh = leftButton.fixedHeight, rh = rightButton.fixedHeight;
                trough = new Rect(position.x, position.y + lh, position.width, position.height - lh - rh);
                minimumButton = new Rect(position.x, position.y, position.width, lh);
                maximumButton = new Rect(position.x, position.yMax - rh, position.width, rh);
            }
            value = Slider(trough, value, size, leftValue, rightValue, stateStyle, thumbStyle, horiz, id);

            bool wasMouseUp = Event.current.type == EventType.MouseUp;
            float step = leftValue < rightValue ? scrollButtonStep : -scrollButtonStep;
            if (ScrollbarStepButton(id, minimumButton, leftButton))
                value -= step;
            if (ScrollbarStepButton(id, maximumButton, rightButton))
                value += step;
            if (wasMouseUp && Event.current.type == EventType.Used)
                repeatingScrollerID = 0;

            return leftValue < rightValue ? Mathf.Clamp(value, leftValue, rightValue - size)
                                          : Mathf.Clamp(value, rightValue, leftValue - size);
        }

        // True when the held end button is to step now: at once, after 250 ms, then every 30 ms.
        internal static bool ScrollbarStepButton(int scrollerID, Rect rect, GUIStyle style)
        {
            if (!DoRepeatButton(rect, GUIContent.none, style, FocusType.Passive))
                return false;
            bool first = repeatingScrollerID != scrollerID;
            repeatingScrollerID = scrollerID;
            bool step = false;
            DateTime now = DateTime.Now;
            if (first)
            {
                step = true;
                nextRepeatTime = now.AddMilliseconds(250);
            }
            else if (now >= nextRepeatTime)
            {
                step = true;
                nextRepeatTime = now.AddMilliseconds(30);
            }
            if (Event.current.type == EventType.Repaint)
                InternalRepaintEditorWindow();
            return step;
        }
    }
}
