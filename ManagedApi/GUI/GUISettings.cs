using System;
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    // Text-editing settings of a skin.
    [Serializable]
    public sealed class GUISettings
    {
        [SerializeField] bool m_DoubleClickSelectsWord = true;
        [SerializeField] bool m_TripleClickSelectsLine = true;
        [SerializeField] Color m_CursorColor = Color.white;
        [SerializeField] float m_CursorFlashSpeed = -1f;
        [SerializeField] Color m_SelectionColor = new Color(0.5f, 0.5f, 1f, 1f);

        internal bool doubleClickSelectsWord { get { return m_DoubleClickSelectsWord; } }
        internal bool tripleClickSelectsLine { get { return m_TripleClickSelectsLine; } }
        public Color cursorColor { get { return m_CursorColor; } }
        // A negative speed defers to the platform's blink period.
        public float cursorFlashSpeed
        {
            get { return m_CursorFlashSpeed >= 0f ? m_CursorFlashSpeed : Internal_GetCursorFlashSpeed(); }
        }
        public Color selectionColor { get { return m_SelectionColor; } }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern float Internal_GetCursorFlashSpeed();
    }
}
