using System;
using TarneEngine.TestSupport;

namespace TarneEngine.Tests
{
    [PureManaged]
    public static class RigidbodyNullReceiverTests
    {
        public static void MembersOfANullBodyRaiseNullReferenceException()
        {
            Rigidbody body = null;
            Assert.Throws<NullReferenceException>(() => { float unused = body.mass; }, "mass");
            Assert.Throws<NullReferenceException>(() => body.AddForce(Vector3.up), "a force");
            Assert.Throws<NullReferenceException>(() => body.Sleep(), "sleep");
        }
    }

    public static class RigidbodyTests
    {
        static Rigidbody MakeBody(string name)
        {
            GameObject owner = new GameObject(name);
            owner.AddComponent(typeof(BoxCollider));
            Rigidbody body = (Rigidbody)owner.AddComponent(typeof(Rigidbody));
            Assert.True(body != null, "a body is added to " + name);
            return body;
        }

        public static void MassIsClampedAtItsMinimum()
        {
            Rigidbody body = MakeBody("Heavy");
            body.mass = 4;
            Assert.Near(4.0f, body.mass, 1e-5f, "the mass as set");
            body.mass = 0;
            Assert.Near(1e-7f, body.mass, 1e-12f, "a zero mass");
        }

        public static void ForceOverloadsAndKinematicBodies()
        {
            Rigidbody body = MakeBody("Pushed");
            body.AddForce(new Vector3(0, 2, 0), ForceMode.VelocityChange);
            Assert.Near(2.0f, body.velocity.y, 1e-5f, "a velocity change");
            body.velocity = Vector3.zero;
            body.AddForce(1, 0, 0, ForceMode.VelocityChange);
            Assert.Near(1.0f, body.velocity.x, 1e-5f, "the component overload");
            body.velocity = Vector3.zero;
            body.isKinematic = true;
            Assert.True(body.isKinematic, "kinematic");
            body.AddForce(new Vector3(0, 5, 0), ForceMode.VelocityChange);
            Assert.Near(0.0f, body.velocity.y, 1e-5f, "a kinematic body takes no force");
        }

        public static void SleepAndWakeUp()
        {
            Rigidbody body = MakeBody("Sleeper");
            Assert.True(!body.IsSleeping(), "a new body is awake");
            body.Sleep();
            Assert.True(body.IsSleeping(), "asleep");
            body.WakeUp();
            Assert.True(!body.IsSleeping(), "woken");
        }

        public static void ShortcutsFindTheBodyAndRotationStartsAtIdentity()
        {
            Rigidbody body = MakeBody("Found");
            Assert.True(body.gameObject.rigidbody == body, "the game object's shortcut");
            Assert.Near(1.0f, body.rotation.w, 1e-5f, "identity rotation");
        }
    }
}
