using TarneEngine;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The follow camera's sensitivity and the orbit camera's distance, body turn, fading slots and
    // the circle about a fallen hero, driven by the engine's own frames.
    public static class OrbitFollowCamerasTests
    {
        static OrbitCamera Orbit(CameraRig rig)
        {
            var view = rig.camera.AddComponent<OrbitCamera>();
            view.presetOffsetA = new Vector3(0f, 1.5f, 0f);
            view.lookOffset = view.presetOffsetA;
            view.CacheCameraTransform();
            view.LoadShaders();
            view.Bind();
            rig.hero.controller.lookDelta = Vector2.zero;
            return view;
        }

        public static void TheFollowCamerasSensitivityDependsOnThePlayer()
        {
            var cases = new[] {
                new { platform = RuntimePlatform.IPhonePlayer, width = 960, factor = 0.4f },
                new { platform = RuntimePlatform.WindowsPlayer, width = 1024, factor = 20f },
                new { platform = RuntimePlatform.IPhonePlayer, width = 1136, factor = 1f },
            };
            foreach (var c in cases)
                Assert.Near(2f * c.factor, FollowCamera.SensitivityFor(2f, c.platform, c.width), 0.0001f, c.platform + " " + c.width);
        }

        public static void TheFollowCameraTurnsTheHeroByTheLookDeltaAndHoldsItsOffset()
        {
            using (var rig = new CameraRig())
            {
                var view = rig.camera.AddComponent<FollowCamera>();
                view.baseOffset = new Vector3(0f, 3f, -6f);
                view.Bind();
                float sensitivity = view.lookSensitivity;
                HostClock.WarmUp();
                rig.hero.controller.lookDelta = new Vector2(10f, 0f);
                HostClock.Frames(1, 0.02f);
                rig.hero.controller.lookDelta = Vector2.zero;
                Assert.Near(10f * sensitivity, rig.hero.transform.eulerAngles.y, 0.01f, "the hero turned with the view");
                Assert.Near(rig.hero.transform.TransformPoint(view.baseOffset), rig.camera.transform.position, 0.01f, "at the offset in his space");
                Time.timeScale = 0f;
                rig.hero.controller.lookDelta = new Vector2(10f, 0f);
                HostClock.Frames(1, 0.02f);
                Assert.Near(10f * sensitivity, view.yaw, 0.01f, "a time scale of 0 turns nothing");
            }
        }

        public static void TheOrbitStandsBehindAtItsDistanceAndTurnsTheBodyOneDegreeAFrame()
        {
            using (var rig = new CameraRig())
            {
                OrbitCamera view = Orbit(rig);
                HostClock.Frames(1, 0.02f);
                Vector3 look = rig.hero.transform.TransformPoint(view.lookOffset);
                Assert.Near(4f, (rig.camera.transform.position - look).magnitude, 0.01f, "4 m from the look point");
                Assert.True(rig.camera.transform.position.z < -3.9f, "behind the hero: " + rig.camera.transform.position);
                rig.hero.currentWeapon = new SMG { idleStepYaw = 3.5f };
                rig.hero.state = Player.IdleStepState;
                string offsets = "";
                for (int i = 0; i < 5; ++i)
                {
                    HostClock.Frames(1, 0.02f);
                    offsets += view.BodyYawOffset + " ";
                }
                Assert.Equal("1 2 3 3.5 3.5 ", offsets, "towards 3.5 by a degree a frame");
                Assert.Near(3.5f, rig.hero.transform.eulerAngles.y, 0.01f, "the body turned by it");
            }
        }

        public static void AFallenHeroIsCircledFromTheStartOfEachFall()
        {
            using (var rig = new CameraRig())
            {
                OrbitCamera view = Orbit(rig);
                HostClock.WarmUp();
                rig.hero.state = Player.DeadState;
                HostClock.Frames(1, 0.02f);
                HostClock.Frames(8, 0.25f);
                Vector3 expected = rig.hero.transform.TransformPoint(new Vector3(4f * Mathf.Sin(0.09f), 2.5f, 4f * Mathf.Cos(0.09f)));
                Assert.Near(expected, rig.camera.transform.position, 0.01f, "two seconds after the fall");
                Assert.True(view.pitchMin == -70f && view.pitchMax == 70f, "the fallen hero's pitch limits");
                rig.hero.state = Player.IdleState;
                HostClock.Frames(1, 0.02f);
                Assert.Exactly(-1f, view.orbitStartTime, "reset once the hero can act");
                rig.hero.state = Player.DeadState;
                HostClock.Frames(1, 0.02f);
                Vector3 start = rig.hero.transform.TransformPoint(new Vector3(4f * Mathf.Sin(-0.51f), 2.5f, 4f * Mathf.Cos(-0.51f)));
                Assert.Near(start, rig.camera.transform.position, 0.01f, "a second fall starts the circle again");
            }
        }

        static bool Faded(GameObject o, OrbitCamera view)
        {
            return o.GetComponent<Renderer>().materials[0].shader == view.fadeShader;
        }

        public static void FiveObjectsFadeASixthStaysOpaqueAndADestroyedOneFreesItsSlot()
        {
            using (var rig = new CameraRig())
            {
                OrbitCamera view = Orbit(rig);
                HostClock.Frames(1, 0.02f);
                var boxes = new GameObject[6];
                for (int i = 0; i < boxes.Length; ++i)
                    boxes[i] = rig.Box("Pillar" + i, new Vector3(10f + i * 3f, 1f, 0f), new Vector3(0.8f, 2f, 0.8f), LayerNumbers.worldObjectLayer);
                Shader own = boxes[0].GetComponent<Renderer>().materials[0].shader;
                Assert.True(view.fadeShader != null && own != view.fadeShader, "a fade shader apart from the box's own");
                // The faded grey's alpha is what lets the hero be seen: the shader draws after the
                // opaque scene and takes the colour.
                var faded = new Material(view.fadeShader);
                Assert.True(view.fadeShader.renderQueue >= 3000 && faded.HasProperty(GameLiterals.Cameras.FadeColorProperty)
                            && faded.HasProperty(GameLiterals.Cameras.FadeTextureProperty), "a see-through fade shader with colour and texture");
                Object.DestroyImmediate(faded);
                // One pillar a frame between the hero and the camera, 2 m behind him.
                foreach (GameObject box in boxes)
                {
                    box.transform.position = new Vector3(0f, 0.75f, -2f);
                    HostClock.Frames(1, 0.02f);
                    box.transform.position = new Vector3(box.transform.position.x + 30f, 1f, 0f);
                }
                for (int i = 0; i < 5; ++i)
                    Assert.True(Faded(boxes[i], view) && boxes[i].layer == LayerNumbers.seeThroughLayer, "pillar " + i + " faded");
                Assert.True(!Faded(boxes[5], view) && boxes[5].layer == LayerNumbers.seeThroughLayer, "the sixth: see-through layer, opaque");
                Object.DestroyImmediate(boxes[2]);
                HostClock.Frames(1, 0.02f);
                Assert.True(!Faded(boxes[0], view) && !Faded(boxes[4], view), "a frame whose ray hits nothing restores them");
                foreach (ViewEntry entry in view.viewEntries)
                    Assert.True(entry.fadedObject == null, "every slot free, the destroyed pillar's too");
            }
        }
    }
}
