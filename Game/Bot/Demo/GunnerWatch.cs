using System.Collections.Generic;
using TarneEngine;

namespace TarneGame.Bot
{
    // What the gunners of the fighter's battles do, told in the flow (the gunners leg's cover fight):
    // a gunner's runs to covers, its bursts from them, its crouching, ducking, rising and leaving, its fire
    // from the open, its being put under fire and its repositions, each line once a gunner so that
    // the lines stay few. The first burst from a cover is photographed a moment later (CoverShot), when its
    // tracers fly. It only reads the enemies; the fight is the fighter's.
    sealed class GunnerWatch
    {
        public const string CoverShot = "CoverFight.png";
        const float kShotDelay = 0.3f;

        // What a state tells, by its singleton; states not listed tell nothing.
        static readonly Dictionary<EnemyState, string> s_Told = new Dictionary<EnemyState, string> {
            { GunnerEnemy.RunToCoverState, "runs to" },
            { GunnerEnemy.MoveToFiringSpotState, "walks out to the firing spot of" },
            { GunnerEnemy.PillarBurstState, "fires a burst beside" },
            { GunnerEnemy.MoveToHiddenSpotState, "walks back behind" },
            { GunnerEnemy.WaitBehindPillarState, "waits behind" },
            { GunnerEnemy.PeekBurstState, "fires a burst peeking over" },
            { GunnerEnemy.StandBurstState, "fires a burst standing over" },
            { GunnerEnemy.AimOverCoverState, "aims over" },
            { GunnerEnemy.HoldCoverState, "crouches behind" },
            { GunnerEnemy.DuckFromPeekState, "ducks from its peek behind" },
            { GunnerEnemy.DuckFromStandState, "ducks from standing behind" },
            { GunnerEnemy.StepBackState, "steps back behind" },
            { GunnerEnemy.RiseToPeekState, "rises to peek over" },
            { GunnerEnemy.RiseToStandState, "rises to stand over" },
            { GunnerEnemy.StandUpState, "stands up to leave" },
            { GunnerEnemy.FireFromOpenState, "fires from the open" },
            { GunnerEnemy.AdvanceState, "advances" },
            { GunnerEnemy.RepositionState, "repositions" },
        };

        readonly Dictionary<GunnerEnemy, EnemyState> last = new Dictionary<GunnerEnemy, EnemyState>();
        readonly Dictionary<GunnerEnemy, CoverPoint> held = new Dictionary<GunnerEnemy, CoverPoint>();
        readonly HashSet<string> told = new HashSet<string>();
        float shotAt = -1f;
        bool shot;

        public void Look()
        {
            if (shotAt >= 0f && Time.time >= shotAt)
            {
                shotAt = -1f;
                string name = Application.loadedLevelName + "-" + CoverShot;
                Application.CaptureScreenshot(name);
                FlowLog.Write("gunners: " + name + " shows the cover fight");
            }
            LevelContext context = GameApp.Instance.levelContext;
            if (context == null)
                return;
            foreach (Enemy e in context.enemies.Values)
            {
                var g = e as GunnerEnemy;
                if (g == null || !g.IsInPlay())
                    continue;
                EnemyState before;
                last.TryGetValue(g, out before);
                CoverPoint had;
                held.TryGetValue(g, out had);
                if (had != null && g.cover == null && g.state != GunnerEnemy.RunToCoverState)
                    TellOnce(g, "leaves " + CoverName(had));
                held[g] = g.cover;
                if (g.underFire)
                    TellOnce(g, "is under fire in the open");
                if (g.state == before)
                    continue;
                last[g] = g.state;
                string what;
                if (g.state == null || !s_Told.TryGetValue(g.state, out what))
                    continue;
                if (g.cover != null && g.state != GunnerEnemy.FireFromOpenState && g.state != GunnerEnemy.AdvanceState
                    && g.state != GunnerEnemy.RepositionState)
                    what += " " + CoverName(g.cover);
                else if (g.state == GunnerEnemy.RepositionState)
                    what += " to " + Place(g.movePoint);
                TellOnce(g, what);
                bool burst = g.state == GunnerEnemy.PillarBurstState || g.state == GunnerEnemy.PeekBurstState
                             || g.state == GunnerEnemy.StandBurstState;
                if (burst && g.cover != null && !shot)
                {
                    shot = true;
                    shotAt = Time.time + kShotDelay;
                }
            }
        }

        void TellOnce(GunnerEnemy g, string what)
        {
            if (told.Add(g.unitName + " " + what))
                FlowLog.Write("gunners: the " + (EnemyType)g.enemyType + " " + g.unitName + " " + what);
        }

        static string CoverName(CoverPoint c)
        {
            return (c.kind == 0 ? "the pillar " : "the low wall ") + c.name;
        }

        static string Place(Vector3 p)
        {
            return "(" + p.x.ToString("0.0") + ", " + p.z.ToString("0.0") + ")";
        }
    }
}
