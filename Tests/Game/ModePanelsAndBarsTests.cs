using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;
using TarneKits.Widgets;
using Object = TarneEngine.Object;

namespace TarneGame.Tests
{
    // The mode-dependent panel's content by level, the random drift's offsets, and the health and
    // energy bars with a widget left unset.
    public static class ModePanelsAndBarsTests
    {
        public static void ADriftOfRangeOneIsMinusAStepOrNothing()
        {
            var go = new GameObject("drift");
            try
            {
                var drift = go.AddComponent<RandomDrift>();
                drift.range = 1;
                drift.step = 0.25f;
                for (int i = 0; i < 40; ++i)
                {
                    drift.PickDrift();
                    Assert.True((drift.driftX == -0.25f || drift.driftX == 0f) && (drift.driftZ == -0.25f || drift.driftZ == 0f), "-step or 0: " + drift.driftX + ", " + drift.driftZ);
                }
                drift.driftX = 0.5f;
                drift.driftZ = -0.25f;
                go.transform.position = Vector3.zero;
                drift.ApplyDrift();
                Assert.True(go.transform.position == new Vector3(0.5f, 0f, -0.25f), "added to the position");
            }
            finally
            {
                Object.DestroyImmediate(go);
            }
        }

        // Started, a drift moves its object by its offset once; the frames after leave it there.
        // Eight of them: with a range of one, each offset is nothing a quarter of the time.
        public static void ADriftMovesItsObjectOnceAsItStarts()
        {
            var drifts = new RandomDrift[8];
            try
            {
                for (int i = 0; i < drifts.Length; ++i)
                {
                    var go = new GameObject("drift" + i);
                    go.transform.position = new Vector3(1f, 2f, 3f);
                    drifts[i] = go.AddComponent<RandomDrift>();
                    drifts[i].range = 1;
                    drifts[i].step = 0.25f;
                }
                for (int i = 0; i < 4; ++i)
                    EngineHost.RunFrame(0.1f);
                bool anyMoved = false;
                foreach (RandomDrift drift in drifts)
                {
                    Vector3 moved = new Vector3(1f + drift.driftX, 2f, 3f + drift.driftZ);
                    Assert.True(drift.transform.position == moved, "moved by its offset once: " + drift.transform.position);
                    anyMoved |= moved != new Vector3(1f, 2f, 3f);
                }
                Assert.True(anyMoved, "some offset is not nothing");
            }
            finally
            {
                foreach (RandomDrift drift in drifts)
                    if (drift != null)
                        Object.DestroyImmediate(drift.gameObject);
            }
        }

        public static void TheBarsDrawWhatIsSetAndTheAlternateContentShowsInListedScenes()
        {
            using (var stage = new HudStage())
            {
                LocalHero hero = stage.player;
                hero.maxHealth = 200;
                hero.Health = 50;
                hero.maxValue = 10;
                hero.ValuePool = 5;
                var go = stage.Keep(new GameObject("bars"));
                var bars = go.AddComponent<HealthEnergyBars>();
                bars.healthFill = stage.Keep(new GameObject("h")).AddComponent<UiSprite>();
                bars.energyFill = stage.Keep(new GameObject("e")).AddComponent<UiSprite>();
                bars.energyLabel = stage.Keep(new GameObject("el")).AddComponent<UiLabel>();
                stage.Frames(1);
                Assert.True(bars.healthFill.fillAmount == 0.25f && bars.energyFill.fillAmount == 0.5f, "the fills without a health label");
                Assert.Equal("5" + GameLiterals.Hud.EquipmentSeparator + "10", bars.energyLabel.text, "the energy's numbers");

                WorldState world = GameApp.Instance.GetWorldState();
                byte before = world.levelId;
                try
                {
                    foreach (byte scene in new byte[] { 45, 46 })
                    {
                        world.levelId = scene;
                        var holder = stage.Keep(new GameObject("panel" + scene));
                        holder.SetActive(false);
                        var panel = holder.AddComponent<ModeDependentPanel>();
                        panel.normalItem1 = stage.Keep(new GameObject("n1"));
                        panel.alternateItem = stage.Keep(new GameObject("alt"));
                        holder.SetActive(true);
                        stage.Frames(1);
                        bool alternate = scene == 45;
                        Assert.True(panel.normalItem1.activeSelf == !alternate && panel.alternateItem.activeSelf == alternate, "scene " + scene);
                    }
                }
                finally
                {
                    world.levelId = before;
                    GameScreenManager.Instance.ClearElements();
                    Time.timeScale = 1f;
                }
            }
        }
    }
}
