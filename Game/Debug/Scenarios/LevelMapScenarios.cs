using System.Collections;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // Area1's level map window with the relic errand under way: the picture fills the map camera's
    // rectangle inside the frame, the hero's arrow, the characters and the errand's spots sit at
    // their projected places (drawn by the map camera only), the zoom buttons and the slider
    // change the view within its limits, the legend button shows the legend, and the shared close
    // closes it.
    [Scenario("LevelMap")]
    public sealed class LevelMapScenario : Scenario
    {
        static readonly Color Ground = new Color(0.42f, 0.58f, 0.33f);

        static Rect Core(Rect at)
        {
            return new Rect(at.x + at.width / 2f - 3f, at.y + at.height / 2f - 3f, 6f, 6f);
        }

        // A marker's widget as the map camera draws it.
        static Rect Drawn(ScreenshotCheck shot, Camera view, GameObject marker)
        {
            UiWidget mark = marker.GetComponentInChildren<UiWidget>();
            var corners = new Vector3[4];
            mark.GetLocalCorners(corners);
            for (int i = 0; i < 4; ++i)
                corners[i] = mark.transform.localToWorldMatrix.MultiplyPoint3x4(corners[i]);
            return shot.ScreenRect(view, corners);
        }

        public override IEnumerator Run(ScenarioDriver driver)
        {
            yield return Area1Steps.Ready(driver);
            GameApp app = GameApp.Instance;
            driver.Check(app.playerData.questLog.Accept(WorldMapSteps.FieldsQuest) != null, "the relic errand taken");
            for (int i = 0; i < 75; ++i)
                yield return null;
            driver.Check(LevelMapScreen.OpenFor(app.worldState.LocalPlayer.GetCurrentLevelConfig()) && !LevelMapScreen.OpenFor(app.worldState.LocalPlayer.GetCurrentLevelConfig()),
                         "the window opened for Area1, once");
            yield return null;
            yield return null;
            var view = (LevelMapView)Object.FindObjectOfType(typeof(LevelMapView));
            driver.Check(view != null && view.mapRoot.transform.childCount == 1, "the window's view with Area1's picture under its map root");
            Camera camera = view.GetComponent<Camera>();
            LevelConfig level = app.worldState.LocalPlayer.GetCurrentLevelConfig();
            driver.Check(view.mapWidth == level.mapSize.x && view.maxZoom < 2f && view.maxZoom > view.minZoom,
                         "the map " + view.mapWidth + " wide, zoomed out at most to " + view.maxZoom);
            LocalHero hero = app.worldState.LocalPlayer;
            MarkerComponent own = view.ownMarkers[hero.playerSlot];
            Vector3 projected = view.Project(hero.Position.x, hero.Position.z);
            driver.Check(own.gameObject.activeSelf && Vector3.Distance(own.transform.localPosition, projected) < 0.01f,
                         "the hero's arrow at " + own.transform.localPosition + ", projected " + projected);
            int spots = 0, characters = 0;
            foreach (Transform marker in view.markerParent.transform)
            {
                spots += marker.name.StartsWith("OtherQuestMarker") ? 1 : 0;
                characters += marker.name.StartsWith("NpcMarker") ? 1 : 0;
            }
            int npcs = GameObject.FindGameObjectsWithTag(TagNames.npc).Length;
            driver.Check(spots == 2 && characters == npcs && npcs > 0, "the errand's two spots and the " + npcs + " characters marked: " + spots + ", " + characters);

            ScreenshotCheck shot = driver.Shot("LevelMap.png");
            yield return shot;
            Rect rect = camera.rect;
            var inside = new Rect((rect.x + rect.width * 0.3f) * shot.Width, (rect.y + rect.height * 0.3f) * shot.Height,
                                  rect.width * 0.4f * shot.Width, rect.height * 0.4f * shot.Height);
            float ground = shot.Share(inside, Ground, 16);
            driver.Check(ground > 0.5f, "Area1's ground fills the map's view: " + ground + ", " + shot.DominantColour(inside));
            Rect arrow = Drawn(shot, camera, own.gameObject);
            float gold = shot.Share(Core(arrow), new Color(0.94f, 0.75f, 0.38f), 30);
            driver.Check(gold > 0.4f, "the hero's arrow drawn where it is projected: " + gold + ", " + shot.DominantColour(Core(arrow)));
            foreach (Transform marker in view.markerParent.transform)
            {
                Rect at = Drawn(shot, camera, marker.gameObject);
                var centre = new Vector2(at.x + at.width / 2f, at.y + at.height / 2f);
                if (!new Rect(rect.x * shot.Width, rect.y * shot.Height, rect.width * shot.Width, rect.height * shot.Height).Contains(centre))
                    continue;
                Color expected = marker.GetComponentInChildren<UiSprite>().color;
                if (marker.name.StartsWith("OtherQuestMarker"))
                    expected = new Color(0x9c / 255f, 0xc2 / 255f, 0xf0 / 255f);
                float lit = shot.Share(Core(at), expected, 30);
                driver.Check(lit > 0.4f, marker.name + "'s pixels show: " + lit + ", " + shot.DominantColour(Core(at)));
            }

            float before = camera.orthographicSize;
            QuestSteps.Click(view.zoomInButton);
            driver.Check(Mathf.Abs(camera.orthographicSize - (before - LevelMapView.kZoomStep)) < 1e-4f, "zoomed in by a step: " + camera.orthographicSize);
            float expectedValue = (camera.orthographicSize - view.minZoom) / (view.maxZoom - view.minZoom);
            driver.Check(Mathf.Abs(view.zoomSlider.sliderValue - expectedValue) < 1e-3f, "the slider follows: " + view.zoomSlider.sliderValue);
            for (int i = 0; i < 30; ++i)
                QuestSteps.Click(view.zoomInButton);
            driver.Check(camera.orthographicSize == view.minZoom && view.zoomSlider.sliderValue == 0f, "held at the closest zoom");
            view.zoomSlider.sliderValue = 1f;
            driver.Check(Mathf.Abs(camera.orthographicSize - view.maxZoom) < 1e-4f, "the slider's end: fully zoomed out");
            QuestSteps.Click(view.legendButton);
            yield return null;
            driver.Check(view.legendPanel.activeSelf, "the legend shown");
            driver.Check(GameScreenManager.Instance.Elements.Contains(LevelMapScreen.Current) && !GameHudRoot.Instance.gameObject.activeSelf && Time.timeScale == 1f,
                         "the window a screen over the play view, the HUD hidden, the game running");
            GameScreenManager.Instance.CloseAll();
            yield return null;
            driver.Check(Object.FindObjectOfType(typeof(LevelMapView)) == null && LevelMapScreen.Current == null, "the close closed the window with its camera");
            driver.Check(GameHudRoot.Instance.gameObject.activeSelf && GameScreenManager.Instance.Elements.Count == 0, "the HUD back");
            FlowLog.Write("level map: checked");
        }
    }
}
