using System;
using TarneEngine.TestSupport;

namespace TarneEngine.Tests
{
    public static class ParticleTests
    {
        static ParticleSystem MakeSystem(string name, Transform parent)
        {
            GameObject owner = new GameObject(name);
            if (parent != null)
                owner.transform.parent = parent;
            ParticleSystem system = (ParticleSystem)owner.AddComponent(typeof(ParticleSystem));
            Assert.True(system != null, "a particle system is added to " + name);
            return system;
        }

        public static void SimulateWithChildrenStopsAtAChildWithoutASystem()
        {
            ParticleSystem root = MakeSystem("Root", null);
            ParticleSystem child = MakeSystem("Child", root.transform);
            GameObject bare = new GameObject("Bare");
            bare.transform.parent = root.transform;
            ParticleSystem grandchild = MakeSystem("Grandchild", bare.transform);
            root.Simulate(1.0f, true, true);
            Assert.Near(1.0f, ParticleFixture.Time(root), 1e-4f, "the root");
            Assert.Near(1.0f, ParticleFixture.Time(child), 1e-4f, "a child with a system");
            Assert.Equal(0.0f, ParticleFixture.Time(grandchild), "a grandchild under a child without one");
            child.Simulate(0.5f, false, false);
            Assert.Near(1.5f, ParticleFixture.Time(child), 1e-4f, "without restart the time goes on");
            Assert.Near(1.0f, ParticleFixture.Time(root), 1e-4f, "without children only the system itself");
            Object.DestroyImmediate(root.gameObject);
        }

        public static void EmitterSwitchesReachTheEngineAndARepeatedEmitKeepsThePath()
        {
            GameObject owner = new GameObject("Sparks");
            ParticleEmitter emitter = owner.AddComponent("EllipsoidParticleEmitter") as ParticleEmitter;
            Assert.True(emitter != null, "an emitter is added");
            Assert.True(owner.particleEmitter == emitter, "the game object's shortcut");
            Assert.True(owner.transform.particleEmitter == emitter, "the component's shortcut");
            emitter.emit = false;
            Assert.Equal(2, ParticleFixture.EmitterState(emitter), "emission off");
            owner.transform.position = new Vector3(7, 0, 0);
            emitter.emit = true;
            Assert.Equal(7.0f, ParticleFixture.EmitterPositionX(emitter), "switching on restarts the path here");
            owner.transform.position = new Vector3(9, 0, 0);
            emitter.emit = true;
            Assert.Equal(7.0f, ParticleFixture.EmitterPositionX(emitter), "the same value changes nothing");
            emitter.enabled = false;
            Assert.Equal(1, ParticleFixture.EmitterState(emitter), "disabled");
            Object.DestroyImmediate(owner);
            Assert.Throws<NullReferenceException>(() => { emitter.emit = true; }, "a destroyed emitter raises");
        }

        public static void GizmosDoNothingWhateverTheirArguments()
        {
            Gizmos.color = new Color(1, 0, 0, 1);
            Gizmos.DrawLine(Vector3.zero, new Vector3(float.NaN, 1, 1));
            Gizmos.DrawWireSphere(Vector3.zero, -1);
            Gizmos.DrawSphere(Vector3.zero, float.PositiveInfinity);
            Gizmos.DrawWireCube(Vector3.zero, Vector3.zero);
            Gizmos.DrawCube(Vector3.zero, new Vector3(-1, -1, -1));
            Gizmos.DrawIcon(Vector3.zero, null);
        }
    
        public static void ALegacyParticleIsTheEnginesRecordWithAnglesInDegrees()
        {
            Assert.Equal(48, System.Runtime.InteropServices.Marshal.SizeOf(typeof(Particle)), "48 bytes");
            Particle p = new Particle();
            p.rotation = 180.0f;
            p.angularVelocity = -90.0f;
            Assert.True(Math.Abs(p.rotation - 180.0f) < 1e-3f, "the rotation reads back in degrees");
            Assert.True(Math.Abs(p.angularVelocity + 90.0f) < 1e-3f, "the angular velocity reads back in degrees");
        }
    }
}
