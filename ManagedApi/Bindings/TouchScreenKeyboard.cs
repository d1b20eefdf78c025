using System;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace TarneEngine
{
    // The platform's keyboard-type codes, handed over unchanged.
    public enum TouchScreenKeyboardType
    {
        Default = 0,
        ASCIICapable = 1,
        NumbersAndPunctuation = 2,
        URL = 3,
        NumberPad = 4,
        PhonePad = 5,
        NamePhonePad = 6,
        EmailAddress = 7,
    }

    [StructLayout(LayoutKind.Sequential)]
    internal struct TouchScreenKeyboard_InternalConstructorHelperArguments
    {
        public string text;
        public string textPlaceholder;
        public uint keyboardType;
        public uint autocorrection; // 1 true, 0 false, as the three below
        public uint multiline;
        public uint secure;
        public uint alert;
    }

    // The handle of the on-screen keyboard: opened by the constructor, closed by the finalizer.
    [StructLayout(LayoutKind.Sequential)]
    public sealed partial class TouchScreenKeyboard
    {
        internal IntPtr m_Ptr;

        public TouchScreenKeyboard(string text, TouchScreenKeyboardType keyboardType, bool autocorrection, bool multiline,
                                   bool secure, bool alert, string textPlaceholder)
        {
            TouchScreenKeyboard_InternalConstructorHelperArguments arguments =
                new TouchScreenKeyboard_InternalConstructorHelperArguments();
            arguments.text = text;
            arguments.textPlaceholder = textPlaceholder;
            arguments.keyboardType = (uint)keyboardType;
            arguments.autocorrection = autocorrection ? 1u : 0u;
            arguments.multiline = multiline ? 1u : 0u;
            arguments.secure = secure ? 1u : 0u;
            arguments.alert = alert ? 1u : 0u;
            TouchScreenKeyboard_InternalConstructorHelper(arguments);
        }

        ~TouchScreenKeyboard()
        {
            Destroy();
        }

        public static TouchScreenKeyboard Open(string text, TouchScreenKeyboardType keyboardType, bool autocorrection,
                                               bool multiline, bool secure, bool alert, string textPlaceholder)
        {
            return new TouchScreenKeyboard(text, keyboardType, autocorrection, multiline, secure, alert, textPlaceholder);
        }

        public static TouchScreenKeyboard Open(string text, TouchScreenKeyboardType keyboardType, bool autocorrection,
                                               bool multiline, bool secure)
        {
            return Open(text, keyboardType, autocorrection, multiline, secure, false, "");
        }

        public static TouchScreenKeyboard Open(string text, TouchScreenKeyboardType keyboardType, bool autocorrection)
        {
            return Open(text, keyboardType, autocorrection, false, false, false, "");
        }

        public extern string text
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public extern bool active { [MethodImpl(MethodImplOptions.InternalCall)] set; }

        public extern bool done { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void TouchScreenKeyboard_InternalConstructorHelper(TouchScreenKeyboard_InternalConstructorHelperArguments arguments);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void Destroy();
    }
}
