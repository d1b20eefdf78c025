using TarneEngine;
using TarneEngine.Tests;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The turntable: items on a circle of radius 5, the settling of at most 5 degrees a frame
    // towards the shared index, and the release's choice of the item in front.
    public static class ItemCarouselTurnTests
    {
        static ItemCarousel Make(GameObject go, int items)
        {
            ItemCarousel carousel = go.AddComponent<ItemCarousel>();
            for (int i = 0; i < items; ++i)
                carousel.AddItem(new GameObject("Item" + i));
            EngineHost.RunFrame(0.1f);
            return carousel;
        }

        static float Yaw(ItemCarousel c) { return c.transform.localEulerAngles.y; }

        static void Run(int items, System.Action<ItemCarousel> test)
        {
            var go = new GameObject("Carousel");
            try
            {
                ItemCarousel.currentIndex = 0;
                test(Make(go, items));
            }
            finally
            {
                Object.DestroyImmediate(go);
                ItemCarousel.currentIndex = 0;
            }
        }

        public static void EightItemsStandEvery45DegreesAndTheTableSettlesOnTheIndex()
        {
            Run(8, c =>
            {
                Assert.Near(180f, Yaw(c), 1e-3f, "index 0 in front at the reset");
                for (int i = 0; i < 8; ++i)
                {
                    Transform item = c.items[i];
                    float a = Mathf.PI * i / 4f;
                    Assert.Near(new Vector3(Mathf.Sin(a) * 5f, 0f, Mathf.Cos(a) * 5f), item.localPosition, 1e-4f, "item " + i + " on the circle");
                    Assert.Near((45f * i - 40f + 360f) % 360f, item.localEulerAngles.y, 1e-2f, "item " + i + "'s own yaw");
                }
                ItemCarousel.currentIndex = 2;
                EngineHost.RunFrame(0.1f);
                Assert.Near(175f, Yaw(c), 1e-3f, "5 degrees a frame");
                for (int i = 0; i < 30; ++i)
                    EngineHost.RunFrame(0.1f);
                Assert.Near(90f, Yaw(c), 1e-3f, "settled on 360 - (90 + 180)");
                c.gameObject.SendMessage("OnPress", true);
                c.transform.localEulerAngles = new Vector3(0f, 100f, 0f);
                EngineHost.RunFrame(0.1f);
                Assert.Near(100f, Yaw(c), 1e-3f, "no settling while the finger is down");
                c.gameObject.SendMessage("OnPress", false);
                Assert.Equal(2, ItemCarousel.currentIndex, "the release takes the item in front: 80 / 45 rounds to 2");
            });
        }

        public static void FourItemsGoUpTo360NearTheTop()
        {
            Run(4, c =>
            {
                ItemCarousel.currentIndex = 2;
                c.transform.localEulerAngles = new Vector3(0f, 275f, 0f);
                EngineHost.RunFrame(0.1f);
                Assert.Near(280f, Yaw(c), 1e-3f, "forwards from 275");
                for (int i = 0; i < 20; ++i)
                    EngineHost.RunFrame(0.1f);
                float y = Yaw(c);
                Assert.True(y < 1e-2f || y > 360f - 1e-2f, "at 360, that is 0: " + y);
                EngineHost.RunFrame(0.1f);
                y = Yaw(c);
                Assert.True(y < 1e-2f || y > 360f - 1e-2f, "and stays: " + y);
            });
        }

        public static void SevenItemsReleaseInWholeDegreeSteps()
        {
            Run(7, c =>
            {
                Assert.Near(360f / 7f, c.items[1].localEulerAngles.y + 40f, 1e-2f, "the layout steps by 360/7");
                c.gameObject.SendMessage("OnPress", true);
                c.transform.localEulerAngles = new Vector3(0f, 1f, 0f);
                c.gameObject.SendMessage("OnPress", false);
                Assert.Equal(4, ItemCarousel.currentIndex, "179 / 51 rounds to 4");
            });
        }

        public static void NoItemsLeaveTheTableAndTheIndexAlone()
        {
            Run(0, c =>
            {
                ItemCarousel.currentIndex = 3;
                c.transform.localEulerAngles = new Vector3(0f, 123f, 0f);
                EngineHost.RunFrame(0.1f);
                Assert.Near(123f, Yaw(c), 1e-3f, "no turn");
                c.gameObject.SendMessage("OnPress", true);
                c.gameObject.SendMessage("OnPress", false);
                Assert.Equal(3, ItemCarousel.currentIndex, "the release keeps the index");
                // A missing model keeps its place.
                c.AddItem(null);
                c.AddItem(new GameObject("Real"));
                Assert.True(c.items.Count == 2 && c.items[0] != null && c.items[1].name == "Real", "an empty place for the missing one");
                c.Clear();
                Assert.Equal(0, c.items.Count, "cleared");
            });
        }
    }
}
