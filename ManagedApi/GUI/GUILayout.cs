namespace TarneEngine
{
    // Controls placed by automatic layout: each asks the layout tree for a rectangle sized by its
    // content and style, then draws the fixed-rectangle control in it. The Layout event records and
    // draws into a placeholder; later events get the placed rectangle back in call order.
    public static partial class GUILayout
    {
        // A stretch weight far above the ordinary weight 1, so flexible space takes nearly all spare room.
        const int kFlexibleSpaceWeight = 10000;
        const string kHorizontalSliderSizing = "mmmm";
        const string kVerticalSliderSizing = "\n\n\n";

        public static void Label(Texture image, params GUILayoutOption[] options) { DoLabel(GUIContent.Temp(image), GUI.skin.label, options); }
        public static void Label(string text, params GUILayoutOption[] options) { DoLabel(GUIContent.Temp(text), GUI.skin.label, options); }
        public static void Label(GUIContent content, params GUILayoutOption[] options) { DoLabel(content, GUI.skin.label, options); }
        public static void Label(Texture image, GUIStyle style, params GUILayoutOption[] options) { DoLabel(GUIContent.Temp(image), style, options); }
        public static void Label(string text, GUIStyle style, params GUILayoutOption[] options) { DoLabel(GUIContent.Temp(text), style, options); }
        public static void Label(GUIContent content, GUIStyle style, params GUILayoutOption[] options) { DoLabel(content, style, options); }

        static void DoLabel(GUIContent content, GUIStyle style, GUILayoutOption[] options)
        {
            GUI.Label(GUILayoutUtility.GetRect(content, style, options), content, style);
        }

        public static void Box(Texture image, params GUILayoutOption[] options) { DoBox(GUIContent.Temp(image), GUI.skin.box, options); }
        public static void Box(string text, params GUILayoutOption[] options) { DoBox(GUIContent.Temp(text), GUI.skin.box, options); }
        public static void Box(GUIContent content, params GUILayoutOption[] options) { DoBox(content, GUI.skin.box, options); }
        public static void Box(Texture image, GUIStyle style, params GUILayoutOption[] options) { DoBox(GUIContent.Temp(image), style, options); }
        public static void Box(string text, GUIStyle style, params GUILayoutOption[] options) { DoBox(GUIContent.Temp(text), style, options); }
        public static void Box(GUIContent content, GUIStyle style, params GUILayoutOption[] options) { DoBox(content, style, options); }

        static void DoBox(GUIContent content, GUIStyle style, GUILayoutOption[] options)
        {
            GUI.Box(GUILayoutUtility.GetRect(content, style, options), content, style);
        }

        public static bool Button(Texture image, params GUILayoutOption[] options) { return DoButton(GUIContent.Temp(image), GUI.skin.button, options); }
        public static bool Button(string text, params GUILayoutOption[] options) { return DoButton(GUIContent.Temp(text), GUI.skin.button, options); }
        public static bool Button(GUIContent content, params GUILayoutOption[] options) { return DoButton(content, GUI.skin.button, options); }
        public static bool Button(Texture image, GUIStyle style, params GUILayoutOption[] options) { return DoButton(GUIContent.Temp(image), style, options); }
        public static bool Button(string text, GUIStyle style, params GUILayoutOption[] options) { return DoButton(GUIContent.Temp(text), style, options); }
        public static bool Button(GUIContent content, GUIStyle style, params GUILayoutOption[] options) { return DoButton(content, style, options); }

        static bool DoButton(GUIContent content, GUIStyle style, GUILayoutOption[] options)
        {
            return GUI.Button(GUILayoutUtility.GetRect(content, style, options), content, style);
        }

        public static bool RepeatButton(Texture image, params GUILayoutOption[] options) { return DoRepeatButton(GUIContent.Temp(image), GUI.skin.button, options); }
        public static bool RepeatButton(string text, params GUILayoutOption[] options) { return DoRepeatButton(GUIContent.Temp(text), GUI.skin.button, options); }
        public static bool RepeatButton(GUIContent content, params GUILayoutOption[] options) { return DoRepeatButton(content, GUI.skin.button, options); }
        public static bool RepeatButton(Texture image, GUIStyle style, params GUILayoutOption[] options) { return DoRepeatButton(GUIContent.Temp(image), style, options); }
        public static bool RepeatButton(string text, GUIStyle style, params GUILayoutOption[] options) { return DoRepeatButton(GUIContent.Temp(text), style, options); }
        public static bool RepeatButton(GUIContent content, GUIStyle style, params GUILayoutOption[] options) { return DoRepeatButton(content, style, options); }

        static bool DoRepeatButton(GUIContent content, GUIStyle style, GUILayoutOption[] options)
        {
            return GUI.RepeatButton(GUILayoutUtility.GetRect(content, style, options), content, style);
        }

        public static bool Toggle(bool value, Texture image, params GUILayoutOption[] options) { return DoToggle(value, GUIContent.Temp(image), GUI.skin.toggle, options); }
        public static bool Toggle(bool value, string text, params GUILayoutOption[] options) { return DoToggle(value, GUIContent.Temp(text), GUI.skin.toggle, options); }
        public static bool Toggle(bool value, GUIContent content, params GUILayoutOption[] options) { return DoToggle(value, content, GUI.skin.toggle, options); }
        public static bool Toggle(bool value, Texture image, GUIStyle style, params GUILayoutOption[] options) { return DoToggle(value, GUIContent.Temp(image), style, options); }
        public static bool Toggle(bool value, string text, GUIStyle style, params GUILayoutOption[] options) { return DoToggle(value, GUIContent.Temp(text), style, options); }
        public static bool Toggle(bool value, GUIContent content, GUIStyle style, params GUILayoutOption[] options) { return DoToggle(value, content, style, options); }

        static bool DoToggle(bool value, GUIContent content, GUIStyle style, GUILayoutOption[] options)
        {
            return GUI.Toggle(GUILayoutUtility.GetRect(content, style, options), value, content, style);
        }

        public static string TextField(string text, params GUILayoutOption[] options) { return DoTextField(text, -1, false, GUI.skin.textField, options); }
        public static string TextField(string text, int maxLength, params GUILayoutOption[] options) { return DoTextField(text, maxLength, false, GUI.skin.textField, options); }
        public static string TextField(string text, GUIStyle style, params GUILayoutOption[] options) { return DoTextField(text, -1, false, style, options); }
        public static string TextField(string text, int maxLength, GUIStyle style, params GUILayoutOption[] options) { return DoTextField(text, maxLength, false, style, options); }

        public static string TextArea(string text, params GUILayoutOption[] options) { return DoTextField(text, -1, true, GUI.skin.textArea, options); }
        public static string TextArea(string text, int maxLength, params GUILayoutOption[] options) { return DoTextField(text, maxLength, true, GUI.skin.textArea, options); }
        public static string TextArea(string text, GUIStyle style, params GUILayoutOption[] options) { return DoTextField(text, -1, true, style, options); }
        public static string TextArea(string text, int maxLength, GUIStyle style, params GUILayoutOption[] options) { return DoTextField(text, maxLength, true, style, options); }

        // The field being edited is measured with the pending composition, so there is room to show it.
        static string DoTextField(string text, int maxLength, bool multiline, GUIStyle style, GUILayoutOption[] options)
        {
            int id = GUIUtility.GetControlID(FocusType.Keyboard);
            GUIContent content = GUIContent.Temp(text);
            bool editing = GUIUtility.keyboardControl == id;
            if (editing)
                content.text = text + Input.compositionString;
            Rect r = GUILayoutUtility.GetRect(content, style, options);
            if (editing)
                content.text = text;
            GUI.DoTextField(r, id, content, multiline, maxLength, style);
            return content.text;
        }

        public static string PasswordField(string password, char maskChar, params GUILayoutOption[] options) { return DoPasswordField(password, maskChar, -1, GUI.skin.textField, options); }
        public static string PasswordField(string password, char maskChar, int maxLength, params GUILayoutOption[] options) { return DoPasswordField(password, maskChar, maxLength, GUI.skin.textField, options); }
        public static string PasswordField(string password, char maskChar, GUIStyle style, params GUILayoutOption[] options) { return DoPasswordField(password, maskChar, -1, style, options); }
        public static string PasswordField(string password, char maskChar, int maxLength, GUIStyle style, params GUILayoutOption[] options) { return DoPasswordField(password, maskChar, maxLength, style, options); }

        // Measured as the mask in the skin's text-field style, whatever style draws it.
        static string DoPasswordField(string password, char maskChar, int maxLength, GUIStyle style, GUILayoutOption[] options)
        {
            string shown = GUI.MaskedPasswordText(password, maskChar);
            Rect r = GUILayoutUtility.GetRect(GUIContent.Temp(shown), GUI.skin.textField, options);
            return GUI.PasswordField(r, password, maskChar, maxLength, style);
        }

        public static int Toolbar(int selected, string[] texts, params GUILayoutOption[] options) { return Toolbar(selected, GUIContent.Temp(texts), GUI.skin.button, options); }
        public static int Toolbar(int selected, Texture[] images, params GUILayoutOption[] options) { return Toolbar(selected, GUIContent.Temp(images), GUI.skin.button, options); }
        public static int Toolbar(int selected, GUIContent[] contents, params GUILayoutOption[] options) { return Toolbar(selected, contents, GUI.skin.button, options); }
        public static int Toolbar(int selected, string[] texts, GUIStyle style, params GUILayoutOption[] options) { return Toolbar(selected, GUIContent.Temp(texts), style, options); }
        public static int Toolbar(int selected, Texture[] images, GUIStyle style, params GUILayoutOption[] options) { return Toolbar(selected, GUIContent.Temp(images), style, options); }

        // The rectangle holds every cell at the widest cell's size with the margins between cells;
        // the last two cells are measured with the middle and last styles, the rest with the first.
        public static int Toolbar(int selected, GUIContent[] contents, GUIStyle style, params GUILayoutOption[] options)
        {
            GUIStyle first, middle, last;
            GUI.FindGridStyles(ref style, out first, out middle, out last,
                GUI.kToolbarFirstSuffix, GUI.kToolbarMiddleSuffix, GUI.kToolbarLastSuffix);
            int count = contents.Length;
            GUIStyle measuring = count < 2 ? style : first;
            GUIStyle next = count < 2 ? style : middle;
            GUIStyle end = count < 2 ? style : last;
            Vector2 size = Vector2.zero;
            int margins = measuring.margin.left;
            for (int i = 0; i < count; ++i)
            {
                if (i == count - 2)
                {
                    measuring = next;
                    next = end;
                }
                if (i == count - 1)
                    measuring = end;
                Vector2 s = measuring.CalcSize(contents[i]);
                size.x = Mathf.Max(size.x, s.x);
                size.y = Mathf.Max(size.y, s.y);
                if (i == count - 1)
                    margins += measuring.margin.right;
                else
                    margins += Mathf.Max(measuring.margin.right, next.margin.left);
            }
            size.x = size.x * count + margins;
            return GUI.Toolbar(GUILayoutUtility.GetRect(size.x, size.y, style, options), selected, contents, style);
        }

        public static float HorizontalSlider(float value, float leftValue, float rightValue, params GUILayoutOption[] options)
        {
            return DoSlider(true, value, leftValue, rightValue, GUI.skin.horizontalSlider, GUI.skin.horizontalSliderThumb, options);
        }

        public static float HorizontalSlider(float value, float leftValue, float rightValue, GUIStyle slider, GUIStyle thumb,
            params GUILayoutOption[] options)
        {
            return DoSlider(true, value, leftValue, rightValue, slider, thumb, options);
        }

        public static float VerticalSlider(float value, float topValue, float bottomValue, params GUILayoutOption[] options)
        {
            return DoSlider(false, value, topValue, bottomValue, GUI.skin.verticalSlider, GUI.skin.verticalSliderThumb, options);
        }

        public static float VerticalSlider(float value, float topValue, float bottomValue, GUIStyle slider, GUIStyle thumb,
            params GUILayoutOption[] options)
        {
            return DoSlider(false, value, topValue, bottomValue, slider, thumb, options);
        }

        // Sliders are sized by a fixed text in the slider style, not by their value.
        static float DoSlider(bool horizontal, float value, float startValue, float endValue, GUIStyle slider, GUIStyle thumb,
            GUILayoutOption[] options)
        {
            Rect r = GUILayoutUtility.GetRect(GUIContent.Temp(horizontal ? kHorizontalSliderSizing : kVerticalSliderSizing), slider, options);
            return horizontal ? GUI.HorizontalSlider(r, value, startValue, endValue, slider, thumb)
                              : GUI.VerticalSlider(r, value, startValue, endValue, slider, thumb);
        }

        public static void Space(float pixels)
        {
            GUIUtility.CheckOnGUI();
            if (GUILayoutUtility.current.topLevel.isVertical)
                GUILayoutUtility.GetRect(0f, pixels, GUILayoutUtility.spacerStyle, Height(pixels));
            else
                GUILayoutUtility.GetRect(pixels, 0f, GUILayoutUtility.spacerStyle, Width(pixels));
        }

        public static void FlexibleSpace()
        {
            GUIUtility.CheckOnGUI();
            GUILayoutOption option = GUILayoutUtility.current.topLevel.isVertical ? ExpandHeight(true) : ExpandWidth(true);
            option.value = kFlexibleSpaceWeight;
            GUILayoutUtility.GetRect(0f, 0f, GUILayoutUtility.spacerStyle, option);
        }

        public static void BeginHorizontal(params GUILayoutOption[] options) { BeginHorizontal(GUIContent.none, GUIStyle.none, options); }
        public static void BeginHorizontal(GUIStyle style, params GUILayoutOption[] options) { BeginHorizontal(GUIContent.none, style, options); }
        public static void BeginHorizontal(string text, GUIStyle style, params GUILayoutOption[] options) { BeginHorizontal(GUIContent.Temp(text), style, options); }
        public static void BeginHorizontal(Texture image, GUIStyle style, params GUILayoutOption[] options) { BeginHorizontal(GUIContent.Temp(image), style, options); }

        public static void BeginHorizontal(GUIContent content, GUIStyle style, params GUILayoutOption[] options)
        {
            GUILayoutGroup g = GUILayoutUtility.BeginGroup(style, options, typeof(GUILayoutGroup));
            g.isVertical = false;
            if (!ReferenceEquals(style, GUIStyle.none) || !ReferenceEquals(content, GUIContent.none))
                GUI.Box(g.rect, content, style);
        }

        public static void EndHorizontal() { GUILayoutUtility.EndGroup("GUILayout.EndHorizontal"); }

        public static void BeginVertical(params GUILayoutOption[] options) { BeginVertical(GUIContent.none, GUIStyle.none, options); }
        public static void BeginVertical(GUIStyle style, params GUILayoutOption[] options) { BeginVertical(GUIContent.none, style, options); }
        public static void BeginVertical(string text, GUIStyle style, params GUILayoutOption[] options) { BeginVertical(GUIContent.Temp(text), style, options); }
        public static void BeginVertical(Texture image, GUIStyle style, params GUILayoutOption[] options) { BeginVertical(GUIContent.Temp(image), style, options); }

        public static void BeginVertical(GUIContent content, GUIStyle style, params GUILayoutOption[] options)
        {
            GUILayoutGroup g = GUILayoutUtility.BeginGroup(style, options, typeof(GUILayoutGroup));
            g.isVertical = true;
            if (!ReferenceEquals(style, GUIStyle.none))
                GUI.Box(g.rect, content, style);
        }

        public static void EndVertical() { GUILayoutUtility.EndGroup("GUILayout.EndVertical"); }

        public static GUILayoutOption Width(float width) { return new GUILayoutOption(GUILayoutOptionType.FixedWidth, width); }
        public static GUILayoutOption MinWidth(float minWidth) { return new GUILayoutOption(GUILayoutOptionType.MinWidth, minWidth); }
        public static GUILayoutOption MaxWidth(float maxWidth) { return new GUILayoutOption(GUILayoutOptionType.MaxWidth, maxWidth); }
        public static GUILayoutOption Height(float height) { return new GUILayoutOption(GUILayoutOptionType.FixedHeight, height); }
        public static GUILayoutOption MinHeight(float minHeight) { return new GUILayoutOption(GUILayoutOptionType.MinHeight, minHeight); }
        public static GUILayoutOption MaxHeight(float maxHeight) { return new GUILayoutOption(GUILayoutOptionType.MaxHeight, maxHeight); }
        public static GUILayoutOption ExpandWidth(bool expand) { return new GUILayoutOption(GUILayoutOptionType.StretchWidth, expand ? 1 : 0); }
        public static GUILayoutOption ExpandHeight(bool expand) { return new GUILayoutOption(GUILayoutOptionType.StretchHeight, expand ? 1 : 0); }
    }
}
