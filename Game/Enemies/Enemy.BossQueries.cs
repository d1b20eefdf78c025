using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // Queries the boss kinds make of their surroundings and clips.
    public partial class Enemy
    {
        // Online the mean flat distance to the engaged live players (0 with none); offline the
        // distance to the local player.
        public virtual float MeanUnitDistance()
        {
            if (!App.netSession.IsOnline())
                return DistanceToLocalPlayer();
            int n = 0;
            foreach (Player p in engagedPlayers)
                if (p != null && p.CanAct() && p.transform != null)
                    ++n;
            return n == 0 ? 0f : SumFlatDistanceToPlayers() / n;
        }

        // Who a missile salvo aims at: offline the local player while he is alive, online every live
        // engaged player. A list of its own, unlike the candidate lists.
        public List<GameUnit> CollectMissileTargets()
        {
            return new List<GameUnit>(GetLivePlayers());
        }

        // True once as the clip time t passes the marker's moment, and once when t wraps to the
        // clip's start before reaching it. A marker whose last time is at its moment (reset with
        // Disarm) stays quiet until its time has fallen below the moment.
        public static bool PassedMoment(ref AnimationKey marker, float t)
        {
            float last = marker.lastTime;
            marker.lastTime = t;
            return last < marker.keyTime && (t >= marker.keyTime || t < last);
        }
    }
}
