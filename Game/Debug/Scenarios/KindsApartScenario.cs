using System.Collections;
using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // The enemy kinds 0-12 side by side in the Arena, in two line-ups of seven and six facing a
    // camera of their own on the north ground, each kind with its bundle, table row and skin as
    // play brings it, standing idle (no authority: they take no decision; the drone hovers on the
    // flight surface over its place). The HUD's cameras are off for the shots. Each figure's shape
    // is what its place shows over the same view with the line-up hidden; every kind differs from
    // every other by its hues or by that shape laid feet on feet.
    [Scenario("KindsApart")]
    public sealed class KindsApartScenario : Scenario
    {
        const byte kGroup = 249;
        const int kPerLineUp = 7;
        // Metres between places, and the line-up's distance north of the camera.
        const float kSpacing = 2.5f;
        const float kLineZ = 10f;
        // Looking a little up, so that the drone's flight surface 5 m up is in view.
        static readonly Vector3 CameraPosition = new Vector3(0f, 1.4f, 0.5f);
        const float kPlaceHeight = 7f;
        // A pair apart by hue: this much of their colouring differs; by shape: they share less.
        const float kHueApart = 0.25f;
        const float kShapeShared = 0.75f;

        static Vector3 Place(int slot, int count)
        {
            return new Vector3((slot - (count - 1) * 0.5f) * kSpacing, 0f, kLineZ);
        }

        static Enemy Make(int kind, Vector3 at, EnemyGroupBase group)
        {
            Enemy e = KindShowcase.Make(kind, kGroup, at);
            if (e == null)
                return null;
            e.InitCombatDefaults();
            e.isAuthority = false;
            e.group = group;
            return e;
        }

        public override IEnumerator Run(ScenarioDriver driver)
        {
            GameApp app = GameApp.Instance;
            yield return ArenaBattle.Enter(driver);
            BattleWaveManager waves = BattleWaveManager.Instance;
            if (waves != null)
                waves.HoldSpawning();
            LevelContext context = app.levelContext;
            if (context.cameraController != null)
                context.cameraController.active = false;
            Camera main = Camera.main;
            var orbit = main.GetComponent<OrbitCamera>();
            if (orbit != null)
                orbit.enabled = false;
            main.transform.position = CameraPosition;
            main.transform.rotation = Quaternion.Euler(-6f, 0f, 0f);
            main.fieldOfView = 60f;
            var hud = new List<Camera>();
            foreach (Camera c in Camera.allCameras)
                if (c != main)
                {
                    c.enabled = false;
                    hud.Add(c);
                }
            var group = new GameObject("KindsApart").AddComponent<EnemyGroupBase>();
            group.groupId = kGroup;

            var masks = new List<ScreenshotMask>();
            for (int first = 0; first < KindShowcase.KindCount; first += kPerLineUp)
            {
                int count = System.Math.Min(kPerLineUp, KindShowcase.KindCount - first);
                var lineUp = new List<Enemy>();
                var bundles = new List<string>();
                for (int slot = 0; slot < count; ++slot)
                {
                    int kind = first + slot;
                    Enemy e = Make(kind, Place(slot, count), group);
                    driver.Check(e != null, "an enemy of kind " + (EnemyType)kind);
                    string bundle = EnemyLiterals.MainBundle(kind);
                    if (!bundles.Contains(bundle))
                    {
                        app.BundleRegistry.Acquire(bundle, 5);
                        bundles.Add(bundle);
                    }
                    lineUp.Add(e);
                }
                yield return driver.WaitFor(() => lineUp.TrueForAll(e => e.AreAssetsReady()), 20, "the line-up's bundles");
                foreach (Enemy e in lineUp)
                {
                    e.Spawn();
                    driver.Check(e.transform != null, (EnemyType)e.enemyType + " spawned");
                    e.transform.rotation = Quaternion.Euler(0f, 180f, 0f);
                    app.GetWorldState().AddSceneUnit(e);
                    group.activeEnemies.Add(e);
                }
                // A second of their idle clips.
                float start = Time.time;
                yield return driver.WaitFor(() => Time.time - start > 1f, 5, "a second of the line-up standing");
                string picture = "KindsApart-" + (first / kPerLineUp + 1);
                ScreenshotCheck shown = driver.Shot(picture + ".png");
                yield return shown;
                var hidden = new List<Renderer>();
                foreach (Enemy e in lineUp)
                    hidden.AddRange(e.transform.GetComponentsInChildren<Renderer>());
                foreach (Renderer r in hidden)
                    r.enabled = false;
                yield return null;
                ScreenshotCheck bare = driver.Shot(picture + "-bare.png");
                yield return bare;
                for (int slot = 0; slot < count; ++slot)
                {
                    Enemy e = lineUp[slot];
                    // The place's own box: half the spacing to either side, from the ground up.
                    Vector3 at = Place(slot, count);
                    var corners = new Vector3[] {
                        at + new Vector3(-kSpacing * 0.5f, 0f, -1f), at + new Vector3(kSpacing * 0.5f, kPlaceHeight, -1f),
                        at + new Vector3(-kSpacing * 0.5f, kPlaceHeight, 1f), at + new Vector3(kSpacing * 0.5f, 0f, 1f),
                    };
                    Rect place = shown.ScreenRect(main, corners);
                    ScreenshotMask mask = new ScreenshotMask(((EnemyType)e.enemyType).ToString(), shown, bare, place, shown.ScreenPoint(at), 12);
                    FlowLog.Write("kinds apart: " + mask);
                    driver.Check(mask.Area > 150, mask.Name + " shows at its place " + place + ": " + mask.Area + " pixels");
                    masks.Add(mask);
                }
                foreach (Renderer r in hidden)
                    r.enabled = true;
                foreach (Enemy e in lineUp)
                    e.FinishRemoval();
                foreach (string bundle in bundles)
                    app.BundleRegistry.Release(bundle);
            }

            foreach (Camera c in hud)
                c.enabled = true;
            for (int i = 0; i < masks.Count; ++i)
                for (int k = i + 1; k < masks.Count; ++k)
                {
                    float hue = masks[i].HueDistance(masks[k]), shared = masks[i].Overlap(masks[k]);
                    bool apart = hue >= kHueApart || shared <= kShapeShared;
                    if (!apart || hue < kHueApart * 2 && shared > kShapeShared * 0.8f)
                        FlowLog.Write("kinds apart: " + masks[i].Name + " and " + masks[k].Name + ": hues " + hue.ToString("0.00") + " apart, shapes share " + shared.ToString("0.00"));
                    driver.Check(apart, masks[i].Name + " and " + masks[k].Name + " differ by hue (" + hue.ToString("0.00") + " of " + kHueApart +
                                 ") or shape (sharing " + shared.ToString("0.00") + ", at most " + kShapeShared + ")");
                }
        }
    }
}
