using System.Collections;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The demo as scripts/play plays it (Game/Content/Demo/demo.input through the real touch path,
    // the game server with its demo peers): boot and loading, the title's cover, the character menu,
    // Aria created by name and started in the World hub, the hub's portal into Area1, a co-op room
    // made in the lobby and Area1 entered online with the server's demo peer beside her, the HUD's
    // menu, then the mode match into Versus1. Along the way the title, the health bar and the peer's
    // head marker are checked in screenshots of their own.
    [Scenario("DemoFlow")]
    public sealed class DemoFlowScenario : Scenario
    {
        const string kHero = "Aria";

        static IEnumerator Flow(ScenarioDriver driver, string line, float seconds)
        {
            yield return driver.WaitFor(() => FlowLog.Contains(line), seconds, "flow: " + line);
        }

        static IEnumerator Level(ScenarioDriver driver, string level, float seconds)
        {
            yield return driver.WaitFor(() => Application.loadedLevelName == level && WorldSceneController.IsReady, seconds,
                                        level + " loaded and its controller ready");
        }

        public override IEnumerator Run(ScenarioDriver driver)
        {
            yield return Flow(driver, "loading 100 %", 15);
            yield return TitleScenarioSteps.WaitForCover(driver);
            // Before the script's tap on the cover.
            UiLabel cover = TitleScenarioSteps.Title().startCover.GetComponentInChildren<UiLabel>();
            ScreenshotCheck title = driver.Shot("DemoFlow-Title.png");
            yield return title;
            TitleScenarioSteps.CheckCoverText(driver, title, cover);

            yield return Flow(driver, "title: menu opened", 10);
            yield return Flow(driver, "title: notice closed", 10);
            yield return driver.WaitFor(() => TitleScenarioSteps.State() == 18, 10, "the character menu, state 18");
            yield return Flow(driver, "starting " + kHero, 20);
            GameApp app = GameApp.Instance;
            driver.Check(app.playerData.record.name == kHero, "the character in play is the one created: " + app.playerData.record.name);

            yield return Level(driver, "World", 20);
            // A first launch: the demo walks off the tutorial's first seven hints in the hub.
            for (int step = 0; step < 7; ++step)
                yield return Flow(driver, "tutorial: step " + step + " done", 20);
            yield return Flow(driver, "world: walking to the portal", 15);
            yield return Level(driver, "Area1", 20);
            yield return Flow(driver, "online: the co-op lobby opens in Area1", 10);
            yield return Flow(driver, "online: room \"Tarne Room\" made in the lobby starts in play mode 0, level group 33", 15);
            yield return driver.WaitFor(() => FlowLog.Recent.Exists(l => l.StartsWith("online: Area1 entered online")), 15, "Area1 entered online");
            yield return Level(driver, "Area1", 10);
            driver.Check(app.netSession.IsOnline() && app.netSession.IsCoopMode(), "online in co-op");

            yield return CheckHealthBar(driver);
            yield return CheckPeer(driver, app.GetWorldState());

            yield return Flow(driver, "hud screen 0", 10);
            yield return Flow(driver, "online: the mode match opens in Area1", 10);
            yield return Flow(driver, "online: queued for the Team mode", 10);
            yield return Level(driver, "Versus1", 20);
            driver.Check(FlowLog.Recent.Exists(l => l.StartsWith("online: matched: Versus1 entered online")), "matched into Versus1 online");
            driver.Check(app.playerData.record.name == kHero, "still " + kHero);
        }

        // The health bar's filled width over its whole width is the hero's health over its maximum.
        static IEnumerator CheckHealthBar(ScenarioDriver driver)
        {
            PlayerStatusPanel status = null;
            yield return driver.WaitFor(() => GameHudRoot.Instance != null
                                        && (status = GameHudRoot.Instance.GetComponentInChildren<PlayerStatusPanel>()) != null
                                        && status.shownHealth >= 0, 10, "the HUD's status panel showing the health");
            yield return null;
            float ratio = (float)status.shownHealth / status.shownMaxHealth;
            ScreenshotCheck shot = driver.Shot("DemoFlow-Hud.png");
            yield return shot;
            Rect bar = shot.ScreenRect(status.healthFill);
            Color fill = status.healthFill.color;
            // The middle half of the bar's height; the level caption overlaps its first tenth, so the
            // filled width runs to the last column in the fill's colour.
            float last = bar.x - 1f;
            for (float x = bar.x; x < bar.xMax; x += 1f)
                if (shot.Share(new Rect(x, bar.y + bar.height * 0.25f, 1f, bar.height * 0.5f), fill, 12) > 0.5f)
                    last = x;
            float filled = (last + 1f - bar.x) / bar.width;
            driver.Check(Mathf.Abs(filled - ratio) <= 0.02f, "the health bar filled " + filled + " of its width for health " + ratio + " in " + bar);
            FlowLog.Write("demo flow: the health bar filled " + filled.ToString("0.00") + " for " + ratio.ToString("0.00"));
        }

        static bool InView(Vector3 world)
        {
            Camera camera = Camera.main;
            if (camera == null)
                return false;
            Vector3 v = camera.WorldToViewportPoint(world);
            return v.z > 0.5f && v.x > 0.05f && v.x < 0.95f && v.y > 0.05f && v.y < 0.95f;
        }

        // The server's demo peer in the room: its figure in the hero's scene, its head marker in its
        // slot's colour where the marker projects.
        static IEnumerator CheckPeer(ScenarioDriver driver, WorldState world)
        {
            RemotePlayer figure = null;
            yield return driver.WaitFor(() =>
            {
                foreach (Player p in world.players)
                    if (p is RemotePlayer && p.gameObject != null && p.gameObject.activeSelf && ((RemotePlayer)p).IsInLocalScene())
                        figure = (RemotePlayer)p;
                return figure != null;
            }, 10, "the demo peer's figure in the hero's scene");
            // The demo's peer wears no marker of its own: the server gives it one, as a peer's marker message does.
            LobbyStage.Control(driver, "peer-marker " + figure.data.record.name + " 8");
            Transform marker = null;
            yield return driver.WaitFor(() => figure == null || (marker = figure.transform.Find(GameLiterals.Hero.HeadMarkerName)) != null, 5,
                                        "the peer's head marker");
            driver.Check(figure != null, "the peer's figure stayed until its marker came");
            // It walks its square beside the hero: the shot waits until the marker is in the view.
            yield return driver.WaitFor(() => figure == null || InView(marker.position), 8, "the peer's head marker in the hero's view");
            driver.Check(figure != null, "the peer's figure stayed until its marker was in view");
            ScreenshotCheck shot = driver.Shot("DemoFlow-Coop.png");
            yield return shot;
            CoopPeerScenario.CheckHeadMarker(driver, shot, figure, marker);
            FlowLog.Write("demo flow: the peer " + figure.data.record.name + " seen");
        }
    }
}
