using System;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace TarneEngine
{
    // A notification the platform shows at its fire date, filled by scripts and handed to
    // NotificationServices.ScheduleLocalNotification (the platform keeps its own copy).
    [StructLayout(LayoutKind.Sequential)]
    public sealed partial class LocalNotification
    {
        // The native notification cell; owned from construction until the finalizer.
        internal IntPtr m_Ptr;

        // 1 January 2001, 00:00:00 UTC, the platform's reference date.
        static long m_ReferenceDateTicks = new DateTime(2001, 1, 1, 0, 0, 0, DateTimeKind.Utc).Ticks;

        public LocalNotification()
        {
            InitWrapper();
        }

        ~LocalNotification()
        {
            Destroy();
        }

        public DateTime fireDate
        {
            set { SetFireDate((value.ToUniversalTime().Ticks - m_ReferenceDateTicks) / 10000000.0); }
        }

        // Null clears it.
        public extern string alertBody { [MethodImpl(MethodImplOptions.InternalCall)] set; }

        public extern int applicationIconBadgeNumber { [MethodImpl(MethodImplOptions.InternalCall)] set; }

        // Null clears it; defaultSoundName asks for the platform's own sound.
        public extern string soundName { [MethodImpl(MethodImplOptions.InternalCall)] set; }

        // Null when the platform has none.
        public static extern string defaultSoundName { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void SetFireDate(double secondsSinceReferenceDate);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void Destroy();
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void InitWrapper();
    }
}
