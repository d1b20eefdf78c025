// Internal calls of LocalNotification whose engine side is not written yet. Each is declared without
// parameters and result until its class is written; the native table answers every one
// with a zero value (after the receiver check for instance calls).
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public partial class LocalNotification
    {
        internal System.IntPtr m_Ptr;

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void SetFireDate();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_alertBody();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_applicationIconBadgeNumber();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_soundName();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_defaultSoundName();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void Destroy();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void InitWrapper();
    }
}
