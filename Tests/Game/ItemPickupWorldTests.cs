using TarneEngine;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // An item lying in the world: put back on the ground it sank into, removed below the world, and
    // taken into the bag by the player's touch only while the bag has room.
    public static class ItemPickupWorldTests
    {
        static PotionPickup Potion(Vector3 at, bool body)
        {
            GameObject go = SceneObjects.Make("Potion", at);
            if (body)
                go.AddComponent<Rigidbody>().useGravity = false;
            return (PotionPickup)new DropGenerator().SpawnDropObject(go, 12, 11, 1, 1, 0);
        }

        public static void ASunkPickupIsPutBackOnTheGroundAndOneBelowTheWorldRemoved()
        {
            SceneObjects.Run(() => {
                PickupStage.Ground(2f);
                PotionPickup sunk = Potion(new Vector3(0f, 1.5f, 0f), true);
                HostClock.Frames(1, 0.01f);
                Assert.Near(2f, sunk.transform.position.y, 0.01f, "on the surface the next frame");
                Assert.True(sunk.GetComponent<Rigidbody>().IsSleeping(), "and asleep");
                Assert.True(sunk.effectsShown, "its effects came with the landing");
                PotionPickup fallen = Potion(new Vector3(30f, -80f, 0f), false);
                PotionPickup above = Potion(new Vector3(30f, -70f, 0f), false);
                HostClock.Frames(1, 0.01f);
                Assert.True(fallen == null, "below -75: removed");
                Assert.True(above != null, "above -75: kept");
            });
        }

        public static void TheTouchPutsTheItemInTheBagAndAFullBagLeavesItLying()
        {
            SceneObjects.Run(() => {
                using (var stage = new PickupStage())
                {
                    Collider player = PickupStage.Toucher();
                    PotionPickup potion = Potion(new Vector3(0f, 1f, 0f), false);
                    HostClock.Frames(1, 0.03f);
                    potion.OnTriggerEnter(player);
                    HostClock.Frames(1, 0.03f);
                    Assert.True(potion == null, "collected: the object is gone");
                    Assert.True(stage.bag.slots[0] != null && stage.bag.slots[0].data.bagSection == ItemBag.kPotionSection, "the potion is in the first slot");
                    stage.FillBackpack();
                    PotionPickup left = Potion(new Vector3(0f, 1f, 0f), false);
                    HostClock.Frames(1, 0.03f);
                    left.OnTriggerEnter(player);
                    HostClock.Frames(1, 0.03f);
                    Assert.True(left != null, "a full bag: it stays lying");
                    Assert.True(!left.CanCollect(), "a potion has no equipment place");
                    Assert.True(!left.pickupTimer.IsReady(), "the cooldown restarted");
                }
            });
        }
    }
}
