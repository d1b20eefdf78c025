using System.Collections;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The demo as scripts/play plays it (Game/Content/Demo/demo.input through the real touch path,
    // the game server with its demo peers, the demo's tour): boot and loading, the title's cover,
    // the character menu, Aria created by name and started in the World hub, the tutorial's first
    // steps, the hub NPC's kill quest taken, five kills in Area1's ambush and the quest handed in
    // for its reward, the Arena's three waves and their reward pop-up, a purchase in the shop, a
    // co-op room made in the lobby with the server's demo peer beside her, a hit the server
    // resolves and the room left by the online HUD's Leave for the hub, there the game menu's
    // quit, which saves. The title, the Area1 health bar, the pop-up and the peer's head marker
    // are checked in screenshots of their own. Every wait holds on both clocks: the server keeps
    // the wall's.
    [Scenario("DemoFlow")]
    public sealed class DemoFlowScenario : Scenario
    {
        const string kHero = "Aria";
        const int kKills = 5;

        static IEnumerator Flow(ScenarioDriver driver, string line, float seconds, int since)
        {
            yield return driver.WaitFor(() => FlowLog.ContainsSince(since, line), seconds, "flow: " + line);
        }

        static IEnumerator Level(ScenarioDriver driver, string level, float seconds)
        {
            yield return driver.WaitFor(() => Application.loadedLevelName == level && WorldSceneController.IsReady, seconds,
                                              level + " loaded and its controller ready");
        }

        public override IEnumerator Run(ScenarioDriver driver)
        {
            yield return Flow(driver, "loading 100 %", 15, 0);
            yield return TitleScenarioSteps.WaitForCover(driver);
            // Before the script's tap on the cover.
            UiLabel cover = TitleScenarioSteps.Title().startCover.GetComponentInChildren<UiLabel>();
            ScreenshotCheck title = driver.Shot("DemoFlow-Title.png");
            yield return title;
            TitleScenarioSteps.CheckCoverText(driver, title, cover);

            yield return Flow(driver, "title: menu opened", 10, 0);
            yield return Flow(driver, "title: notice closed", 10, 0);
            yield return driver.WaitFor(() => TitleScenarioSteps.State() == 18, 10, "the character menu, state 18");
            yield return Flow(driver, "starting " + kHero, 20, 0);
            GameApp app = GameApp.Instance;
            driver.Check(app.playerData.record.name == kHero, "the character in play is the one created: " + app.playerData.record.name);

            yield return Level(driver, "World", 20);
            // A first launch: the demo walks off the tutorial's first seven hints in the hub.
            for (int step = 0; step < 7; ++step)
                yield return Flow(driver, "tutorial: step " + step + " done", 20, 0);
            yield return Errand(driver, app);
            yield return Arena(driver, app);
            yield return Purchase(driver, app);
            yield return Coop(driver, app);

            // Back in the hub the game menu's Quit saves and leaves for the title.
            int back = FlowLog.Written;
            yield return Level(driver, "World", 60);
            // The tour's taps on the menu come once the hub is up again.
            yield return Flow(driver, "game menu: saved, quitting", 60, back);
            yield return Flow(driver, "title", 20, back);
            driver.Check(app.playerData.record.name == kHero, "still " + kHero);
        }

        // The hub NPC's kill quest: taken, its five kills in Area1's ambush (the health bar checked
        // in the fight's HUD), handed in back in the hub for its experience and gold.
        static IEnumerator Errand(ScenarioDriver driver, GameApp app)
        {
            int mark = FlowLog.Written;
            yield return Flow(driver, "world: walking to the NPC", 20, mark);
            yield return Flow(driver, "quests: accepted 1", 30, mark);
            QuestLog log = app.playerData.questLog;
            driver.Check(log.active.Count == 1, "one quest under way: " + log.active.Count);
            yield return Level(driver, "Area1", 30);
            driver.Check(!app.netSession.IsOnline(), "the errand's Area1 is offline");
            for (int kill = 1; kill <= kKills; ++kill)
                yield return Flow(driver, "quests: counter 1 " + kill + "/" + kKills, 90, mark);
            driver.Check(log.IsActiveAndMet(log.active[0].questId), "five kills meet the quest");
            yield return CheckHealthBar(driver);
            int gold = app.playerData.GetGold(), level = app.playerData.record.level;
            yield return Level(driver, "World", 60);
            // The script's taps on the talk come at fixed frames, well after the usual fight's end.
            yield return Flow(driver, "quests: completed 1", 90, mark);
            driver.Check(log.active.Count == 0 && log.completed.Count == 1, "the quest handed in: " + log.active.Count + " under way");
            driver.Check(app.playerData.record.level > level && app.playerData.GetGold() > gold,
                         "its reward paid: level " + level + " to " + app.playerData.record.level + ", gold " + gold + " to " + app.playerData.GetGold());
        }

        // Through the hub's Arena portal: the three waves and the reward pop-up as drawn,
        // closed by the demo's tap, and the battle's exit back to the hub.
        static IEnumerator Arena(ScenarioDriver driver, GameApp app)
        {
            int mark = FlowLog.Written;
            yield return Flow(driver, "world: walking to the Arena portal", 20, mark);
            yield return Level(driver, "Arena", 30);
            for (int wave = 1; wave <= 3; ++wave)
                yield return Flow(driver, "waves: wave " + wave + " of 3", 120, mark);
            yield return driver.WaitFor(() => WaveRewardPopup.Shown != null, 120, "the reward pop-up");
            var popup = WaveRewardPopup.Shown.GetComponent<WaveRewardPopup>();
            // A frame after its start its labels carry the amounts.
            yield return null;
            yield return null;
            ScreenshotCheck shown = driver.Shot("DemoFlow-Popup.png");
            yield return shown;
            ArenaWavesScenario.CheckPopupDrawn(driver, shown, popup);
            // Closed by the tour's tap on its OK, once the pop-up has been read.
            yield return Flow(driver, "battle: the reward pop-up closed", 90, mark);
            yield return Level(driver, "World", 30);
        }

        // The HUD's Shop: the first cell bought, the balance lower by its price.
        static IEnumerator Purchase(ScenarioDriver driver, GameApp app)
        {
            int gold = app.playerData.GetGold();
            yield return driver.WaitFor(() => ItemShopScreen.Instance != null, 20, "the item shop");
            yield return driver.WaitFor(() => app.playerData.GetGold() < gold, 20, "a purchase");
            FlowLog.Write("demo flow: the purchase took the balance from " + gold + " to " + app.playerData.GetGold());
            yield return driver.WaitFor(() => ItemShopScreen.Instance == null, 20, "the shop closed");
        }

        // Through the hub's portal into Area1 again, where the lobby opens: a room made, Area1
        // entered online, the server's demo peer seen with its marker, a hit the server answers,
        // the room left.
        static IEnumerator Coop(ScenarioDriver driver, GameApp app)
        {
            int mark = FlowLog.Written;
            yield return Flow(driver, "world: walking to the portal", 30, mark);
            yield return Level(driver, "Area1", 30);
            yield return Flow(driver, "online: the co-op lobby opens in Area1", 20, mark);
            yield return Flow(driver, "online: room \"Tarne Room\" made in the lobby starts in play mode 0, level group 33", 30, mark);
            yield return driver.WaitFor(() => FlowLog.Recent.Exists(l => l.StartsWith("online: Area1 entered online")), 15, "Area1 entered online");
            yield return Level(driver, "Area1", 10);
            driver.Check(app.netSession.IsOnline() && app.netSession.IsCoopMode(), "online in co-op");
            yield return CheckPeer(driver, app.GetWorldState());
            yield return driver.WaitFor(() => FlowLog.Recent.Exists(l => l.StartsWith("co-op: enemy ") && l.EndsWith(" from the server")), 40,
                                              "a hit the server answers");
            yield return Flow(driver, "online: left the room in Area1", 10, mark);
            driver.Check(!app.netSession.IsOnline(), "offline once the room is left");
            // The HUD back in solo play, the chat log and its help lines closed: the room's Leave
            // takes her on to the hub, whose HUD is a solo one.
            GameHudRoot hud = null;
            yield return driver.WaitFor(() => (hud = GameHudRoot.Instance) != null && hud.ModeKind == GameHudRoot.ModeSolo, 5,
                                        "the HUD back in solo play after the room");
            driver.Check(hud.ChatToggle == null || hud.ChatToggle.Panel == null || !hud.ChatToggle.Panel.gameObject.activeInHierarchy,
                         "the chat log and its help lines closed with the room");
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
            }, 15, "the demo peer's figure in the hero's scene");
            // The demo's peer wears no marker of its own: the server gives it one, as a peer's marker message does.
            LobbyStage.Control(driver, "peer-marker " + figure.data.record.name + " 8");
            Transform marker = null;
            yield return driver.WaitFor(() => figure == null || (marker = figure.transform.Find(GameLiterals.Hero.HeadMarkerName)) != null, 5,
                                        "the peer's head marker");
            driver.Check(figure != null, "the peer's figure stayed until its marker came");
            // It walks its square beside the hero: the shot waits until the marker is in the view.
            yield return driver.WaitFor(() => figure == null || InView(marker.position), 8, "the peer's head marker in the hero's view");
            driver.Check(figure != null, "the peer's figure stayed until its marker was in view");
            Vector3 at = marker.position;
            ScreenshotCheck shot = driver.Shot("DemoFlow-Coop.png");
            yield return shot;
            CoopPeerScenario.CheckHeadMarker(driver, shot, figure, at);
            FlowLog.Write("demo flow: the peer " + figure.data.record.name + " seen");
        }
    }
}
