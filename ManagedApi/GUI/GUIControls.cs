namespace TarneEngine
{
    public enum ScaleMode
    {
        Stretch = 0,
        Crop = 1,
        Fit = 2,
    }

    // The basic controls over the current skin: labels, textures, boxes, buttons and toggles.
    public static partial class GUI
    {
        static GUISkin s_Skin;
        // Control-id hints of the control kinds, fixed per kind so ids stay stable between events.
        public static readonly int boxHint = "Box".GetHashCode();
        public static readonly int repeatButtonHint = "repeatButton".GetHashCode();
        public static readonly int toggleHint = "Toggle".GetHashCode();
        public static readonly int buttonGridHint = "ButtonGrid".GetHashCode();
        public static readonly int sliderHint = "Slider".GetHashCode();
        public static readonly int groupHint = "BeginGroup".GetHashCode();
        public static readonly int scrollViewHint = "BeginScrollView".GetHashCode();

        public static GUISkin skin
        {
            get
            {
                GUIUtility.CheckOnGUI();
                return s_Skin;
            }
            set
            {
                GUIUtility.CheckOnGUI();
                if (value == null)
                    value = GUIUtility.GetDefaultSkin();
                s_Skin = value;
                if (value != null)
                    value.MakeCurrent();
            }
        }

        public static void Label(Rect position, string text) { Label(position, GUIContent.Temp(text), s_Skin.label); }
        public static void Label(Rect position, Texture image) { Label(position, GUIContent.Temp(image), s_Skin.label); }
        public static void Label(Rect position, GUIContent content) { Label(position, content, s_Skin.label); }
        public static void Label(Rect position, string text, GUIStyle style) { Label(position, GUIContent.Temp(text), style); }
        public static void Label(Rect position, Texture image, GUIStyle style) { Label(position, GUIContent.Temp(image), style); }

        public static void DrawTexture(Rect position, Texture image) { DrawTexture(position, image, ScaleMode.Stretch); }
        public static void DrawTexture(Rect position, Texture image, ScaleMode scaleMode) { DrawTexture(position, image, scaleMode, true); }
        public static void DrawTexture(Rect position, Texture image, ScaleMode scaleMode, bool alphaBlend)
        {
            DrawTexture(position, image, scaleMode, alphaBlend, 0f);
        }

        public static void DrawTexture(Rect position, Texture image, ScaleMode scaleMode, bool alphaBlend, float imageAspect)
        {
            if (Event.current.type != EventType.Repaint)
                return;
            if (image == null)
            {
                Debug.LogWarning("null texture passed to GUI.DrawTexture");
                return;
            }
            // A side of zero length gives no aspect: nothing to draw rather than a division by zero.
            if (image.height == 0 || position.height == 0f || position.width == 0f)
                return;
            if (imageAspect == 0f)
                imageAspect = (float)image.width / image.height;
            float destinationAspect = position.width / position.height;
            DrawTextureArguments arguments = new DrawTextureArguments();
            arguments.texture = image;
            arguments.color = color;
            arguments.mat = alphaBlend ? blendMaterial : blitMaterial;
            switch (scaleMode)
            {
                case ScaleMode.Stretch:
                    arguments.screenRect = position;
                    arguments.sourceRect = new Rect(0f, 0f, 1f, 1f);
                    break;
                case ScaleMode.Crop:
                    arguments.screenRect = position;
                    if (imageAspect < destinationAspect)
                    {
                        float h = imageAspect / destinationAspect;
                        arguments.sourceRect = new Rect(0f, (1f - h) * 0.5f, 1f, h);
                    }
                    else
                    {
                        float w = destinationAspect / imageAspect;
                        arguments.sourceRect = new Rect(0.5f - w * 0.5f, 0f, w, 1f);
                    }
                    break;
                case ScaleMode.Fit:
                    arguments.sourceRect = new Rect(0f, 0f, 1f, 1f);
                    if (imageAspect < destinationAspect)
                    {
                        float s = imageAspect / destinationAspect;
                        arguments.screenRect = new Rect(position.x + position.width * (1f - s) * 0.5f, position.y,
                            s * position.width, position.height);
                    }
                    else
                    {
                        float s = destinationAspect / imageAspect;
                        arguments.screenRect = new Rect(position.x, position.y + position.height * (1f - s) * 0.5f,
                            position.width, s * position.height);
                    }
                    break;
                default:
                    return;
            }
            Graphics.DrawTexture(ref arguments);
        }

        public static void DrawTextureWithTexCoords(Rect position, Texture image, Rect texCoords)
        {
            DrawTextureWithTexCoords(position, image, texCoords, true);
        }

        public static void DrawTextureWithTexCoords(Rect position, Texture image, Rect texCoords, bool alphaBlend)
        {
            if (Event.current.type != EventType.Repaint)
                return;
            DrawTextureArguments arguments = new DrawTextureArguments();
            arguments.screenRect = position;
            arguments.texture = image;
            arguments.sourceRect = texCoords;
            arguments.color = color;
            arguments.mat = alphaBlend ? blendMaterial : blitMaterial;
            Graphics.DrawTexture(ref arguments);
        }

        public static void Box(Rect position, string text) { Box(position, GUIContent.Temp(text), s_Skin.box); }
        public static void Box(Rect position, Texture image) { Box(position, GUIContent.Temp(image), s_Skin.box); }
        public static void Box(Rect position, GUIContent content) { Box(position, content, s_Skin.box); }
        public static void Box(Rect position, string text, GUIStyle style) { Box(position, GUIContent.Temp(text), style); }
        public static void Box(Rect position, Texture image, GUIStyle style) { Box(position, GUIContent.Temp(image), style); }

        public static void Box(Rect position, GUIContent content, GUIStyle style)
        {
            GUIUtility.CheckOnGUI();
            int id = GUIUtility.GetControlID(boxHint, FocusType.Passive);
            if (Event.current.type == EventType.Repaint)
                style.Draw(position, content, id, false);
        }

        public static bool Button(Rect position, string text) { return Button(position, GUIContent.Temp(text), s_Skin.button); }
        public static bool Button(Rect position, Texture image) { return Button(position, GUIContent.Temp(image), s_Skin.button); }
        public static bool Button(Rect position, GUIContent content) { return Button(position, content, s_Skin.button); }
        public static bool Button(Rect position, string text, GUIStyle style) { return Button(position, GUIContent.Temp(text), style); }
        public static bool Button(Rect position, Texture image, GUIStyle style) { return Button(position, GUIContent.Temp(image), style); }

        public static bool RepeatButton(Rect position, string text) { return DoRepeatButton(position, GUIContent.Temp(text), s_Skin.button, FocusType.Native); }
        public static bool RepeatButton(Rect position, Texture image) { return DoRepeatButton(position, GUIContent.Temp(image), s_Skin.button, FocusType.Native); }
        public static bool RepeatButton(Rect position, GUIContent content) { return DoRepeatButton(position, content, s_Skin.button, FocusType.Native); }
        public static bool RepeatButton(Rect position, string text, GUIStyle style) { return DoRepeatButton(position, GUIContent.Temp(text), style, FocusType.Native); }
        public static bool RepeatButton(Rect position, Texture image, GUIStyle style) { return DoRepeatButton(position, GUIContent.Temp(image), style, FocusType.Native); }
        public static bool RepeatButton(Rect position, GUIContent content, GUIStyle style) { return DoRepeatButton(position, content, style, FocusType.Native); }

        internal static bool DoRepeatButton(Rect position, GUIContent content, GUIStyle style, FocusType focusType)
        {
            GUIUtility.CheckOnGUI();
            int id = GUIUtility.GetControlID(repeatButtonHint, focusType, position);
            Event e = Event.current;
            switch (e.GetTypeForControl(id))
            {
                case EventType.MouseDown:
                    if (position.Contains(e.mousePosition))
                    {
                        GUIUtility.hotControl = id;
                        e.Use();
                    }
                    return false;
                case EventType.MouseUp:
                    if (GUIUtility.hotControl != id)
                        return false;
                    GUIUtility.hotControl = 0;
                    e.Use();
                    return position.Contains(e.mousePosition);
                case EventType.Repaint:
                    style.Draw(position, content, id, false);
                    return id == GUIUtility.hotControl && position.Contains(e.mousePosition);
                default:
                    return false;
            }
        }

        public static bool Toggle(Rect position, bool value, string text) { return Toggle(position, value, GUIContent.Temp(text), s_Skin.toggle); }
        public static bool Toggle(Rect position, bool value, Texture image) { return Toggle(position, value, GUIContent.Temp(image), s_Skin.toggle); }
        public static bool Toggle(Rect position, bool value, GUIContent content) { return Toggle(position, value, content, s_Skin.toggle); }
        public static bool Toggle(Rect position, bool value, string text, GUIStyle style) { return Toggle(position, value, GUIContent.Temp(text), style); }
        public static bool Toggle(Rect position, bool value, Texture image, GUIStyle style) { return Toggle(position, value, GUIContent.Temp(image), style); }

        public static bool Toggle(Rect position, bool value, GUIContent content, GUIStyle style)
        {
            int id = GUIUtility.GetControlID(toggleHint, FocusType.Native, position);
            return DoToggle(position, id, value, content, style.m_Ptr);
        }
    }
}
