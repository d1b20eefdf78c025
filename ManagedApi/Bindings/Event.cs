// Internal calls of Event whose engine side is not written yet. Each is declared without
// parameters and result until its class is written; the native table answers every one
// with a zero value (after the receiver check for instance calls).
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public partial class Event
    {
        internal System.IntPtr m_Ptr;

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void Init();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void Cleanup();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void InitCopy();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void InitPtr();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_rawType();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_type();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_type();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void GetTypeForControl();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_CALL_Internal_SetMousePosition();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void Internal_GetMousePosition();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_CALL_Internal_SetMouseDelta();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void Internal_GetMouseDelta();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_button();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_button();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_modifiers();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_modifiers();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_pressure();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_pressure();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_clickCount();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_clickCount();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_character();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_character();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_commandName();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_commandName();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_keyCode();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_keyCode();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void Internal_SetNativeEvent();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void Use();
    }
}
