using System.Collections.Generic;
using TarneEngine;

namespace TarneGame.Bot
{
    // What the boss legs' steps share in telling a fight: a boss's health in percent, the words a
    // state is told by, and a screenshot taken a moment after what it shows begins.
    public sealed class BossTelling
    {
        // The flow lines' prefix; what the shots show, by the line that tells them.
        readonly string log;
        string shot, shows;
        // Game seconds; negative while no shot waits.
        float shotAt = -1f;

        public BossTelling(string log)
        {
            this.log = log;
        }

        public static int Percent(Enemy e)
        {
            return e.maxHealth > 0 ? e.Health * 100 / e.maxHealth : 0;
        }

        // Not yet felled: a felled boss keeps its grey body in play.
        public static bool Fighting(Enemy e)
        {
            return e != null && e.Health > 0 && e.state != Enemy.DeadState && e.state != Enemy.RemovedState;
        }

        // Null for a state the table does not tell.
        public static string Name(KeyValuePair<EnemyState, string>[] names, EnemyState s)
        {
            foreach (KeyValuePair<EnemyState, string> n in names)
                if (n.Key == s)
                    return n.Value;
            return null;
        }

        // A shot the seconds given from now, unless one already waits.
        public void ShootIn(string name, float seconds, string what)
        {
            if (shotAt >= 0f)
                return;
            shot = name;
            shows = what;
            shotAt = Time.time + seconds;
        }

        // Each frame: the waiting shot once its moment has come.
        public void Shoot()
        {
            if (shotAt < 0f || Time.time < shotAt)
                return;
            shotAt = -1f;
            Application.CaptureScreenshot(shot);
            FlowLog.Write(log + shot + " shows " + shows);
        }
    }
}
