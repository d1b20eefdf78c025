using TarneEngine.TestSupport;

namespace TarneEngine.TestSupport
{
    // Keeps every hit its controller's moves report.
    public class ControllerHitRecorder : MonoBehaviour
    {
        public System.Collections.Generic.List<ControllerColliderHit> hits =
            new System.Collections.Generic.List<ControllerColliderHit>();
        void OnControllerColliderHit(ControllerColliderHit hit) { hits.Add(hit); }
    }
}

namespace TarneEngine.Tests
{
    public static class CharacterControllerTests
    {
        // A walker standing on a ground box far from the other tests' objects.
        static CharacterController MakeWalker(string name, float x, out GameObject ground)
        {
            ground = new GameObject(name + " Ground");
            ground.transform.position = new Vector3(x, -0.5f, 200);
            ((BoxCollider)ground.AddComponent(typeof(BoxCollider))).size = new Vector3(10, 1, 10);
            GameObject walker = new GameObject(name);
            walker.transform.position = new Vector3(x, 1.5f, 200);
            CharacterController controller = (CharacterController)walker.AddComponent(typeof(CharacterController));
            Assert.True(controller != null, "a controller is added to " + name);
            return controller;
        }

        public static void MoveLandsOnTheGroundAndReportsTheHit()
        {
            GameObject ground;
            CharacterController controller = MakeWalker("Mover", 300, out ground);
            ControllerHitRecorder recorder = (ControllerHitRecorder)controller.gameObject.AddComponent(typeof(ControllerHitRecorder));
            Assert.Near(0.5f, controller.radius, 1e-6f, "the radius of an object that draws nothing");
            Assert.True(!controller.isGrounded, "not grounded before a move");
            CollisionFlags flags = controller.Move(new Vector3(0, -1, 0));
            Assert.Equal(CollisionFlags.Below, flags, "landed");
            Assert.True(controller.isGrounded, "grounded");
            Assert.Equal(CollisionFlags.Below, controller.collisionFlags, "the flags of the last move");
            Assert.Near(1.08f, controller.transform.position.y, 0.02f, "the skin width above the ground");
            Assert.Equal(1, recorder.hits.Count, "one hit");
            ControllerColliderHit hit = recorder.hits[0];
            Assert.True(hit.collider == ground.GetComponent<BoxCollider>(), "the ground's collider");
            Assert.True(hit.gameObject == ground, "the ground");
            Assert.Near(new Vector3(0, 1, 0), hit.normal, 1e-3f, "the normal");
            Assert.Near(0.0f, hit.point.y, 0.02f, "the point on the ground");
            Assert.Near(new Vector3(0, -1, 0), hit.moveDirection, 1e-5f, "the move's direction");
            Assert.Near(1.0f, hit.moveLength, 1e-5f, "the move's length");
        }

        // Frames of the host's clock: the move of each is the speed times that frame's delta time.
        public static void SimpleMoveWalksAtItsSpeedOverFramesAndStaysGrounded()
        {
            GameObject ground;
            CharacterController controller = MakeWalker("Simple", 320, out ground);
            controller.Move(new Vector3(0, -1, 0));
            Assert.True(controller.isGrounded, "landed");
            EngineHost.StepFrame(0.02f);
            float start = controller.transform.position.x;
            Assert.True(controller.SimpleMove(new Vector3(2, 0, 0)), "grounded right after a grounded move");
            Assert.Near(start + 2 * Time.deltaTime, controller.transform.position.x, 1e-4f, "one frame's walk");
            float elapsed = Time.deltaTime;
            for (int frame = 0; frame < 50; ++frame)
            {
                EngineHost.StepFrame(0.02f);
                elapsed += Time.deltaTime;
                Assert.True(controller.SimpleMove(new Vector3(2, 0, 0)), "grounded in frame " + frame);
                Assert.True(controller.isGrounded, "isGrounded in frame " + frame);
            }
            Assert.Near(1.02f, elapsed, 1e-3f, "fifty-one frames of 0.02 s");
            Assert.Near(start + 2 * elapsed, controller.transform.position.x, 1e-3f, "2 m/s");
            Assert.Near(1.08f, controller.transform.position.y, 1e-3f, "the skin width above the ground all along");
            Assert.Equal(CollisionFlags.Below, controller.collisionFlags, "only the ground touched");
        }

        public static void SimpleMoveInTheAirKeepsTheLastGroundedSpeed()
        {
            GameObject ground;
            CharacterController controller = MakeWalker("Leaper", 340, out ground);
            controller.transform.position = new Vector3(344.5f, 1.5f, 200);
            controller.Move(new Vector3(0, -1, 0));
            int frames = 0;
            while (controller.isGrounded && frames++ < 100)
            {
                EngineHost.StepFrame(0.02f);
                controller.SimpleMove(new Vector3(2, 0, 0));
            }
            Assert.True(!controller.isGrounded, "walked off the ground's edge");
            for (int frame = 0; frame < 5; ++frame)
            {
                EngineHost.StepFrame(0.02f);
                Vector3 before = controller.transform.position;
                Assert.True(!controller.SimpleMove(new Vector3(-5, 0, 0)), "in the air in frame " + frame);
                Vector3 after = controller.transform.position;
                Assert.Near(before.x + 2 * Time.deltaTime, after.x, 1e-4f, "no steering in the air, frame " + frame);
                Assert.True(after.y < before.y, "falling in frame " + frame);
            }
        }

        public static void CentreAndSizeSettersReachTheController()
        {
            GameObject ground;
            CharacterController controller = MakeWalker("Setters", 360, out ground);
            controller.center = new Vector3(0, 0.5f, 0);
            Assert.Near(new Vector3(0, 0.5f, 0), controller.center, 1e-6f, "the centre");
            controller.radius = 0.4f;
            Assert.Near(0.4f, controller.radius, 1e-6f, "the radius");
            controller.height = 1.5f;
            controller.slopeLimit = 30;
            controller.stepOffset = 0.2f;
            controller.detectCollisions = false;
        }
    }
}
