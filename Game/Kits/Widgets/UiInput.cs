using System.Text;
using TarneEngine;

namespace TarneKits.Widgets
{
    // A text field shown by a label. Selected (by a tap, or by setting selected), it takes text
    // from the on-screen keyboard where the platform has one and otherwise from the camera's typed
    // characters ("OnInput": backspace deletes, return submits, other control characters are
    // dropped). While selected the label shows the text with a caret; unselected and empty it
    // shows defaultText. maxChars counts UTF-16 units and never splits a surrogate pair.
    public class UiInput : MonoBehaviour
    {
        public enum InputType { Standard, AutoCorrect, Password }

        public delegate char Validator(string currentText, char nextChar);
        public delegate void OnChange(string text, char added);
        public delegate void OnSubmit(string text);

        public const string Caret = "|";

        public static UiInput current;

        public UiLabel label;
        // 0: no limit.
        public int maxChars;
        public string defaultText = "";
        public Color activeColor = Color.white;
        public InputType inputType = InputType.Standard;
        // The character to add for the one typed, or 0 to drop it.
        public Validator validator;
        // After each edit: the new text and the character added (0 for a deletion or a new text).
        public OnChange onChange;
        // The input's own object when unset.
        public GameObject eventReceiver;
        public string functionName = "OnSubmit";
        public OnSubmit onSubmit;

        string mText = "";
        Color mDefaultColor = Color.white;
        bool mSelected;
        bool mStarted;
        TouchScreenKeyboard mKeyboard;
        // The keyboard's text as last read or written, so that only its changes are taken.
        string mKeyboardText;

        public virtual string text
        {
            get { return mText; }
            set
            {
                mText = value ?? "";
                if (maxChars > 0)
                    mText = Truncate(mText, maxChars);
                if (mKeyboard != null)
                {
                    mKeyboard.text = mText;
                    mKeyboardText = mText;
                }
                UpdateLabel();
            }
        }

        public TouchScreenKeyboard keyboard { get { return mKeyboard; } }

        public bool selected
        {
            get { return mSelected; }
            set
            {
                if (value)
                    WidgetCamera.selectedObject = gameObject;
                else if (WidgetCamera.selectedObject == gameObject)
                    WidgetCamera.selectedObject = null;
                // Selection by the camera notifies OnSelect; a disabled camera or none still selects.
                if (mSelected != value)
                    OnSelect(value);
            }
        }

        // A selected field that shows takes the keyboard: the keys' other uses (the play view's,
        // the HUD's) must not act on what is typed.
        public static bool KeyboardTaken
        {
            get
            {
                GameObject go = WidgetCamera.selectedObject;
                UiInput field = go != null && go.activeInHierarchy ? go.GetComponent<UiInput>() : null;
                return field != null && field.enabled && field.mSelected;
            }
        }

        // Where the platform shows a keyboard of its own.
        static bool keyboardSupported { get { return Application.platform == RuntimePlatform.IPhonePlayer; } }

        void Init()
        {
            if (mStarted)
                return;
            mStarted = true;
            if (label == null)
                label = GetComponentInChildren<UiLabel>();
            if (label != null)
            {
                mDefaultColor = label.color;
                if (string.IsNullOrEmpty(defaultText))
                    defaultText = label.text;
            }
            UpdateLabel();
        }

        void Start()
        {
            Init();
        }

        void OnDisable()
        {
            if (mSelected)
                selected = false;
        }

        void OnSelect(bool isSelected)
        {
            Init();
            if (mSelected == isSelected)
                return;
            mSelected = isSelected;
            if (label != null)
                label.color = isSelected ? activeColor : mDefaultColor;
            if (isSelected)
            {
                if (keyboardSupported)
                {
                    mKeyboard = TouchScreenKeyboard.Open(mText, TouchScreenKeyboardType.Default,
                                                         inputType == InputType.AutoCorrect, false,
                                                         inputType == InputType.Password);
                    mKeyboardText = mKeyboard.text;
                }
            }
            else if (mKeyboard != null)
            {
                mKeyboard.active = false;
                mKeyboard = null;
            }
            UpdateLabel();
        }

        void Update()
        {
            if (mKeyboard == null || !mSelected)
                return;
            string typed = mKeyboard.text;
            if (typed != null && typed != mKeyboardText)
            {
                mKeyboardText = typed;
                // The keyboard's whole text, taken a character at a time through the rules.
                mText = "";
                char last = '\0';
                for (int i = 0; i < typed.Length; ++i)
                    last = Add(typed, ref i);
                if (mText != typed)
                {
                    mKeyboard.text = mText;
                    mKeyboardText = mText;
                }
                Changed(last);
            }
            if (mKeyboard != null && mKeyboard.done)
                Submit();
        }

        // The camera's typed characters for the selection.
        void OnInput(string input)
        {
            if (!mSelected || !enabled || string.IsNullOrEmpty(input))
                return;
            for (int i = 0; i < input.Length; ++i)
            {
                char ch = input[i];
                if (ch == '\b')
                {
                    if (mText.Length == 0)
                        continue;
                    int cut = mText.Length >= 2 && char.IsSurrogatePair(mText[mText.Length - 2], mText[mText.Length - 1]) ? 2 : 1;
                    mText = mText.Substring(0, mText.Length - cut);
                    Changed('\0');
                }
                else if (ch == '\r' || ch == '\n')
                {
                    Submit();
                    if (!mSelected)
                        return;
                }
                else if (ch >= ' ' && ch != '\u007f')
                {
                    char added = Add(input, ref i);
                    if (added != '\0')
                        Changed(added);
                }
            }
        }

        // Adds source[i] (and its low surrogate, moving i past it) through the validator and the
        // limit; the character added, or 0.
        char Add(string source, ref int i)
        {
            char ch = source[i];
            if (char.IsHighSurrogate(ch) && i + 1 < source.Length && char.IsLowSurrogate(source[i + 1]))
            {
                char low = source[++i];
                if (maxChars > 0 && mText.Length + 2 > maxChars)
                    return '\0';
                if (validator != null && (validator(mText, ch) == '\0' || validator(mText + ch, low) == '\0'))
                    return '\0';
                mText = mText + ch + low;
                return low;
            }
            if (char.IsSurrogate(ch) || ch < ' ')
                return '\0';
            if (maxChars > 0 && mText.Length >= maxChars)
                return '\0';
            if (validator != null)
                ch = validator(mText, ch);
            if (ch == '\0')
                return '\0';
            mText += ch;
            return ch;
        }

        // At most max UTF-16 units, never ending inside a surrogate pair.
        public static string Truncate(string value, int max)
        {
            if (value.Length <= max)
                return value;
            int cut = max;
            if (cut > 0 && char.IsHighSurrogate(value[cut - 1]))
                --cut;
            return value.Substring(0, cut);
        }

        void Changed(char added)
        {
            UpdateLabel();
            if (onChange != null)
                onChange(mText, added);
        }

        // Notifies the text and leaves the field.
        void Submit()
        {
            UiInput previous = current;
            current = this;
            if (onSubmit != null)
                onSubmit(mText);
            WidgetTools.Notify(eventReceiver, gameObject, functionName, mText);
            current = previous;
            selected = false;
        }

        void UpdateLabel()
        {
            if (label == null)
                return;
            string shown;
            if (mSelected)
                shown = Masked(mText) + Caret;
            else if (mText.Length == 0)
                shown = defaultText;
            else
                shown = Masked(mText);
            label.supportEncoding = false;
            label.text = shown;
        }

        string Masked(string value)
        {
            if (inputType != InputType.Password)
                return value;
            var masked = new StringBuilder(value.Length);
            for (int i = 0; i < value.Length; ++i)
                if (!char.IsLowSurrogate(value[i]))
                    masked.Append('*');
            return masked.ToString();
        }
    }
}
