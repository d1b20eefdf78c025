using TarneEngine;
using TarneEngine.TestSupport;
using TarneKits.Widgets;

namespace TarneGame.Tests
{
    // The hero's status panel and reticle over the content's display: energy in sixteenths, the
    // segments' steps (-1 past a chart, 0 hidden, 4 left alone), no energy, health, a level past the
    // experience table, and the reticle's spread and colour.
    public static class PlayerStatusPanelsTests
    {
        public static void EnergyStepsAndSegmentSprites()
        {
            Assert.Equal(7, PlayerStatusPanel.EnergySteps(7, 16), "7 of 16");
            Assert.Equal(8, PlayerStatusPanel.EnergySteps(5, 9), "5 of 9: 80 / 9");
            var go = new GameObject("segment");
            try
            {
                UiSprite segment = go.AddComponent<UiSprite>();
                // step, active after, sprite name after
                object[][] cases =
                {
                    new object[] { 1, true, "energy_2" }, new object[] { 3, true, "energy_0" }, new object[] { -1, true, "energy_4" },
                    new object[] { 4, true, "energy_4" }, new object[] { 0, false, "energy_4" },
                };
                foreach (object[] c in cases)
                {
                    PlayerStatusPanel.SetSegment(segment, (int)c[0], GameLiterals.HudWidgets.EnergySegment);
                    Assert.True(go.activeSelf == (bool)c[1] && segment.spriteName == (string)c[2], "step " + c[0] + ": " + go.activeSelf + " " + segment.spriteName);
                }
            }
            finally
            {
                Object.DestroyImmediate(go);
            }
        }

        public static void ThePanelDrawsHealthEnergyAndExperience()
        {
            PlayerData data = GameApp.Instance.playerData;
            short before = data.record.Level;
            try
            {
                using (var stage = new HudStage())
                {
                    PlayerStatusPanel panel = stage.root.GetComponentInChildren<PlayerStatusPanel>();
                    LocalHero hero = stage.player;
                    hero.maxHealth = 100;
                    hero.Health = 30;
                    hero.maxValue = 16;
                    hero.ValuePool = 7;
                    data.record.Level = 3;
                    stage.Frames(1);
                    Assert.Near(0.3f, panel.healthFill.fillAmount, 1e-6f, "health 30 of 100");
                    Assert.True(panel.energySegment1.gameObject.activeSelf && panel.energySegment1.spriteName == "energy_4", "7 of 16: the first quarter full");
                    Assert.True(panel.energySegment2.spriteName == "energy_0", "the second three quarters");
                    Assert.True(!panel.energySegment4.gameObject.activeSelf && !panel.energySegment3.gameObject.activeSelf, "the last two empty");
                    Assert.True(panel.levelLabel.text.Contains("3"), "the level: " + panel.levelLabel.text);
                    hero.maxValue = 0;
                    stage.Frames(1);
                    Assert.True(!panel.energySegment1.gameObject.activeSelf && !panel.energySegment2.gameObject.activeSelf, "no maximum energy: the gauge hidden");
                    data.record.Level = (short)ExperienceTable.entries.Length;
                    stage.Frames(1);
                    Assert.Exactly(1f, panel.experienceFill.fillAmount, "a level past the table: a full bar");
                }
            }
            finally
            {
                data.record.Level = before;
            }
        }

        // The status line while the hero's figure is in play, hidden otherwise; the equipment line
        // his weapon's magazine and the stock of its kind.
        public static void StatusAndEquipmentLabels()
        {
            CharacterRecord record = GameApp.Instance.playerData.record;
            short kept = record.stock[0];
            try
            {
                using (var stage = new HudStage())
                {
                    // The label a child: hiding it leaves the component running.
                    GameObject holder = stage.Keep(new GameObject("Status"));
                    UiLabel status = stage.Keep(new GameObject("Text")).AddComponent<UiLabel>();
                    status.transform.parent = holder.transform;
                    holder.AddComponent<StatusTextLabel>().label = status;
                    UiLabel equipment = stage.Keep(new GameObject("Equipment")).AddComponent<UiLabel>();
                    equipment.gameObject.AddComponent<EquipmentLevelLabel>().label = equipment;
                    stage.player.currentWeapon = new ScriptedGun { Clip = 6 };
                    record.stock[0] = 25;
                    stage.Frames(1);
                    Assert.True(status.gameObject.activeSelf && status.text == GameLiterals.Hud.StatusActive, "in play: " + status.text);
                    Assert.Equal(GameLiterals.Hud.EquipmentPrefix + "6" + GameLiterals.Hud.EquipmentSeparator + "25" + GameLiterals.Hud.EquipmentSuffix,
                                 equipment.text, "the magazine and the kind's stock");
                    stage.player.gameObject.SetActive(false);
                    stage.Frames(1);
                    Assert.True(!status.gameObject.activeSelf, "out of play: hidden");
                    stage.player.gameObject.SetActive(true);
                    stage.Frames(1);
                    Assert.True(status.gameObject.activeSelf, "back in play: shown");
                }
            }
            finally
            {
                record.stock[0] = kept;
            }
        }

        public static void TheReticleSpreadsAndTurnsRedOverAnEnemy()
        {
            Assert.Exactly(27f, AimingReticle.SpreadFor(10f, 20, 60), "base 10, lower 20, upper 60: 27");
            Assert.Exactly(15f, AimingReticle.SpreadFor(10f, 20, 15), "the upper limit wins");
            using (var stage = new HudStage())
            {
                AimingReticle reticle = stage.root.GetComponentInChildren<AimingReticle>();
                UiWidget arm = reticle.armUp.GetComponent<UiWidget>();
                stage.Frames(3);
                Assert.True(reticle.root.activeSelf && arm.color.Equals(Color.green), "nothing aimed at: green");
                UserStateHUD.Instance.CurrentTarget = new HudTarget(new Enemy { level = 1, maxHealth = 5, health = 5 }, HudTarget.KindEnemy);
                stage.Frames(3);
                Assert.True(arm.color.Equals(Color.red), "an enemy: red within 0.2 s");
                UserStateHUD.Instance.ClearCurrentTarget();
            }
        }

        static TweenPlayer Player(GameObject parent, string name)
        {
            var go = new GameObject(name);
            go.transform.parent = parent.transform;
            go.AddComponent<UiTweenAlpha>().enabled = false;
            return go.AddComponent<TweenPlayer>();
        }

        public static void TheBadgePulsesOnGrowthAndLoopsWhilePositive()
        {
            var go = new GameObject("badge");
            try
            {
                var badge = go.AddComponent<CounterBadge>();
                badge.pulse = Player(go, "pulse");
                badge.loopA = Player(go, "a");
                badge.loopB = Player(go, "b");
                UiTween pulse = badge.pulse.GetComponent<UiTween>(), loopA = badge.loopA.GetComponent<UiTween>(), loopB = badge.loopB.GetComponent<UiTween>();
                badge.Show(3);
                Assert.True(pulse.enabled && badge.looping && loopA.enabled && loopB.enabled && loopA.direction == UiTween.Direction.Forward, "0 to 3: a pulse, the loops forward");
                pulse.enabled = false;
                badge.Show(3);
                badge.Show(1);
                Assert.True(!pulse.enabled && badge.lastValue == 1 && loopA.direction == UiTween.Direction.Forward, "3 and 1: no pulse, the loops run on");
                badge.Show(0);
                Assert.True(!badge.looping && loopA.direction == UiTween.Direction.Reverse && loopB.direction == UiTween.Direction.Reverse, "0: the loops reversed");
            }
            finally
            {
                Object.DestroyImmediate(go);
            }
        }
    }
}
