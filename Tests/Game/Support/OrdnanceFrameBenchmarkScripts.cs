using TarneEngine;

namespace TarneGame.Tests
{
    // The baseline's script: a move by its velocity.
    public class OrdnanceBenchmarkMover : MonoBehaviour
    {
        public Vector3 velocity;
        Transform m_Transform;

        public void Step(float dt)
        {
            if (ReferenceEquals(m_Transform, null))
                m_Transform = transform;
            m_Transform.position = m_Transform.position + velocity * dt;
        }
    }

    // The managed halves of Benchmarks/Game/OrdnanceFrameBenchmark.cpp: 100 enemy projectiles and
    // 20 growing burning patches stepped as a frame steps them, against 120 objects whose script
    // only moves them by a velocity.
    public static class OrdnanceFrameBenchmarkScripts
    {
        public const int Shots = 100;
        public const int Patches = 20;
        const float kStep = 0.02f;

        static EnemyProjectile[] s_Shots;
        static GroundHazard[] s_Patches;
        static OrdnanceBenchmarkMover[] s_Plain;

        public static void MakeOrdnance()
        {
            s_Shots = new EnemyProjectile[Shots];
            for (int i = 0; i < Shots; ++i)
            {
                var shot = new GameObject("shot " + i).AddComponent<EnemyProjectile>();
                shot.transform.position = new Vector3(i, 10f, 0f);
                shot.velocity = new Vector3(0f, 0f, 1f + i % 3);
                shot.startTime = Time.time;
                s_Shots[i] = shot;
            }
            // Growing without end: the patch's costliest frame.
            s_Patches = new GroundHazard[Patches];
            for (int i = 0; i < Patches; ++i)
            {
                var patch = new GameObject("patch " + i).AddComponent<GroundHazard>();
                patch.transform.position = new Vector3(i, 0f, -5f);
                patch.maxScale = float.MaxValue;
                patch.phaseStartTime = Time.time;
                s_Patches[i] = patch;
            }
            s_Plain = new OrdnanceBenchmarkMover[Shots + Patches];
            for (int i = 0; i < s_Plain.Length; ++i)
            {
                var mover = new GameObject("plain " + i).AddComponent<OrdnanceBenchmarkMover>();
                mover.transform.position = new Vector3(i, 10f, 0f);
                mover.velocity = new Vector3(0f, 0f, 1f + i % 3);
                s_Plain[i] = mover;
            }
        }

        public static int GameFrame()
        {
            foreach (EnemyProjectile shot in s_Shots)
                shot.Step(kStep);
            foreach (GroundHazard patch in s_Patches)
                patch.Step(kStep);
            return Shots + Patches;
        }

        public static int PlainFrame()
        {
            foreach (OrdnanceBenchmarkMover mover in s_Plain)
                mover.Step(kStep);
            return s_Plain.Length;
        }
    }
}
