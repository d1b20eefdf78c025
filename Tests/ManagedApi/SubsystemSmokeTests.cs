using TarneEngine;
using TarneEngine.TestSupport;

namespace GameScripts
{
    // A start button as a game's menu draws it, counting its presses.
    public class SmokeMenu : MonoBehaviour
    {
        public int presses;

        void OnGUI()
        {
            if (GUI.Button(new Rect(2f, 2f, 12f, 12f), ""))
                ++presses;
        }
    }
}

namespace TarneEngine.Tests
{
    // One short script per subsystem, written as a game script would use it, each checking an
    // effect the subsystem produces. The thorough cases live in each subsystem's own tests.
    public static class SubsystemSmokeTests
    {
        static int Brightness(uint rgba)
        {
            return (int)(rgba & 0xFF) + (int)((rgba >> 8) & 0xFF) + (int)((rgba >> 16) & 0xFF);
        }

        public static void ACameraSeesALitMesh()
        {
            GameObject eye = new GameObject("Smoke Eye");
            eye.transform.position = new Vector3(0, 0, -5);
            Camera camera = (Camera)eye.AddComponent(typeof(Camera));
            camera.backgroundColor = Color.black;
            GameObject sun = new GameObject("Smoke Sun");
            Light light = (Light)sun.AddComponent(typeof(Light));
            light.type = LightType.Directional;
            light.intensity = 1;

            // A quad facing the camera, on a primitive's filter and renderer.
            Mesh mesh = new Mesh();
            mesh.vertices = new[] { new Vector3(-1, -1, 0), new Vector3(1, -1, 0), new Vector3(1, 1, 0), new Vector3(-1, 1, 0) };
            mesh.triangles = new[] { 0, 3, 2, 0, 2, 1 };
            mesh.RecalculateNormals();
            GameObject board = GameObject.CreatePrimitive(PrimitiveType.Cube);
            Object.DestroyImmediate(board.GetComponent<BoxCollider>());
            board.GetComponent<MeshFilter>().mesh = mesh;

            CameraFixture.RenderFrame();
            int lit = Brightness(ImmediateFixture.Pixel(8, 8));
            Assert.Equal(0, Brightness(ImmediateFixture.Pixel(0, 0)), "the corner shows the clear colour");
            light.enabled = false;
            CameraFixture.RenderFrame();
            int dark = Brightness(ImmediateFixture.Pixel(8, 8));
            Assert.True(lit > dark, "the light brightens the mesh: " + lit + " against " + dark);
            Object.DestroyImmediate(board);
            Object.DestroyImmediate(mesh);
            Object.DestroyImmediate(sun);
            Object.DestroyImmediate(eye);
        }

        public static void AnAnimationPlaysAndMovesItsObject()
        {
            GameObject dancer = new GameObject("Smoke Dancer");
            Animation animation = (Animation)dancer.AddComponent(typeof(Animation));
            AnimationClip clip = new AnimationClip();
            clip.SetCurve("", typeof(Transform), "m_LocalPosition.x", AnimationCurve.Linear(0, 0, 1, 2));
            animation.AddClip(clip, "Slide");
            Assert.True(animation.Play("Slide"), "play starts");
            AnimationFixture.Update(animation, 0.5f);
            Assert.True(animation.isPlaying, "playing");
            Assert.Near(1f, dancer.transform.localPosition.x, 1e-4f, "half way along the curve");
            Object.DestroyImmediate(dancer);
            Object.DestroyImmediate(clip);
        }

        public static void ARigidbodyFallsWhenPhysicsSteps()
        {
            GameObject crate = new GameObject("Smoke Crate");
            crate.transform.position = new Vector3(-300, 50, -300);
            crate.AddComponent(typeof(BoxCollider));
            Rigidbody body = (Rigidbody)crate.AddComponent(typeof(Rigidbody));
            PhysicsFixture.Simulate(10);
            Assert.True(crate.transform.position.y < 50f, "fallen to " + crate.transform.position.y);
            Assert.True(body.velocity.y < 0f, "falling");
            Object.DestroyImmediate(crate);
        }

        public static void AnAudioSourcePlaysItsClipIntoTheMix()
        {
            GameObject speaker = new GameObject("Smoke Speaker");
            AudioSource source = (AudioSource)speaker.AddComponent(typeof(AudioSource));
            source.clip = AudioFixture.Level(0.5f, AudioFixture.Rate);
            source.Play();
            AudioFixture.Update();
            Assert.True(source.isPlaying, "playing");
            Assert.True(AudioFixture.FirstSound(AudioFixture.Pull(256)) >= 0, "heard in the mix");
            source.Stop();
            Object.DestroyImmediate(speaker);
            AudioFixture.Pull(1024);
        }

        public static void AnAgentFindsAPathAndWalksIt()
        {
            NavMeshFixture.LoadFloor();
            try
            {
                GameObject walker = new GameObject("Smoke Agent");
                walker.transform.position = new Vector3(2, 0, 2);
                NavMeshAgent agent = (NavMeshAgent)walker.AddComponent(typeof(NavMeshAgent));
                Vector3 target = new Vector3(8, 0, 8);
                Assert.True(agent.SetDestination(target), "a path is asked for");
                float start = Vector3.Distance(walker.transform.position, target);
                NavMeshFixture.Step(30, 0.1f);
                float now = Vector3.Distance(walker.transform.position, target);
                Assert.True(now < start - 1f, "walked towards the target: " + start + " to " + now);
                Object.DestroyImmediate(walker);
            }
            finally
            {
                NavMeshFixture.UnloadFloor();
            }
        }

        public static void AServerAndAClientConnectOnLoopback()
        {
            Assert.Equal(NetworkConnectionError.NoError, Network.InitializeServer(2, 0, false), "the server starts");
            try
            {
                NetworkFixture.StartPeer();
                Assert.True(NetworkFixture.JoinServer(Network.player.port, 3000), "a client joins");
                Assert.Equal(1, Network.connections.Length, "connected");
            }
            finally
            {
                Network.Disconnect(0);
                NetworkFixture.StopPeer();
            }
        }

        public static void ACharacterControllerWalksOntoTheGround()
        {
            GameObject ground = new GameObject("Smoke Ground");
            ground.transform.position = new Vector3(-300, -0.5f, 300);
            ((BoxCollider)ground.AddComponent(typeof(BoxCollider))).size = new Vector3(10, 1, 10);
            GameObject walker = new GameObject("Smoke Walker");
            walker.transform.position = new Vector3(-300, 1.5f, 300);
            CharacterController controller = (CharacterController)walker.AddComponent(typeof(CharacterController));
            controller.Move(new Vector3(1, -1, 0));
            Assert.True(controller.isGrounded, "grounded");
            Assert.Near(-299f, walker.transform.position.x, 0.02f, "moved sideways");
            Object.DestroyImmediate(walker);
            Object.DestroyImmediate(ground);
        }

        static int LitPixels()
        {
            int lit = 0;
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x)
                    if (Brightness(ImmediateFixture.Pixel(x, y)) > 0)
                        ++lit;
            return lit;
        }

        public static void AnEmitterEmitsParticlesThatAreDrawnAndDieOut()
        {
            GameObject eye = new GameObject("Smoke Particle Eye");
            eye.transform.position = new Vector3(500, 0, -2);
            Camera camera = (Camera)eye.AddComponent(typeof(Camera));
            camera.backgroundColor = Color.black;
            GameObject sparks = new GameObject("Smoke Sparks");
            sparks.transform.position = new Vector3(500, 0, 0);
            ParticleEmitter emitter = sparks.AddComponent("EllipsoidParticleEmitter") as ParticleEmitter;
            // The animator ages them, the renderer draws them.
            sparks.AddComponent("ParticleAnimator");
            sparks.AddComponent("ParticleRenderer");
            Material material = new Material(Shader.Find("Unlit/Texture"));
            sparks.renderer.material = material;
            try
            {
                emitter.emit = true;
                for (int i = 0; i < 10; ++i)
                {
                    EngineHost.StepFrame(0.1f);
                    ParticleFixture.UpdateLegacy();
                }
                int alive = ParticleFixture.Count(emitter);
                Assert.True(alive > 0, "particles are alive after a second: " + alive);
                CameraFixture.RenderFrame();
                Assert.True(LitPixels() > 0, "the camera sees them");

                // Past their three seconds of energy with emission off, none is left or drawn.
                emitter.emit = false;
                for (int i = 0; i < 40; ++i)
                {
                    EngineHost.StepFrame(0.1f);
                    ParticleFixture.UpdateLegacy();
                }
                Assert.Equal(0, ParticleFixture.Count(emitter), "all died out");
                CameraFixture.RenderFrame();
                Assert.Equal(0, LitPixels(), "nothing drawn");
            }
            finally
            {
                Object.DestroyImmediate(sparks);
                Object.DestroyImmediate(material);
                Object.DestroyImmediate(eye);
            }
        }

        public static void AnOnGUIButtonIsPressedByAQueuedClick()
        {
            const int kMouseDown = 0, kMouseUp = 1;
            GameScripts.SmokeMenu menu = new GameObject("Smoke Menu").AddComponent<GameScripts.SmokeMenu>();
            ScreenFixture.Install(16, 16);
            try
            {
                GUIFixture.Queue(kMouseDown, 15f, 15f);
                GUIFixture.Queue(kMouseUp, 15f, 15f);
                GUIFixture.ProcessQueue();
                Assert.Equal(0, menu.presses, "a click beside the button");
                GUIFixture.Queue(kMouseDown, 5f, 5f);
                GUIFixture.Queue(kMouseUp, 6f, 6f);
                GUIFixture.ProcessQueue();
                Assert.Equal(1, menu.presses, "a click on the button presses it once");

                // Drawn in the skin's button colour, green above all.
                ImmediateFixture.BeginQuads();
                ImmediateFixture.End();
                GUIFixture.Send((int)EventType.Repaint, -100f, -100f);
                uint pixel = ImmediateFixture.Pixel(8, 8);
                int r = (int)(pixel & 0xFF), g = (int)((pixel >> 8) & 0xFF), b = (int)((pixel >> 16) & 0xFF);
                Assert.True(g > 150 && r < 100 && b < 100, "the button at its centre: " + pixel.ToString("X8"));
                Assert.Equal(0, Brightness(ImmediateFixture.Pixel(0, 0)), "nothing beside it");
            }
            finally
            {
                ScreenFixture.Remove();
                Object.DestroyImmediate(menu.gameObject);
            }
        }

        public static void AFontGivesGlyphsAndAGUITextShowsText()
        {
            Font font = FontFixture.Create(true);
            font.RequestCharactersInTexture("Hi");
            CharacterInfo info;
            Assert.True(font.GetCharacterInfo('H', out info), "a glyph for H");
            Assert.True(info.width > 0f, "with an advance");
            GameObject caption = new GameObject("Smoke Caption");
            GUIText text = (GUIText)caption.AddComponent(typeof(GUIText));
            text.text = "Hi";
            Assert.True(text.material != null, "the text has its material");
            Object.DestroyImmediate(caption);
            Object.DestroyImmediate(font);
        }
    }
}
