using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // The bolt's steps, its arrival at the end on a long frame, the straight mover's flag and the pulse.
    public static class EffectMoversTests
    {
        public static void ABoltThatWouldPassItsEndStopsThereAndArrives()
        {
            SceneObjects.Run(() =>
            {
                GameObject bolt = SceneObjects.Make("Bolt", Vector3.zero);
                var mover = bolt.AddComponent<BoltMover>();
                mover.StartPoint = Vector3.zero;
                mover.EndPoint = new Vector3(0f, 0f, 10f);
                mover.Speed = 100f;
                EngineHost.RunFrame(0.02f);
                float z = bolt.transform.position.z;
                Assert.Exactly(0f, z, "below 0.03 s no step");
                EngineHost.RunFrame(0.02f);
                Assert.True(bolt.transform.position.z > 3f && bolt.transform.position.z < 5f && bolt.activeSelf,
                            "the gathered time moves it, 5 short of the end: " + bolt.transform.position.z);
                EngineHost.RunFrame(2f);
                Assert.True(!bolt.activeSelf && bolt.transform.position == mover.EndPoint, "one long frame ends at the end and arrives: " + bolt.transform.position);
            });
        }

        public static void AStraightMoverMovesOnlyWhileMovingAndThePulseTurnsAtItsBound()
        {
            SceneObjects.Run(() =>
            {
                GameObject still = SceneObjects.Make("Still", Vector3.zero);
                var straight = still.AddComponent<StraightMover>();
                straight.EndPoint = new Vector3(5f, 0f, 0f);
                straight.Speed = 10f;
                GameObject pulsing = SceneObjects.Make("Pulse", Vector3.zero);
                pulsing.transform.localScale = new Vector3(5000f, 5000f, 5000f);
                var pulse = pulsing.AddComponent<PulseScale>();
                EngineHost.RunFrame(0.05f);
                Assert.True(!pulse.Growing && pulsing.transform.localScale.x == 5000f, "above its bound it turns without a change");
                EngineHost.RunFrame(0.05f);
                Assert.True(still.transform.position == Vector3.zero, "not moving, it stays");
                Assert.True(pulsing.transform.localScale.x < 5000f, "then it shrinks");
                straight.Moving = true;
                for (int i = 0; i < 4; ++i)
                    EngineHost.RunFrame(0.3f);
                Assert.True(!straight.Moving && !still.activeSelf, "moving, it arrives and goes out");
            });
        }

        // The missile flies from its start to its end and bursts there; one whose end is gone goes.
        // The width pulse swings the x of the local scale alone.
        public static void AMissileFliesToItsEndAndTheWidthPulseSwingsOnlyX()
        {
            SceneObjects.Run(() =>
            {
                Transform from = SceneObjects.Make("From", Vector3.zero).transform;
                Transform to = SceneObjects.Make("To", new Vector3(0f, 0f, 20f)).transform;
                GameObject missile = SceneObjects.Make("Missile", new Vector3(5f, 5f, 5f));
                var mover = missile.AddComponent<MissileMover>();
                mover.From = from;
                mover.To = to;
                mover.Speed = 10f;
                EngineHost.RunFrame(0.5f);
                float z = missile.transform.position.z;
                Assert.True(missile.transform.position.x == 0f && z > 0f && z < 19f, "from its start toward the end: " + missile.transform.position);
                for (int i = 0; i < 10 && mover != null; ++i)
                    EngineHost.RunFrame(0.5f);
                Assert.True(mover == null, "arrived: burst and gone");

                GameObject orphan = SceneObjects.Make("Orphan", Vector3.zero);
                var lost = orphan.AddComponent<MissileMover>();
                lost.From = from;
                EngineHost.RunFrame(0.1f);
                EngineHost.RunFrame(0.1f);
                Assert.True(lost == null, "no end: gone");

                GameObject beam = SceneObjects.Make("Beam", Vector3.zero);
                beam.transform.localScale = new Vector3(0.05f, 2f, 3f);
                beam.AddComponent<PulseWidth>();
                EngineHost.RunFrame(0.05f);
                EngineHost.RunFrame(0.05f);
                Vector3 scale = beam.transform.localScale;
                Assert.True(scale.x < 0.05f && scale.y == 2f && scale.z == 3f, "the width shrinks first, only on x: " + scale);
            });
        }
    }
}
