using System.Collections;
using System.Collections.Generic;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The Arena's wave battle from the hero's entry: three waves counted down and spawned at the
    // markers, at most 7 standing, every enemy killed by the driver's hits through Enemy.TakeHit with
    // the wave's count going down, then the rewards paid and shown on the pop-up. The hero is kept
    // at full health: the battle's flow is checked, not his survival. Game time runs four times
    // faster so that the countdowns take few frames.
    [Scenario("ArenaWaves")]
    public sealed class ArenaWavesScenario : Scenario
    {
        static readonly LitColour Charger = new LitColour(0.95f, 0.55f, 0.1f);
        static readonly Color PopupPanel = new Color(0.12f, 0.22f, 0.42f);

        public override IEnumerator Run(ScenarioDriver driver)
        {
            GameApp app = GameApp.Instance;
            yield return ArenaBattle.Enter(driver);
            BattleWaveManager waves = BattleWaveManager.Instance;
            driver.Check(waves != null && waves.name == GameLiterals.Waves.ManagerName, "the Arena's manager");
            LocalHero hero = app.worldState.LocalPlayer;
            LevelContext context = app.levelContext;
            yield return driver.WaitFor(() => waves.schedule != null, 5, "the schedule");
            driver.Check(waves.schedule.waves.Count == 3 && waves.markerCount == 4 && waves.specialMarkerCount == 2,
                         "three waves, four and two markers: " + waves.schedule.waves.Count + " " + waves.markerCount + " " + waves.specialMarkerCount);
            int gold = app.playerData.GetGold(), exp = hero.gainedExperience;
            Time.timeScale = 4f;
            for (int wave = 1; wave <= 3; ++wave)
            {
                string line = "waves: wave " + wave + " of 3";
                yield return driver.WaitFor(() => FlowLog.Contains(line), 60, line);
                int expected = 0;
                foreach (WaveEntry entry in waves.schedule.waves[wave - 1].entries)
                    expected += entry.count;
                driver.Check(waves.remainingEnemies == expected, "wave " + wave + " starts with " + expected + " to kill: " + waves.remainingEnemies);
                int last = waves.remainingEnemies;
                bool shot = wave != 3;
                float start = Time.time;
                // The wave number moves on once the wave's bodies are cleared away.
                while (waves.waveNumber == wave)
                {
                    driver.Check(Time.time - start < 240f, "wave " + wave + " ends: " + waves.remainingEnemies + " left");
                    hero.Health = hero.maxHealth;
                    int standing = Standing(context);
                    driver.Check(standing + waves.pendingCount <= waves.maxAliveEnemies, "at most 7 standing or announced: " + standing);
                    driver.Check(waves.remainingEnemies <= last, "the count only goes down");
                    last = waves.remainingEnemies;
                    if (!shot)
                    {
                        // Two enemies share each corner's marker: the hero's shots wake them and they
                        // spread out on their runs at him.
                        if (hero.currentWeapon != null && Time.frameCount % 8 == 0)
                            hero.currentWeapon.Shoot(Time.deltaTime);
                        if (Alive(context).Count < 7)
                        {
                            yield return null;
                            continue;
                        }
                        shot = true;
                        yield return Overview(context);
                        ScreenshotCheck picture = driver.Shot("ArenaWaves-wave3.png");
                        yield return picture;
                        // The HUD's orange button and stick knob are far larger than an enemy seen
                        // from above the arena.
                        List<ScreenshotBlob> blobs = picture.Blobs(picture.Whole, Charger, 40, 12).FindAll(b => b.Area < 2000);
                        driver.Check(blobs.Count >= 5, "five enemies in the arena: " + blobs.Count + " blobs");
                    }
                    List<Enemy> alive = Alive(context);
                    if (alive.Count > 0)
                        alive[0].TakeHit(new HitReport { Amount = 100000, Point = alive[0].transform.position, damageType = 2 });
                    yield return null;
                }
                driver.Check(last == 0, "wave " + wave + ": every enemy killed: " + last);
            }
            yield return driver.WaitFor(() => waves.battleOver, 60, "the battle's end");
            Time.timeScale = 1f;
            float f = WaveRewards.Factor(waves.firstWaveNumber, waves.waveNumber);
            int goldReward = WaveRewards.Amount(f, GameLiterals.Waves.GoldRewards[0]);
            int expReward = WaveRewards.Amount(f, GameLiterals.Waves.ExperienceRewards[0]);
            driver.Check(goldReward > 0 && expReward > 0, "three waves pay: f " + f);
            string paid = "battle won: +" + expReward + " exp, +" + goldReward + " gold, +0 Mithril";
            driver.Check(FlowLog.Contains(paid), "the reward line " + paid);
            driver.Check(app.playerData.GetGold() - gold >= goldReward && hero.gainedExperience - exp >= expReward, "the rewards paid");
            yield return driver.WaitFor(() => WaveRewardPopup.Shown != null, 5, "the pop-up");
            var popup = WaveRewardPopup.Shown.GetComponent<WaveRewardPopup>();
            yield return null;
            yield return null;
            driver.Check(popup.amountLabelA.text == expReward.ToString() && popup.amountLabelB.text == goldReward.ToString() && popup.amountLabelC.text == "0",
                         "the pop-up shows the amounts: " + popup.amountLabelA.text + " " + popup.amountLabelB.text + " " + popup.amountLabelC.text);
            ScreenshotCheck shown = driver.Shot("ArenaWaves-popup.png");
            yield return shown;
            CheckPopupDrawn(driver, shown, popup);
            popup.OnButtonClick(popup.closeButton);
            PanelSwitcher switcher = PanelSwitcher.Live;
            driver.Check(WaveRewardPopup.Shown == null && switcher != null && switcher.exit != null && switcher.exit.gameObject.activeSelf
                         && ReferenceEquals(switcher.exit.listener, waves), "closed: the exit transition runs for the manager");
            yield return driver.WaitFor(() => Application.loadedLevelName == "World", 20, "back in the World");
        }

        // The reward pop-up as drawn: its panel over the screen's centre and its amounts in glyphs.
        internal static void CheckPopupDrawn(ScenarioDriver driver, ScreenshotCheck shown, WaveRewardPopup popup)
        {
            Rect centre = new Rect(shown.Width / 3f, shown.Height / 3f, shown.Width / 3f, shown.Height / 3f);
            float share = shown.Share(centre, PopupPanel, 12);
            driver.Check(share >= 0.2f, "the pop-up's panel covers the centre: " + share);
            foreach (UiLabel label in new[] { popup.amountLabelA, popup.amountLabelB, popup.amountLabelC })
                driver.Check(shown.GlyphShare(label) > 0f, "glyphs of " + label.name);
        }

        // Enemies of the battle's group in play, dead bodies included: what the cap counts.
        static int Standing(LevelContext context)
        {
            int n = 0;
            foreach (Enemy e in context.enemies.Values)
                if (e.spawnIndex == 0 && e.isActive)
                    ++n;
            return n;
        }

        internal static List<Enemy> Alive(LevelContext context)
        {
            var alive = new List<Enemy>();
            foreach (Enemy e in context.enemies.Values)
                if (e.spawnIndex == 0 && e.IsInPlay() && e.transform != null)
                    alive.Add(e);
            return alive;
        }

        // The arena from above, its camera controller stopped.
        static IEnumerator Overview(LevelContext context)
        {
            if (context.cameraController != null)
                context.cameraController.active = false;
            Camera main = Camera.main;
            if (main != null)
            {
                var orbit = main.GetComponent<OrbitCamera>();
                if (orbit != null)
                    orbit.enabled = false;
                main.transform.position = new Vector3(0f, 30f, -26f);
                main.transform.rotation = Quaternion.Euler(52f, 0f, 0f);
            }
            yield return null;
        }
    }

    // Giving up: the Arena's prompt zone confirmed ends the battle lost, without a drop.
    [Scenario("ArenaGiveUp")]
    public sealed class ArenaGiveUpScenario : Scenario
    {
        public override IEnumerator Run(ScenarioDriver driver)
        {
            GameApp app = GameApp.Instance;
            yield return ArenaBattle.Enter(driver);
            BattleWaveManager waves = BattleWaveManager.Instance;
            LocalHero hero = app.worldState.LocalPlayer;
            var zone = GameObject.Find("BattlePrompt").GetComponent<BattlePromptZone>();
            yield return driver.WaitFor(() => waves.schedule != null, 5, "the schedule");
            hero.MoveTo(zone.transform.position);
            yield return driver.WaitFor(() => zone.PromptOpen, 30, "the prompt at the zone: the hero at " + hero.Position);
            MessageBox box = MessageBox.Instance;
            driver.Check(box != null && box.Exists(), "the prompt's box");
            zone.OnMessageBoxResult(box.Current, 0);
            driver.Check(waves.battleOver && waves.IsQuitPending() && !waves.IsBattleOngoing(), "the battle given up");
            driver.Check(FlowLog.Contains("battle lost: +0 exp, +0 gold, +0 Mithril"), "lost, nothing paid before a wave is cleared");
            driver.Check(app.playerData.pendingWaveDrop == null && !FlowLog.Contains("waves: drop"), "no drop");
            driver.Check(hero.state == Player.WaveHoldState, "the hero in the failed state");
            yield return driver.WaitFor(() => WaveRewardPopup.Shown != null, 2, "the pop-up");
            yield return null;
            var popup = WaveRewardPopup.Shown.GetComponent<WaveRewardPopup>();
            popup.OnButtonClick(popup.closeButton);
            yield return driver.WaitFor(() => Application.loadedLevelName == "World", 20, "given up: closing the pop-up leaves for the hub");
        }
    }

    static class ArenaBattle
    {
        // The start input makes Aria; the start level is the Arena.
        public static IEnumerator Enter(ScenarioDriver driver)
        {
            GameApp app = GameApp.Instance;
            yield return driver.WaitFor(() => FlowLog.Contains("starting Aria"), 20, "the start with Aria");
            yield return driver.WaitFor(() => Application.loadedLevelName == "Arena" && app.levelContext != null, 5, "the Arena");
            yield return driver.WaitFor(() => WorldSceneController.IsReady, 10, "the Arena's controller ready");
        }
    }
}
