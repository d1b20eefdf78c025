using TarneEngine;

namespace TarneGame.Tests
{
    // The managed halves of Benchmarks/Game/AimAssistBenchmark.cpp: 50 training dummies in front
    // of the hero behind a wall but the last, one aim-assist update whose attack mode searches
    // them all (two projections, the heading test and a line-of-sight ray each) and measures the
    // one it finds, against the same work in a plain loop.
    public static class AimAssistBenchmarkScripts
    {
        const int kDummies = 50;
        const float kBehindCamera = 1.8f;
        static AimAssist s_Assist;
        static LocalHero s_Hero;
        static Camera s_Camera;
        static readonly TrainingDummy[] s_Dummies = new TrainingDummy[kDummies];

        public static void MakeRange()
        {
            GameApp app = GameApp.Instance;
            app.playerData.record.ResetForNewGame();
            app.profile.switch1 = true;
            app.levelContext = new LevelContext();
            s_Hero = new LocalHero { controller = new PlayerInputController(), aimAssist = new AimAssist(), viewKick = new ViewKick() };
            s_Hero.actionGuard = new PlayerReviveWindow(s_Hero);
            s_Hero.state = Player.IdleState;
            s_Hero.Bind(new GameObject("Hero"));
            app.GetWorldState().LocalPlayer = s_Hero;
            var eye = new GameObject("Main Camera");
            eye.tag = "MainCamera";
            s_Camera = eye.AddComponent<Camera>();
            eye.transform.position = new Vector3(0f, 1.7f, 0f);
            // A row of dummies across the view; a wall hides every one but the last.
            for (int i = 0; i < kDummies; ++i)
            {
                var body = new GameObject("Dummy" + i);
                body.transform.position = new Vector3(-2.45f + 0.1f * i, 1.7f, 10f);
                s_Dummies[i] = TrainingDummy.Place(body, "Dummy", 1, 100);
            }
            var wall = new GameObject("Wall");
            wall.layer = LayerNumbers.obstacleLayer;
            wall.transform.position = new Vector3(-0.025f, 1.7f, 5f);
            wall.transform.localScale = new Vector3(2.45f, 2f, 0.1f);
            wall.AddComponent<BoxCollider>();
            s_Assist = s_Hero.aimAssist;
            s_Assist.Start();
            s_Hero.controller.command.attackHeld = true;
            s_Assist.Update();
            s_Assist.Update();
        }

        // One update of the running attack mode with its search due.
        public static int Game()
        {
            AimMode mode = s_Assist.current;
            mode.target = null;
            mode.lastSearchTime = -1f;
            s_Assist.Update();
            return mode.target == null ? -1 : 1;
        }

        public static int PlainLoop()
        {
            Transform view = s_Camera.transform;
            Vector3 centre = new Vector3(Screen.width / 2, Screen.height / 2, 0f);
            Vector3 eye = view.position;
            Transform hero = s_Hero.transform;
            int mask = 1 << LayerNumbers.obstacleLayer | 1 << LayerNumbers.groundLayer;
            int found = -1;
            Vector3 chosen = Vector3.zero;
            for (int i = 0; i < kDummies && found < 0; ++i)
            {
                Vector3 p = s_Dummies[i].transform.position;
                float d1 = (s_Camera.WorldToScreenPoint(p) - centre).magnitude;
                float d2 = (s_Camera.WorldToScreenPoint(p) - centre).magnitude;
                Vector3 to = (p - hero.position).normalized;
                float heading = Mathf.Atan2(hero.forward.z, hero.forward.x) - Mathf.Atan2(to.z, to.x);
                if (Mathf.Min(d1, d2) > 40f || Mathf.Abs(heading * Mathf.Rad2Deg) >= 30f)
                    continue;
                Vector3 toPoint = p - eye;
                Vector3 dir = toPoint.normalized;
                RaycastHit blocked;
                if (Physics.Raycast(eye - dir * kBehindCamera, dir, out blocked, toPoint.magnitude, mask))
                    continue;
                found = i;
                chosen = p;
            }
            if (found >= 0)
            {
                Vector3 old = view.eulerAngles;
                view.LookAt(chosen);
                Vector3 next = view.eulerAngles;
                view.eulerAngles = old;
                chosen = s_Camera.WorldToScreenPoint(chosen) - centre + (next - old);
            }
            return found;
        }

        // Both halves find the last dummy only: the first value is the game's, the second the loop's.
        public static int Found()
        {
            Game();
            AimMode mode = s_Assist.current;
            int game = mode.target != null && mode.target.enemy == s_Dummies[kDummies - 1] ? 1 : 0;
            return game * 100 + PlainLoop();
        }

        // Bytes the managed heap grew by over frames updates.
        public static long HeapGrowth(int frames)
        {
            Game();
            long before = System.GC.GetTotalMemory(false);
            for (int i = 0; i < frames; ++i)
                Game();
            return System.GC.GetTotalMemory(false) - before;
        }
    }
}
