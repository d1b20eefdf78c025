using System.Collections.Generic;
using TarneEngine;
using TarneEngine.Tests;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // A six-slot wheel stepped by hand (its own update off): whatever the release speed, it stops
    // on the slot the reward logic chose.
    public static class RewardWheelWidgetTests
    {
        sealed class Chosen : RewardWheelLogic
        {
            public int slot;
            public int asked;
            public override int PickSlot() { ++asked; return slot; }
        }

        sealed class Heard : RewardWheelListener
        {
            public readonly List<string> events = new List<string>();
            public bool CanDrag(float x, float y) { return true; }
            public void OnDragBegin() { events.Add("begin"); }
            public void OnSpinStarted() { events.Add("spin"); }
            public void OnStopped(int slotIndex) { events.Add("stop " + slotIndex); }
        }

        static RewardWheel Make(GameObject root, int slots)
        {
            GameObject container = LobbyRig.Child(root, "Slots");
            for (int i = 0; i < slots; ++i)
                LobbyRig.Child(container, "Slot" + i);
            RewardWheel wheel = root.AddComponent<RewardWheel>();
            wheel.slotContainer = container;
            EngineHost.RunFrame(0.1f);
            return wheel;
        }

        static void Run(System.Action<RewardWheel, Chosen, Heard> test, int slots = 6)
        {
            var root = new GameObject("Wheel");
            RewardWheelLogic before = RewardWheelLogic.Instance;
            var logic = new Chosen();
            RewardWheelLogic.Instance = logic;
            try
            {
                RewardWheel wheel = Make(root, slots);
                var heard = new Heard();
                if (wheel != null)
                {
                    wheel.enabled = false;
                    wheel.SetListener(heard);
                }
                test(wheel, logic, heard);
            }
            finally
            {
                RewardWheelLogic.Instance = before;
                Object.DestroyImmediate(root);
            }
        }

        public static void EveryReleaseSpeedStopsOnTheChosenSlot()
        {
            Run((wheel, logic, heard) =>
            {
                Assert.True(wheel.SlotCount == 6 && wheel.AnglePerSlot == 60f, "six slots of 60 degrees");
                for (int i = 0; i < 20; ++i)
                {
                    logic.slot = (i * 7 + 3) % 6;
                    float speed = 5.5f + i * 1.8f;
                    heard.events.Clear();
                    wheel.Drag(wheel.centreX - 10f, wheel.centreY, 0f, speed);
                    wheel.Release();
                    Assert.True(wheel.spinning, "speed " + speed + " spins");
                    int frames = 0;
                    while (wheel.spinning && frames < 100000)
                    {
                        wheel.Step();
                        ++frames;
                    }
                    Assert.Equal(logic.slot, wheel.CurrentSlot, "speed " + speed + " stops on slot " + logic.slot + " after " + frames + " frames");
                    Assert.Equal("begin spin stop " + logic.slot, string.Join(" ", heard.events.ToArray()), "the listener hears it");
                }
            });
        }

        public static void ASlowSwipeLeavesTheWheelStill()
        {
            Run((wheel, logic, heard) =>
            {
                float angle = wheel.angle;
                wheel.Drag(wheel.centreX - 10f, wheel.centreY, 0f, 4.9f);
                Assert.Equal(0f, wheel.velocity, "a swipe under 5 units");
                wheel.Release();
                wheel.Step();
                Assert.True(!wheel.spinning && wheel.angle == angle && logic.asked == 0, "no spin, the reward logic not asked");
                wheel.Drag(wheel.centreX - 10f, wheel.centreY, 0f, 90f);
                Assert.Equal(-40f, wheel.velocity, "a swipe is limited to 40");
                logic.slot = 6;
                wheel.Release();
                Assert.True(!wheel.spinning && wheel.velocity == 0f, "a slot outside the six starts no spin");
            });
        }

        public static void TwoSlotsAreNoWheel()
        {
            Run((wheel, logic, heard) =>
            {
                EngineHost.RunFrame(0.1f);
                Assert.True(wheel == null, "two slots are no wheel");
            }, 2);
        }
    }
}
