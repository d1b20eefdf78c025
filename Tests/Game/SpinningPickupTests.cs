using TarneEngine;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The base pickup: it sinks to its low height, bobs, spins in steps of at least 0.03 s whatever
    // the frame rate, and is collected by the player's touch offline only.
    public static class SpinningPickupTests
    {
        public static void ItSinksToItsLowHeightThenBobsBetweenBoth()
        {
            SceneObjects.Run(() => {
                var pickup = PickupStage.Lying<SpinningPickup>(new Vector3(0f, 1.5f, 0f));
                HostClock.Frames(30, 1f / 30f);
                Assert.Near(1.3f, pickup.transform.position.y, 0.01f, "0.2 units down in a second");
                HostClock.Frames(45, 1f / 30f);
                Assert.Near(1f, pickup.transform.position.y, 0.01f, "at the low height after 2.5 s");
                float low = 2f, high = -2f;
                for (int i = 0; i < 150; ++i)
                {
                    HostClock.Frames(1, 1f / 30f);
                    float y = pickup.transform.position.y;
                    low = Mathf.Min(low, y);
                    high = Mathf.Max(high, y);
                }
                Assert.True(low >= 0.999f && high <= 1.201f, "bobs within 1.0-1.2: " + low + "-" + high);
                Assert.True(low < 1.01f && high > 1.19f, "and reaches both ends: " + low + "-" + high);
                pickup.bob = false;
                float held = pickup.transform.position.y;
                HostClock.Frames(10, 1f / 30f);
                Assert.Exactly(held, pickup.transform.position.y, "bob off: it only spins");
            });
        }

        // Counts the animation steps by the height changes.
        static int Steps(float frameSeconds, int frames, out float yaw, out float height)
        {
            var pickup = PickupStage.Lying<SpinningPickup>(new Vector3(0f, 3f, 0f));
            HostClock.Frames(1, frameSeconds);
            float start = pickup.transform.position.y;
            float last = start;
            int steps = 0;
            for (int i = 0; i < frames; ++i)
            {
                HostClock.Frames(1, frameSeconds);
                float y = pickup.transform.position.y;
                if (y != last)
                    ++steps;
                last = y;
            }
            yaw = pickup.transform.eulerAngles.y;
            height = start - last;
            return steps;
        }

        public static void OneStepEveryThreeHundredthsAtAnyFrameRate()
        {
            SceneObjects.Run(() => {
                float fastYaw, fastDrop, slowYaw, slowDrop;
                int fast = Steps(1f / 240f, 240, out fastYaw, out fastDrop);
                int slow = Steps(1f / 30f, 30, out slowYaw, out slowDrop);
                Assert.True(fast >= 29 && fast <= 31, "240 fps: a step per 8 frames, " + fast);
                Assert.True(slow >= 29 && slow <= 31, "30 fps: a step a frame, " + slow);
                Assert.Near(slowDrop, fastDrop, 0.01f, "the same height change in a second");
                Assert.Near(slowYaw, fastYaw, 2f, "the same turn in a second");
                Assert.Near(45f, slowYaw, 2f, "45 degrees a second");
            });
        }

        public static void TheTouchCollectsOfflineOnlyAndRestartsTheCooldown()
        {
            SceneObjects.Run(() => {
                using (var stage = new PickupStage())
                {
                    var pickup = PickupStage.Lying<SpinningPickup>(new Vector3(0f, 1f, 0f));
                    pickup.pickupKind = 0;
                    pickup.pickupAmount = 50;
                    HostClock.Frames(1, 0.03f);
                    Collider player = PickupStage.Toucher();
                    int gold = stage.hero.data.GetGold();
                    pickup.OnTriggerEnter(PickupStage.Toucher(LayerNumbers.enemyBodyLayer));
                    Assert.Equal(gold, stage.hero.data.GetGold(), "another layer collects nothing");
                    RecordingConnection.Install(true);
                    try
                    {
                        pickup.OnTriggerEnter(player);
                    }
                    finally
                    {
                        RecordingConnection.Uninstall();
                    }
                    HostClock.Frames(1, 0.03f);
                    Assert.True(pickup != null, "online: not destroyed");
                    Assert.Equal(gold, stage.hero.data.GetGold(), "online: nothing collected");
                    Assert.True(!pickup.pickupTimer.IsReady(), "the cooldown restarted");
                    pickup.OnTriggerEnter(player);
                    Assert.Equal(gold, stage.hero.data.GetGold(), "within the cooldown nothing");
                    HostClock.Frames(31, 0.1f);
                    pickup.OnTriggerEnter(player);
                    HostClock.Frames(1, 0.03f);
                    Assert.Equal(gold + 50, stage.hero.data.GetGold(), "offline after the cooldown: kind 0 adds its amount to the gold");
                    Assert.True(pickup == null, "and the pickup is gone");
                }
            });
        }
    }
}
