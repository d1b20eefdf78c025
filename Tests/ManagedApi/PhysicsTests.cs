using System;
using System.Runtime.CompilerServices;
using TarneEngine.TestSupport;

namespace TarneEngine.TestSupport
{
    public static class PhysicsFixture
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Simulate(int steps);
    }

    // Keeps the first collision its object hears of.
    public class CollisionRecorder : MonoBehaviour
    {
        public Collision first;
        void OnCollisionEnter(Collision collision)
        {
            if (first == null)
                first = collision;
        }
    }
}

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

    public static class ColliderAndQueryTests
    {
        static BoxCollider MakeBox(string name, Vector3 position)
        {
            GameObject owner = new GameObject(name);
            owner.transform.position = position;
            return (BoxCollider)owner.AddComponent(typeof(BoxCollider));
        }

        public static void BoxCentreSizeBoundsAndAttachedBody()
        {
            BoxCollider box = MakeBox("Crate", new Vector3(0, 50, 0));
            box.size = new Vector3(2, 2, 2);
            box.center = new Vector3(0, 1, 0);
            Assert.Near(new Vector3(2, 2, 2), box.size, 1e-5f, "size");
            Assert.Near(new Vector3(0, 1, 0), box.center, 1e-5f, "centre");
            Assert.Near(new Vector3(0, 51, 0), box.bounds.center, 1e-3f, "bounds follow the centre");
            Assert.True(box.attachedRigidbody == null, "a static box has no body");
            Rigidbody body = (Rigidbody)box.gameObject.AddComponent(typeof(Rigidbody));
            Assert.True(box.attachedRigidbody == body, "the body it hangs on");
            box.enabled = false;
            Assert.True(!box.enabled, "disabled");
            Assert.True(box.attachedRigidbody == null, "a disabled box has no shape");
        }

        public static void RaycastNormalisesTheDirectionAndRefusesAZeroOne()
        {
            BoxCollider wall = MakeBox("Wall", new Vector3(0, -40, 0));
            RaycastHit hit;
            Assert.True(!Physics.Raycast(new Vector3(0, -30, 0), Vector3.zero, out hit, 100, -1), "zero direction");
            Assert.True(hit.collider == null, "no collider for a zero direction");
            Assert.True(!Physics.Raycast(new Vector3(0, -30, 0), new Vector3(0, 0.000005f, 0), out hit, 100, -1), "tiny direction");
            Assert.True(Physics.Raycast(new Vector3(0, -30, 0), new Vector3(0, -10, 0), out hit, 100, -1), "a long direction hits");
            Assert.Near(9.5f, hit.distance, 1e-3f, "distance along the unit ray");
            Assert.True(hit.collider == wall, "the wall's collider");
            Assert.True(hit.rigidbody == null, "no body on a static wall");
            Assert.True(hit.transform == wall.transform, "the collider's transform");
            Assert.True(!Physics.Raycast(new Ray(new Vector3(0, -30, 0), Vector3.down), out hit, 5.0f), "too short");
            RaycastHit empty = new RaycastHit();
            Assert.True(empty.rigidbody == null && empty.transform == null, "a default hit names nothing");
        }

        public static void AllHitsAndOverlapsCopyTheKitsResults()
        {
            BoxCollider near = MakeBox("Near", new Vector3(0, 0, 200));
            BoxCollider far = MakeBox("Far", new Vector3(0, 0, 203));
            RaycastHit[] hits = Physics.RaycastAll(new Vector3(0, 0, 195), new Vector3(0, 0, 2), 20, -1);
            Assert.Equal(2, hits.Length, "both boxes");
            Assert.True((hits[0].collider == near && hits[1].collider == far) || (hits[0].collider == far && hits[1].collider == near),
                        "each hit with its own collider");
            Assert.Equal(0, Physics.RaycastAll(new Vector3(0, 0, 195), Vector3.zero, 20, -1).Length, "zero direction");
            Assert.Equal(2, Physics.OverlapSphere(new Vector3(0, 0, 201.5f), 2).Length, "the sphere touches both");
            Assert.Equal(0, Physics.OverlapSphere(new Vector3(0, 0, 201.5f), 2, 0).Length, "mask 0 finds nothing");

            RaycastHit hit;
            Assert.True(far.Raycast(new Ray(new Vector3(0, 0, 195), Vector3.forward), out hit, 20), "the far box alone");
            Assert.True(hit.collider == far, "names the collider itself");
            near.enabled = false;
            Assert.True(!near.Raycast(new Ray(new Vector3(0, 0, 195), Vector3.forward), out hit, 20), "no shape, no hit");
        }

        public static void MaterialReadsAsTheCollidersOwnInstance()
        {
            BoxCollider box = MakeBox("Plain", new Vector3(0, 0, -200));
            PhysicMaterial first = box.material;
            Assert.True(first != null, "an instance is made");
            Assert.Equal("Default (Instance)", first.name, "named after no material");
            Assert.True(box.material == first, "the second read gives the same instance");
        }

        public static void GravityReadsAndWrites()
        {
            Vector3 before = Physics.gravity;
            Physics.gravity = new Vector3(0, -3, 0);
            Assert.Near(new Vector3(0, -3, 0), Physics.gravity, 1e-6f, "the new gravity");
            Physics.gravity = before;
        }
    }

    public static class CollisionMessageTests
    {
        public static void EachSideSeesTheOtherWithItsOwnNormals()
        {
            GameObject ground = new GameObject("Ground");
            ground.transform.position = new Vector3(100, -0.5f, 0);
            ((BoxCollider)ground.AddComponent(typeof(BoxCollider))).size = new Vector3(10, 1, 10);
            CollisionRecorder groundRecorder = (CollisionRecorder)ground.AddComponent(typeof(CollisionRecorder));
            GameObject crate = new GameObject("Crate");
            crate.transform.position = new Vector3(100, 0.6f, 0);
            crate.AddComponent(typeof(BoxCollider));
            Rigidbody body = (Rigidbody)crate.AddComponent(typeof(Rigidbody));
            CollisionRecorder crateRecorder = (CollisionRecorder)crate.AddComponent(typeof(CollisionRecorder));
            PhysicsFixture.Simulate(20);

            Collision seenByCrate = crateRecorder.first;
            Collision seenByGround = groundRecorder.first;
            Assert.True(seenByCrate != null && seenByGround != null, "both sides hear of the contact");
            Assert.True(seenByCrate.gameObject == ground, "the crate hears of the ground");
            Assert.True(seenByCrate.rigidbody == null, "the ground has no body");
            Assert.True(seenByGround.gameObject == crate, "the ground hears of the crate's body");
            Assert.True(seenByGround.rigidbody == body, "the crate's body");
            Assert.True(seenByCrate.contacts.Length >= 1, "contact points");
            Assert.Equal(seenByCrate.contacts.Length, seenByGround.contacts.Length, "the same points");
            Assert.Near(seenByCrate.contacts[0].point, seenByGround.contacts[0].point, 1e-5f, "the same point");
            Assert.Near(seenByCrate.contacts[0].normal, -seenByGround.contacts[0].normal, 1e-5f, "negated normals");
            Assert.Near(seenByCrate.relativeVelocity, -seenByGround.relativeVelocity, 1e-5f, "negated velocities");
        }
    }
}
