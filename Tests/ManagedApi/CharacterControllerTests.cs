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

        public static void SimpleMoveAnswersTheGroundedFlagAndCentreAndSizeSetters()
        {
            GameObject ground;
            CharacterController controller = MakeWalker("Simple", 320, out ground);
            controller.radius = 0.3f;
            controller.Move(new Vector3(0, -1, 0));
            // The answer is the grounded flag of the move it made (the walking itself is shown by
            // the player's sample walker).
            bool grounded = controller.SimpleMove(new Vector3(2, 0, 0));
            Assert.Equal(controller.isGrounded, grounded, "the answer is the new grounded flag");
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
