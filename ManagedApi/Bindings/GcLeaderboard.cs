using System;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace TarneEngine.SocialPlatforms.GameCenter
{
    // One native leaderboard request filling one script-side Leaderboard.
    [StructLayout(LayoutKind.Sequential)]
    public class GcLeaderboard
    {
        // The native request; zero until the first load, and again after Dispose.
        internal IntPtr m_NativeLeaderboard;
        Leaderboard m_Board;

        internal GcLeaderboard(Leaderboard board)
        {
            m_Board = board;
        }

        ~GcLeaderboard()
        {
            Dispose();
        }

        internal bool Contains(Leaderboard board)
        {
            return ReferenceEquals(m_Board, board);
        }

        // Called by the native layer on the main thread when the scores arrive.
        internal void SetScores(GcScoreData[] data)
        {
            if (m_Board == null)
                return;
            Score[] scores = new Score[data.Length];
            for (int i = 0; i < data.Length; i++)
                scores[i] = data[i].MakeScore();
            m_Board.SetScores(scores);
        }

        internal void SetLocalScore(GcScoreData data)
        {
            if (m_Board != null)
                m_Board.SetLocalPlayerScore(data.MakeScore());
        }

        internal void SetMaxRange(uint maxRange)
        {
            if (m_Board != null)
                m_Board.SetMaxRange(maxRange);
        }

        internal void SetTitle(string title)
        {
            if (m_Board != null)
                m_Board.SetTitle(title);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void Internal_LoadScores(string category, int from, int count, int playerScope, int timeScope);
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void Internal_LoadScoresWithUsers(string category, int timeScope, string[] userIDs);
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern bool Loading();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void Dispose();
    }
}
