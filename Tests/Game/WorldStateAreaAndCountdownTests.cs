using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // The boss area's way markers and the reward countdown, which is the shop's offers cooldown.
    public static class WorldStateAreaAndCountdownTests
    {
        // The hero's fall and the opened area both show the markers of the scene's spawn-point set;
        // a set without markers is left alone.
        public static void TheAreaMarkersShowWhenTheHeroFallsOrTheAreaOpens()
        {
            foreach (bool opened in new[] { false, true })
                SceneObjects.Run(() => {
                    WorldState world = GameApp.Instance.GetWorldState();
                    var set = SceneObjects.Make("Points").AddComponent<SpawnPointSet>();
                    world.ShowAreaMarkers();
                    Assert.Equal(2, world.EncounterPhase, "a set without markers: only the phase");
                    GameObject way = SceneObjects.Make("Way");
                    GameObject marker = SceneObjects.Make("Marker");
                    marker.transform.parent = way.transform;
                    marker.SetActive(false);
                    set.extra = way.AddComponent<AreaMarkers>();
                    if (opened)
                        world.ActivateArea();
                    else
                        world.ShowAreaMarkers();
                    EngineHost.RunFrame(0.1f);
                    Assert.True(set.extra.shown && marker.activeSelf, (opened ? "opened" : "fallen") + ": the markers shown");
                    Assert.Equal(opened ? 3 : 2, world.EncounterPhase, "the phase");
                    world.EncounterPhase = 0;
                });
        }

        // Paused, the countdown goes on in real seconds, except on the shop's offers page, whose wait
        // it is; the shop open, the countdown's end is not posted; the remaining time reaches the
        // shop badge's static either way.
        public static void TheRewardCountdownHoldsOnTheOffersPage()
        {
            SceneObjects.Run(() => {
                WorldState world = GameApp.Instance.GetWorldState();
                GameObject go = SceneObjects.Make("Shop");
                go.SetActive(false);
                var shop = go.AddComponent<ItemShopScreen>();
                float scale = Time.timeScale;
                try
                {
                    Time.timeScale = 0f;
                    foreach (int page in new[] { ItemShopScreen.kMainPage, ItemShopScreen.kOffersPage })
                    {
                        ItemShopScreen.Instance = shop;
                        shop.state = page;
                        world.rewardTimer.Start(100f, false);
                        world.lastRealtime = Time.realtimeSinceStartup - 10f;
                        world.UpdateRewardTimer();
                        float left = world.rewardTimer.GetRemaining();
                        Assert.True(page == ItemShopScreen.kOffersPage ? left > 99f : left < 91f, "page " + page + ": " + left + " s left");
                        Assert.Equal(world.secondTimerRemaining, OffersCooldownBadge.RemainingTime, "the badge's static follows");
                    }
                    world.rewardTimer.Start(0f, true);
                    world.rewardNoticeShown = false;
                    world.UpdateRewardTimer();
                    Assert.True(!world.rewardNoticeShown, "the shop open: not posted");
                    ItemShopScreen.Instance = null;
                    world.UpdateRewardTimer();
                    Assert.True(world.rewardNoticeShown, "closed: posted");
                }
                finally
                {
                    Time.timeScale = scale;
                    ItemShopScreen.Instance = null;
                    world.rewardTimer.counting = false;
                }
            });
        }
    }
}
