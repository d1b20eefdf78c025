using System;
using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // The homing missile's flight against the hero's 1 x 2 x 1 body: direct homing that stops
    // following within 0.5 s inside 20 units, the climb that dives only with a clear view and then
    // turns at a fifth of the rate, a still missile in any other mode, and one blast only.
    public static class HomingMissileTests
    {
        const float kStep = 0.1f;

        static HomingMissile Missile(GunnerRange range, Vector3 at, int mode, Transform target)
        {
            GameObject go = range.range.Make("Missile", at);
            var m = go.AddComponent<HomingMissile>();
            m.flightMode = mode;
            m.speed = 10f;
            m.turnRate = 0.1f;
            m.target = target;
            m.blastRadius = 4f;
            m.damage = 9;
            return m;
        }

        static void Run(Action<GunnerRange> body)
        {
            GunnerRange.Run(range => {
                range.Hero.maxHealth = range.Hero.Health = 1000000;
                range.Hero.transform.position = Vector3.zero;
                EngineHost.RunFrame(0.02f);
                body(range);
            });
        }

        public static void DirectHomingStopsFollowingWithinHalfASecondInsideTwenty()
        {
            Run(range => {
                GameObject mark = range.range.Make("Mark", new Vector3(0f, 10f, 0f));
                HomingMissile m = Missile(range, new Vector3(0f, 10f, -45f), 0, mark.transform);
                float inside = -1f;
                for (int i = 0; i < 60 && !m.trackingStopped; ++i)
                {
                    EngineHost.RunFrame(kStep);
                    if (inside < 0f && (m.transform.position - mark.transform.position).sqrMagnitude < 400f)
                        inside = Time.time;
                }
                Assert.True(m.trackingStopped && inside > 0f && Time.time - inside <= 0.5f + 1e-3f,
                            "tracking stopped within 0.5 s of coming inside 20: " + (Time.time - inside));
                Vector3 kept = m.targetPoint;
                mark.transform.position += new Vector3(15f, 0f, 0f);
                EngineHost.RunFrame(kStep);
                Assert.Near(kept, m.targetPoint, 1e-4f, "the moved target is not followed");
            });
        }

        public static void TheClimbDivesOnlyWithAClearViewAndThenTurnsAtAFifth()
        {
            Run(range => {
                GameObject wall = range.Wall(new Vector3(0f, 2f, -4f), new Vector3(30f, 4f, 0.5f));
                HomingMissile m = Missile(range, new Vector3(0f, 3f, -12f), 1, range.Hero.transform);
                m.speed = 0.5f;
                for (int i = 0; i < 15; ++i)
                    EngineHost.RunFrame(kStep);
                Assert.True(!m.diving && !m.trackingStopped, "the wall in the way: it keeps climbing");
                Assert.True(Vector3.Angle(m.transform.forward, new Vector3(0f, 20f, 0f) - m.transform.position) < 20f,
                            "towards the point 20 above the target");
                TarneEngine.Object.Destroy(wall);
                float start = Time.time;
                while (!m.diving && Time.time - start < 1.5f)
                    EngineHost.RunFrame(kStep);
                Assert.True(m.diving && m.trackingStopped && Time.time - start <= 0.6f, "a clear view: the dive within 0.5 s");
                Vector3 before = m.transform.forward;
                m.Step(kStep);
                float turned = Vector3.Angle(before, m.transform.forward) * Mathf.Deg2Rad;
                Assert.True(turned <= 0.2f * m.turnRate + 1e-4f, "the dive turns at most a fifth of the rate: " + turned);

                HomingMissile far = Missile(range, new Vector3(0f, 3f, -40f), 1, range.Hero.transform);
                for (int i = 0; i < 12; ++i)
                    EngineHost.RunFrame(kStep);
                Assert.True(!far.diving, "more than 20 away horizontally: never a dive");
            });
        }

        public static void AnyOtherModeStaysAndOneContactIsOneBlast()
        {
            Run(range => {
                HomingMissile still = Missile(range, new Vector3(5f, 1f, 0f), 2, range.Hero.transform);
                for (int i = 0; i < 5; ++i)
                    EngineHost.RunFrame(kStep);
                Assert.Near(new Vector3(5f, 1f, 0f), still.transform.position, 1e-5f, "mode 2: motionless");
                HomingMissile m = Missile(range, new Vector3(0f, 1f, -2.5f), 2, range.Hero.transform);
                int health = range.Hero.Health;
                m.Explode();
                int once = health - range.Hero.Health;
                m.Explode();
                Assert.True(once > 0 && health - range.Hero.Health == once && m.inert, "one blast, then inert: " + once);
                EngineHost.RunFrame(kStep);
                Assert.True(m == null, "and removed");
            });
        }
    }
}
