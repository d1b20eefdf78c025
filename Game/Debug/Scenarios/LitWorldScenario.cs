using System.Collections;
using TarneEngine;

namespace TarneGame
{
    // The World hub as its lights draw it: the hero stands on open ground facing north, seen from
    // the south-west, so that her west side (away from the sun, which shines from the south-east)
    // is on the left of the picture and her sunlit south side on the right. Her sunlit side is
    // brighter than her shaded side; on OpenGL ES 2.0 her shadow, cast to the north-west, is darker
    // than the ground beside her; and the ground shows the two tones of its texture.
    [Scenario("LitWorld")]
    public sealed class LitWorldScenario : Scenario
    {
        // Game/Content/Materials/Hero and Ground: their hues under any of the lights.
        static readonly LitColour Hero = new LitColour(0.85f, 0.2f, 0.6f);
        static readonly LitColour Ground = new LitColour(0.25f, 0.55f, 0.2f);
        const int kTolerance = 10;
        // Open ground, clear of the water, the props and their shadows.
        static readonly Vector3 Spot = new Vector3(-3f, 0f, -4f);
        // Where the sun (50 degrees up) throws the shadow of her chest, 1.2 m up: that far to the
        // north-west; and the ground as far to the south-west, in the sun.
        static readonly Vector3 ShadowOffset = new Vector3(-0.72f, 0f, 0.72f);
        static readonly Vector3 SunlitOffset = new Vector3(-0.72f, 0f, -0.72f);
        // The hero rig's left leg: a box 0.14 m square about x -0.1, from the ground to 0.95 m.
        static readonly Vector3 WestFace = new Vector3(-0.17f, 0.5f, 0f);
        static readonly Vector3 SouthFace = new Vector3(-0.1f, 0.5f, -0.071f);
        const float kSideRatio = 1.15f;
        const float kShadowRatio = 0.9f;

        public override IEnumerator Run(ScenarioDriver driver)
        {
            GameApp app = GameApp.Instance;
            // HeroInArea1.input makes "Aria" on the character screen and starts.
            yield return driver.WaitFor(() => Application.loadedLevelName == "World" && WorldSceneController.IsReady, 25, "the World hub ready");
            LocalHero hero = app.worldState.LocalPlayer;
            driver.Check(hero != null && hero.gameObject != null, "the hero is made in World");
            // Her spawn effect gone after its second.
            float settled = Time.time + 1.5f;
            yield return driver.WaitFor(() => Time.time > settled, 5, "the hero settled");
            hero.transform.position = Spot;
            hero.transform.rotation = Quaternion.identity;
            BossScenarioSteps.HoldCamera(Spot + new Vector3(-3.2f, 2.4f, -3.2f), Spot + new Vector3(0f, 0.9f, 0f));
            var follow = Camera.main.GetComponent<FollowCamera>();
            if (follow != null)
                follow.enabled = false;
            for (int i = 0; i < 10; ++i)
                yield return null;
            ScreenshotCheck shot = driver.Shot("Lit-world.png");
            yield return shot;

            // Her left leg's west face and its south face: one box, one material, lit apart.
            float shaded = shot.LitLuminance(Around(shot, Spot + WestFace), Hero, kTolerance);
            float sunlit = shot.LitLuminance(Around(shot, Spot + SouthFace), Hero, kTolerance);
            FlowLog.Write("lit world: the hero's shaded side " + shaded.ToString("0.000") + ", her sunlit side " + sunlit.ToString("0.000"));
            driver.Check(shaded > 0f && sunlit > 0f, "the hero's colour on both her sides: " + shaded + ", " + sunlit);
            driver.Check(sunlit >= shaded * kSideRatio, "her sunlit side brighter than her shaded side by 15 %: " + sunlit + " against " + shaded);

            // OpenGL ES 1.1 lights by vertex and draws no shadow.
            if (SystemInfo.graphicsShaderLevel >= 20)
            {
                float shadow = shot.LitLuminance(Around(shot, Spot + ShadowOffset), Ground, kTolerance);
                float beside = shot.LitLuminance(Around(shot, Spot + SunlitOffset), Ground, kTolerance);
                FlowLog.Write("lit world: the ground in her shadow " + shadow.ToString("0.000") + ", in the sun beside her " + beside.ToString("0.000"));
                driver.Check(shadow > 0f && beside > 0f, "ground under her shadow and beside her: " + shadow + ", " + beside);
                driver.Check(shadow <= beside * kShadowRatio, "her shadow darker than the ground beside it: " + shadow + " against " + beside);
            }

            // A metre square of ground to the south-east of her, in the sun: its pixels of the ground's hue
            // fall into a lighter and a darker tone, each a good part of them.
            Rect ground = shot.ScreenRect(Camera.main, new[] {
                Spot + new Vector3(0.5f, 0f, -0.5f), Spot + new Vector3(1.5f, 0f, -0.5f),
                Spot + new Vector3(0.5f, 0f, -1.5f), Spot + new Vector3(1.5f, 0f, -1.5f),
            });
            float light = shot.LitLuminanceQuantile(ground, Ground, kTolerance, 0.85f);
            float dark = shot.LitLuminanceQuantile(ground, Ground, kTolerance, 0.15f);
            FlowLog.Write("lit world: the ground's tones " + dark.ToString("0.000") + " and " + light.ToString("0.000"));
            driver.Check(dark > 0f && dark <= light * 0.92f, "the ground shows its texture's two tones: " + dark + " and " + light + " in " + ground);
            if (follow != null)
                follow.enabled = true;
            BossScenarioSteps.ReleaseCamera();
        }

        static Rect Around(ScreenshotCheck shot, Vector3 world)
        {
            Vector2 at = shot.ScreenPoint(world);
            return new Rect(at.x - 4f, at.y - 4f, 8f, 8f);
        }
    }
}
