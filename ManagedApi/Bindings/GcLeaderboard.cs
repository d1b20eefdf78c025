// Internal calls of GcLeaderboard whose engine side is not written yet. Each is declared without
// parameters and result until its class is written; the native table answers every one
// with a zero value (after the receiver check for instance calls).
using System.Runtime.CompilerServices;
using TarneEngine;

namespace TarneEngine.SocialPlatforms.GameCenter
{
    public partial class GcLeaderboard
    {
        internal System.IntPtr m_Ptr;

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void Internal_LoadScores();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void Internal_LoadScoresWithUsers();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void Loading();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void Dispose();
    }
}
