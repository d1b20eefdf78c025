using System.Collections.Generic;
using TarneEngine;

namespace TarneGame.Bot
{
    // What a battle leg must show before it ends (setting demo.battle.due, comma-separated): each
    // item is an enemy class (the class or one it derives from), ':', a state and, for ":cut", that
    // the state was cut short, left for the hurt or the dead state (a stagger or a kill, whose exit
    // is the state's own). Each is told once as it is met; one still unmet as the leg's frames run
    // out fails the leg, so that a fight that went another way says so in the leg itself. It only
    // reads.
    public sealed class DueStates : MonoBehaviour
    {
        const string kSetting = "demo.battle.due";
        const string kTold = "battle: due: ";

        sealed class Due
        {
            public string kind;
            public string state;
            public bool cut;
            public bool met;

            public override string ToString()
            {
                return kind + " " + state + (cut ? " cut short" : "");
            }
        }

        readonly List<Due> dues = new List<Due>();
        readonly EnemyStateTrack track = new EnemyStateTrack(e => true);
        System.Action<Enemy, EnemyState> look;

        public static string Setting
        {
            get { return GameSettings.Get(kSetting, ""); }
        }

        // An item that does not read fails the leg: it would otherwise pass on nothing watched.
        public void Read(string listed)
        {
            foreach (string item in listed.Split(','))
            {
                string[] words = item.Trim().Split(':');
                if (words.Length < 2 || words.Length > 3 || words.Length == 3 && words[2] != "cut")
                {
                    if (item.Trim().Length != 0)
                        FlowLog.Write("battle: failed: " + kSetting + " item not understood: " + item.Trim());
                    continue;
                }
                dues.Add(new Due { kind = words[0], state = words[1], cut = words.Length == 3 });
            }
        }

        void Update()
        {
            LevelContext context = GameApp.Instance.levelContext;
            if (context == null || dues.Count == 0)
                return;
            track.Update(context, look ?? (look = Look));
        }

        void Look(Enemy e, EnemyState before)
        {
            string now = KindStates.NameOf(e.state);
            string was = before == null ? null : KindStates.NameOf(before);
            bool cutNow = e.state == Enemy.HurtState || e.state == Enemy.DeadState;
            foreach (Due d in dues)
            {
                if (d.met || !Is(e, d.kind) || (d.cut ? !cutNow || was != d.state : now != d.state))
                    continue;
                d.met = true;
                FlowLog.Write(kTold + "met " + d + ": the " + (EnemyType)e.enemyType + " " + e.unitName + (d.cut ? " went from it to " + now : " entered it"));
            }
        }

        static bool Is(Enemy e, string kind)
        {
            for (System.Type t = e.GetType(); t != null; t = t.BaseType)
                if (t.Name == kind)
                    return true;
            return false;
        }

        // The leg's last frame: whatever did not come within it fails the leg.
        void OnApplicationQuit()
        {
            foreach (Due d in dues)
                if (!d.met)
                    FlowLog.Write("battle: failed: the leg ended with " + d + " not met");
        }
    }
}
