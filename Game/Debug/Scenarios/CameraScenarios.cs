using System.Collections;
using TarneEngine;

namespace TarneGame
{
    // Area1 from the hero's eye, his weapon held at the lower right, while he walks 10 m over the
    // navmesh and turns by a look delta;
    // then Arena's orbit camera: 4 m off, a pillar between faded and restored, a fallen hero circled.
    [Scenario("HeroCameras")]
    public sealed class HeroCamerasScenario : Scenario
    {
        static readonly LitColour Hero = new LitColour(0.85f, 0.2f, 0.6f);
        static readonly LitColour Ground = new LitColour(0.25f, 0.55f, 0.2f);
        // Game/Content/Materials/Weapon.material.
        static readonly Color WeaponColour = new Color(0.1f, 0.1f, 0.12f);

        public override IEnumerator Run(ScenarioDriver driver)
        {
            GameApp app = GameApp.Instance;
            // HeroInArea1.input makes "Aria" on the character screen and starts.
            yield return driver.WaitFor(() => FlowLog.Contains("starting Aria"), 20, "the start with Aria");
            yield return driver.WaitFor(() => Application.loadedLevelName == "Area1" && app.levelContext != null, 5, "Area1");
            yield return null;
            LocalHero hero = app.worldState.LocalPlayer;
            FirstPersonCamera view = app.levelContext.cameraController;
            driver.Check(view != null && view.active && view.eyeAnchor != null, "Area1's camera is the bound first-person view");
            Transform camera = Camera.main.transform;

            Vector3 from = hero.Position;
            hero.MoveTo(from + hero.transform.forward * 12f);
            float end = Time.time + 6f;
            Vector3 last = hero.Position;
            while ((hero.Position - from).magnitude < 9.9f)
            {
                driver.Check(Time.time < end, "walked " + (hero.Position - from).magnitude + " m in 6 s");
                yield return null;
                // The scripts resume after the agent's step and before the view's late update: the
                // camera stands where the eye stood before this frame's step.
                Vector3 step = hero.Position - last;
                last = hero.Position;
                float off = (camera.position - (view.eyeAnchor.position - step)).magnitude;
                driver.Check(off < 0.05f, "the camera at the eye while walking: " + off);
            }
            hero.StopMoving();

            // The input controller writes the look delta every frame from the touches: the turn is
            // given to the view itself (PlayerControl turns it by a drag).
            float yaw = view.yaw;
            view.yaw = yaw + 90f;
            yield return null;
            yield return null;
            driver.Check(Mathf.Abs(Mathf.DeltaAngle(yaw + 90f, view.yaw)) < 0.01f, "the view turned by 90: " + view.yaw);
            driver.Check(Mathf.Abs(Mathf.DeltaAngle(view.yaw, hero.transform.eulerAngles.y)) < 0.01f &&
                         Mathf.Abs(Mathf.DeltaAngle(view.yaw, camera.eulerAngles.y)) < 0.01f, "hero and camera turned together");
            ScreenshotCheck first = driver.Shot("view-first.png");
            yield return first;
            Rect lower = new Rect(0, 0, first.Width, first.Height / 2);
            driver.Check(first.Share(lower, Ground, 12) > 0.3f, "ground in the lower half: " + first.MeanColour(lower));
            Rect lowerRight = new Rect(first.Width / 2, 0, first.Width / 2, first.Height / 2);
            driver.Check(first.Share(lowerRight, WeaponColour, 16) > 0.04f && first.Share(new Rect(0, 0, first.Width / 2, first.Height), WeaponColour, 16) < 0.01f,
                         "the weapon in hand at the lower right: " + first.Share(lowerRight, WeaponColour, 16));

            Application.LoadLevel("Arena");
            yield return driver.WaitFor(() => Application.loadedLevelName == "Arena" && app.levelContext != null, 5, "Arena");
            // The spawn effect has gone after its second.
            for (int i = 0; i < 75; ++i)
                yield return null;
            var orbit = Camera.main.GetComponent<OrbitCamera>();
            camera = Camera.main.transform;
            driver.Check(orbit != null && orbit.active, "Arena's camera is the bound orbit camera");
            driver.Check(camera.position.y > hero.Position.y + 2f, "above the hero: " + camera.position);
            Vector3 look = hero.transform.TransformPoint(orbit.lookOffset);
            driver.Check(Mathf.Abs((camera.position - look).magnitude - 4f) < 0.05f, "4 m off: " + (camera.position - look).magnitude);
            ScreenshotCheck shot = driver.Shot("view-orbit.png");
            yield return shot;
            Vector3 side = camera.right * 0.15f;
            Rect box = shot.ScreenRect(Camera.main, new[] { hero.Position - side + Vector3.up * 0.2f, hero.Position + side + Vector3.up * 1.6f });
            driver.Check(Mathf.Abs(box.x + box.width / 2f - shot.Width / 2f) < shot.Width * 0.05f && shot.Share(box, Hero, 6) > 0.2f,
                         "the hero at the centre " + box + ": " + shot.MeanColour(box));

            GameObject pillar = GameObject.CreatePrimitive(PrimitiveType.Cube);
            pillar.name = "Pillar";
            pillar.layer = LayerNumbers.worldObjectLayer;
            pillar.transform.localScale = new Vector3(0.6f, 3f, 0.6f);
            pillar.transform.position = Vector3.Lerp(hero.Position, camera.position, 0.5f);
            Shader own = pillar.GetComponent<Renderer>().materials[0].shader;
            yield return null;
            yield return null;
            driver.Check(pillar.GetComponent<Renderer>().materials[0].shader == orbit.fadeShader, "the pillar between fades");
            pillar.transform.position += new Vector3(20f, 0f, 0f);
            yield return null;
            yield return null;
            driver.Check(pillar.GetComponent<Renderer>().materials[0].shader == own, "and gets its shader back");
            Object.Destroy(pillar);

            hero.ChangeState(Player.DeadState);
            yield return null;
            Vector3 centre = hero.Position;
            for (int i = 0; i < 30; ++i)
            {
                yield return null;
                Vector3 d = camera.position - centre;
                driver.Check(Mathf.Abs(new Vector2(d.x, d.z).magnitude - 4f) < 0.05f && Mathf.Abs(d.y - 2.5f) < 0.05f,
                             "the fallen hero circled at 4 m, 2.5 up: " + d);
            }
            driver.Check(orbit.orbitStartTime >= 0f, "the circle began");
        }
    }
}
