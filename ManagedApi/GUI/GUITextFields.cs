// Text and password fields. The editing happens in the on-screen keyboard a press opens: while it
// is open the field shows and returns what the keyboard holds.
namespace TarneEngine
{
    public static partial class GUI
    {
        // The field that opened the keyboard last; -1 when none.
        internal static int activeTextFieldID = -1;

        public static string TextField(Rect position, string text) { return DoTextOverload(position, text, false, -1, skin.textField); }
        public static string TextField(Rect position, string text, int maxLength) { return DoTextOverload(position, text, false, maxLength, skin.textField); }
        public static string TextField(Rect position, string text, GUIStyle style) { return DoTextOverload(position, text, false, -1, style); }
        // Single-line like every text field overload.
        public static string TextField(Rect position, string text, int maxLength, GUIStyle style) { return DoTextOverload(position, text, false, maxLength, style); }

        public static string TextArea(Rect position, string text) { return DoTextOverload(position, text, true, -1, skin.textArea); }
        public static string TextArea(Rect position, string text, int maxLength) { return DoTextOverload(position, text, true, maxLength, skin.textArea); }
        public static string TextArea(Rect position, string text, GUIStyle style) { return DoTextOverload(position, text, true, -1, style); }
        // Multi-line like every text area overload.
        public static string TextArea(Rect position, string text, int maxLength, GUIStyle style) { return DoTextOverload(position, text, true, maxLength, style); }

        public static string TextArea(Rect position, GUIContent content, int maxLength, GUIStyle style)
        {
            GUIContent temp = GUIContent.Temp(content.text, content.image);
            DoTextField(position, GUIUtility.GetControlID(FocusType.Keyboard, position), temp, true, maxLength, style);
            return temp.text;
        }

        static string DoTextOverload(Rect position, string text, bool multiline, int maxLength, GUIStyle style)
        {
            GUIContent temp = GUIContent.Temp(text);
            DoTextField(position, GUIUtility.GetControlID(FocusType.Keyboard, position), temp, multiline, maxLength, style);
            return temp.text;
        }

        public static string PasswordField(Rect position, string password, char maskChar) { return PasswordField(position, password, maskChar, -1, skin.textField); }
        public static string PasswordField(Rect position, string password, char maskChar, int maxLength) { return PasswordField(position, password, maskChar, maxLength, skin.textField); }
        public static string PasswordField(Rect position, string password, char maskChar, GUIStyle style) { return PasswordField(position, password, maskChar, -1, style); }

        // Reports a new password only in the event in which the keyboard finished.
        public static string PasswordField(Rect position, string password, char maskChar, int maxLength, GUIStyle style)
        {
            // Before the mask reads the current event, which outside OnGUI may not exist yet.
            GUIUtility.CheckOnGUI();
            GUIContent temp = GUIContent.Temp(MaskedPasswordText(password, maskChar));
            bool wasChanged = changed;
            changed = false;
            DoTextField(position, GUIUtility.GetControlID(FocusType.Keyboard), temp, false, maxLength, style, password, maskChar);
            string result = changed ? temp.text : password;
            changed = changed || wasChanged;
            return result;
        }

        // The mask in the events that show or press the field; the password itself in the others.
        internal static string MaskedPasswordText(string password, char maskChar)
        {
            EventType type = Event.current.type;
            if (type == EventType.Repaint || type == EventType.MouseDown)
                return new string(maskChar, password.Length);
            return password;
        }

        internal static void DoTextField(Rect position, int id, GUIContent content, bool multiline, int maxLength, GUIStyle style)
        {
            DoTextField(position, id, content, multiline, maxLength, style, null, '\0');
        }

        internal static void DoTextField(Rect position, int id, GUIContent content, bool multiline, int maxLength, GUIStyle style,
                                         string secureText)
        {
            DoTextField(position, id, content, multiline, maxLength, style, secureText, '\0');
        }

        internal static void DoTextField(Rect position, int id, GUIContent content, bool multiline, int maxLength, GUIStyle style,
                                         string secureText, char maskChar)
        {
            CutToMaximumLength(content, maxLength);
            GUIUtility.CheckOnGUI();
            TextEditor editor = (TextEditor)GUIUtility.GetStateObject(typeof(TextEditor), id);
            editor.content.text = content.text;
            editor.SaveBackup();
            editor.rect = position;
            editor.style = style;
            editor.multiline = multiline;
            editor.controlId = id;
            editor.ClampPos();

            Event e = Event.current;
            switch (e.type)
            {
                case EventType.MouseDown:
                    if (!position.Contains(e.mousePosition))
                        break;
                    GUIUtility.hotControl = id;
                    if (activeTextFieldID != -1 && activeTextFieldID != id)
                    {
                        // The old keyboard object is left to its finalizer.
                        TextEditor previous = GUIUtility.QueryStateObject(typeof(TextEditor), activeTextFieldID) as TextEditor;
                        if (previous != null)
                            previous.keyboard = null;
                    }
                    activeTextFieldID = id;
                    if (GUIUtility.keyboardControl != id)
                        GUIUtility.keyboardControl = id;
                    editor.keyboard = TouchScreenKeyboard.Open(secureText ?? content.text, TouchScreenKeyboardType.Default, true, multiline,
                                                               secureText != null);
                    e.Use();
                    break;
                case EventType.Repaint:
                    if (editor.keyboard != null)
                    {
                        content.text = editor.keyboard.text;
                        CutToMaximumLength(content, maxLength);
                        if (editor.keyboard.done)
                        {
                            editor.keyboard = null;
                            changed = true;
                        }
                    }
                    if (secureText == null)
                    {
                        style.Draw(position, content, id, false);
                        break;
                    }
                    string typed = content.text;
                    content.text = new string(maskChar, typed.Length);
                    try
                    {
                        style.Draw(position, content, id, false);
                    }
                    finally
                    {
                        content.text = typed;
                    }
                    break;
            }
        }

        // A null text raises here, whatever the maximum.
        static void CutToMaximumLength(GUIContent content, int maxLength)
        {
            if (content.text.Length > maxLength && maxLength >= 0)
                content.text = content.text.Substring(0, maxLength);
        }
    }
}
