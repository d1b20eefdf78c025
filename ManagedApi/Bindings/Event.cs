// A GUI event: the handle of a native event record. An event made by script code owns its record;
// the GUI's current event views the engine's record.
using System;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace TarneEngine
{
    public enum EventType
    {
        MouseDown = 0,
        MouseUp = 1,
        MouseMove = 2,
        MouseDrag = 3,
        KeyDown = 4,
        KeyUp = 5,
        ScrollWheel = 6,
        Repaint = 7,
        Layout = 8,
        DragUpdated = 9,
        DragPerform = 10,
        Ignore = 11,
        Used = 12,
        ValidateCommand = 13,
        ExecuteCommand = 14,
        DragExited = 15,
        ContextClick = 16,
    }

    [Flags]
    public enum EventModifiers
    {
        None = 0,
        Shift = 1,
        Control = 2,
        Alt = 4,
        Command = 8,
        Numeric = 16,
        CapsLock = 32,
        FunctionKey = 64,
    }

    [StructLayout(LayoutKind.Sequential)]
    public sealed partial class Event
    {
        internal IntPtr m_Ptr;
        private readonly bool m_Owned;

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void Init();
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void Cleanup();
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void InitCopy(Event other);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void InitPtr(IntPtr ptr);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern EventType GetTypeForControl(int controlID);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_CALL_Internal_SetMousePosition(ref Vector2 value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void Internal_GetMousePosition(out Vector2 value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_CALL_Internal_SetMouseDelta(ref Vector2 value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void Internal_GetMouseDelta(out Vector2 value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_SetNativeEvent(IntPtr ptr);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void Use();

        public Event() { Init(); m_Owned = true; }

        public Event(Event other)
        {
            if (other == null)
                throw new ArgumentException("Event to copy from is null.");
            InitCopy(other);
            m_Owned = true;
        }

        internal Event(IntPtr ptr) { InitPtr(ptr); }

        ~Event()
        {
            if (m_Owned)
                Cleanup();
        }

        public extern EventType rawType { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public extern EventType type { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public Vector2 mousePosition
        {
            get { Vector2 v; Internal_GetMousePosition(out v); return v; }
            set { INTERNAL_CALL_Internal_SetMousePosition(ref value); }
        }
        public Vector2 delta
        {
            get { Vector2 v; Internal_GetMouseDelta(out v); return v; }
            set { INTERNAL_CALL_Internal_SetMouseDelta(ref value); }
        }
        public extern int button { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public extern EventModifiers modifiers { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public extern float pressure { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public extern int clickCount { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public extern char character { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public extern string commandName { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public extern KeyCode keyCode { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }

        private static Event s_Current;
        private static Event s_MasterEvent;

        public static Event current
        {
            get { return s_Current; }
            set
            {
                s_Current = value ?? s_MasterEvent;
                Internal_SetNativeEvent(s_Current.m_Ptr);
            }
        }

        // Called by the engine before it dispatches GUI input.
        private static void Internal_MakeMasterEventCurrent()
        {
            if (s_MasterEvent == null)
                s_MasterEvent = new Event();
            s_Current = s_MasterEvent;
            Internal_SetNativeEvent(s_MasterEvent.m_Ptr);
        }

        bool HasModifier(EventModifiers bit) { return (modifiers & bit) != 0; }

        void SetModifier(EventModifiers bit, bool on)
        {
            EventModifiers word = modifiers;
            modifiers = on ? word | bit : word & ~bit;
        }

        public bool shift { get { return HasModifier(EventModifiers.Shift); } set { SetModifier(EventModifiers.Shift, value); } }
        public bool control { get { return HasModifier(EventModifiers.Control); } set { SetModifier(EventModifiers.Control, value); } }
        public bool alt { get { return HasModifier(EventModifiers.Alt); } set { SetModifier(EventModifiers.Alt, value); } }
        public bool command { get { return HasModifier(EventModifiers.Command); } set { SetModifier(EventModifiers.Command, value); } }
        public bool capsLock { get { return HasModifier(EventModifiers.CapsLock); } set { SetModifier(EventModifiers.CapsLock, value); } }
        public bool numeric { get { return HasModifier(EventModifiers.Numeric); } set { SetModifier(EventModifiers.Numeric, value); } }
        public bool functionKey { get { return HasModifier(EventModifiers.FunctionKey); } }

        // A fixed ray: this player has no pointer ray to offer. Assignments are ignored.
        public Ray mouseRay { get { return new Ray(Vector3.up, Vector3.up); } set { } }

        public override string ToString()
        {
            if (isKey)
            {
                if (character == '\0')
                    return string.Format("Event:{0}   Character:\\0   Modifiers:{1}   KeyCode:{2}", type, modifiers, keyCode);
                return "Event:" + type + "   Character:" + (int)character + "   Modifiers:" + modifiers + "   KeyCode:" + keyCode;
            }
            if (isMouse)
                return string.Format("Event: type:{0}   mousePosition:{1}   modifiers:{2}", type, mousePosition, modifiers);
            if (type == EventType.ExecuteCommand || type == EventType.ValidateCommand)
                return string.Format("Event: type:{0}   commandName:{1}", type, commandName);
            return type.ToString();
        }
    }
}
