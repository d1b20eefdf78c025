using System.Collections.Generic;
using System.Reflection;
using TarneEngine;

namespace TarneGame.Bot
{
    // What the fought kinds did, told in the flow (setting demo.battle.states 1, the kinds2 leg):
    // each state a kind enters the first time (the knight's guard with the share of a blow it
    // takes), photographed for a few of them, and the homing missiles' bursts with the hero's
    // health before and after. It only reads: the fight itself is the fighter's.
    public sealed class KindStates : MonoBehaviour
    {
        const string kSetting = "demo.battle.states";
        const int kMissileLookFrames = 15;
        // The states photographed at their first entry, a second in, and the shots' names.
        static readonly string[] kShotStates = { "GuardState", "RocketSalvoState", "GrenadeSalvoState", "SpinState", "DashState" };
        static readonly string[] kShots = {
            "Kinds2-KnightGuard.png", "Kinds2-DroneRockets.png", "Kinds2-Grenades.png", "Kinds2-BerserkerSpin.png", "Kinds2-GrenadierDash.png",
        };

        public static bool Enabled
        {
            get { return GameSettings.Get(kSetting, "0") == "1"; }
        }

        readonly EnemyStateTrack m_Track = new EnemyStateTrack(e => e.IsInPlay());
        System.Action<Enemy, EnemyState> m_Tell;
        // The hero of the frame being told.
        LocalHero m_Hero;
        readonly HashSet<string> m_Told = new HashSet<string>();
        static readonly Dictionary<EnemyState, string> s_Names = new Dictionary<EnemyState, string>();
        readonly bool[] m_Shot = new bool[kShotStates.Length];
        const string kMissileTold = "missile";
        HomingMissile m_Missile;
        bool m_Watching;
        bool m_HeroDown;
        Vector3 m_MissileAt;
        int m_HealthAtLaunch;
        int m_Frame;
        float m_ShotAt = -1f;
        string m_ShotName;

        void Update()
        {
            GameApp app = GameApp.Instance;
            LevelContext context = app.levelContext;
            LocalHero hero = app.worldState == null ? null : app.worldState.LocalPlayer;
            if (context == null || hero == null)
                return;
            if (m_ShotAt >= 0f && Time.time >= m_ShotAt)
            {
                m_ShotAt = -1f;
                Application.CaptureScreenshot(m_ShotName);
                FlowLog.Write("kinds: " + m_ShotName + " shows it");
            }
            m_Hero = hero;
            m_Track.Update(context, m_Tell ?? (m_Tell = Tell));
            WatchMissile(hero);
            bool down = hero.Health <= 0;
            if (down != m_HeroDown)
                FlowLog.Write(down ? "kinds: the hero is down" : "kinds: the hero is up again, health " + hero.Health);
            m_HeroDown = down;
        }

        void Tell(Enemy e, EnemyState before)
        {
            LocalHero hero = m_Hero;
            string state = NameOf(e.state);
            string kind = ((EnemyType)e.enemyType).ToString();
            if (!m_Told.Add(kind + " " + state))
                return;
            string line = "kinds: the " + kind + " " + e.unitName + " enters " + state;
            if (e is KnightEnemy && e.state == KnightEnemy.GuardState)
                line += ", taking " + e.guardFactor + " % of a blow";
            FlowLog.Write(line + ", " + StickWalk.Flat(e.transform.position - hero.Position).magnitude.ToString("0.0") + " m from the hero");
            int shot = System.Array.IndexOf(kShotStates, state);
            if (shot >= 0 && !m_Shot[shot] && m_ShotAt < 0f)
            {
                m_Shot[shot] = true;
                m_ShotAt = Time.time + 1f;
                m_ShotName = kShots[shot];
            }
        }

        // A missile is looked for every few frames; once it is gone its burst is told.
        void WatchMissile(LocalHero hero)
        {
            if (m_Watching)
            {
                if (m_Missile != null)
                {
                    m_MissileAt = m_Missile.transform.position;
                    return;
                }
                m_Watching = false;
                FlowLog.Write("kinds: the homing missile burst " + (m_MissileAt - hero.Position).magnitude.ToString("0.0")
                              + " m from the hero, her health and shield " + m_HealthAtLaunch + " -> " + (hero.Health + hero.ValuePool));
                return;
            }
            if (m_Told.Contains(kMissileTold) || ++m_Frame % kMissileLookFrames != 0)
                return;
            foreach (Object o in Object.FindObjectsOfType(typeof(HomingMissile)))
            {
                var found = o as HomingMissile;
                if (found == null || found.inert)
                    continue;
                m_Told.Add(kMissileTold);
                m_Watching = true;
                m_Missile = found;
                m_MissileAt = found.transform.position;
                m_HealthAtLaunch = hero.Health + hero.ValuePool;
                FlowLog.Write("kinds: a homing missile in flight, " + (m_MissileAt - hero.Position).magnitude.ToString("0.0") + " m from the hero");
                return;
            }
        }

        // A state's name: a gunner state's own, else the name of the static field that holds it in
        // the enemy classes; looked up once.
        public static string NameOf(EnemyState state)
        {
            if (state == null)
                return "none";
            var gunner = state as GunnerState;
            if (gunner != null)
                return gunner.name;
            string name;
            if (s_Names.TryGetValue(state, out name))
                return name;
            name = state.GetType().Name;
            foreach (System.Type t in typeof(Enemy).Assembly.GetTypes())
            {
                if (!typeof(Enemy).IsAssignableFrom(t))
                    continue;
                foreach (FieldInfo f in t.GetFields(BindingFlags.Public | BindingFlags.Static | BindingFlags.DeclaredOnly))
                    if (typeof(EnemyState).IsAssignableFrom(f.FieldType) && ReferenceEquals(f.GetValue(null), state))
                        name = f.Name;
            }
            s_Names[state] = name;
            return name;
        }
    }
}
