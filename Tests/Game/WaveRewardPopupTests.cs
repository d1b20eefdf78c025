using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;
using TarneKits.Widgets;

namespace TarneGame.Tests
{
    // The reward pop-up from its prefab: the amounts on its labels, the item frame hidden without an
    // item and the item under its anchor with one, the listener told once, and a second Show ignored.
    public static class WaveRewardPopupTests
    {
        sealed class Counting : IPopupClosedListener
        {
            public int calls;
            public void OnPopupClosed() { ++calls; }
        }

        static WaveRewardPopup Opened()
        {
            Assert.True(WaveRewardPopup.Shown != null, "the prefab made");
            EngineHost.RunFrame(0.05f);
            var popup = WaveRewardPopup.Shown.GetComponent<WaveRewardPopup>();
            Assert.True(popup != null, "the prefab carries the pop-up");
            return popup;
        }

        static void Run(System.Action body)
        {
            try
            {
                body();
            }
            finally
            {
                WaveRewardPopup.Listener = null;
                WaveRewardPopup.Hide();
                Time.timeScale = 1f;
            }
        }

        public static void WithoutAnItemTheFrameHidesAndTheSecondHideTellsNobody()
        {
            Run(() => {
                var listener = new Counting();
                WaveRewardPopup.Show(120, 45, 3, null, listener);
                WaveRewardPopup popup = Opened();
                Assert.Equal("120 45 3", popup.amountLabelA.text + " " + popup.amountLabelB.text + " " + popup.amountLabelC.text, "the three amounts");
                Assert.True(!popup.itemFrame.activeSelf, "no item: the frame hidden");
                Assert.True(popup.AutoClose, "it closes itself with its object");
                popup.OnButtonClick(popup.closeButton);
                Assert.True(WaveRewardPopup.Shown == null && listener.calls == 1, "closed: the listener told");
                WaveRewardPopup.Hide();
                Assert.Equal(1, listener.calls, "a second hide calls nobody");
            });
        }

        public static void AnItemSitsInTheFrameAndAShowWhileShownKeepsTheFirst()
        {
            Run(() => {
                var first = new Counting();
                var second = new Counting();
                // Made before the pop-up, as a drop's icon is: its sprite wakes in a panel of its own.
                GameObject item = new GameObject("DroppedItem");
                var face = new GameObject("Face");
                face.transform.parent = item.transform;
                UiSprite sprite = face.AddComponent<UiSprite>();
                Assert.True(item.GetComponent<UiPanel>() != null, "the item's own panel");
                WaveRewardPopup.Show(10, 20, 30, item, first);
                GameObject late = new GameObject("LateItem");
                WaveRewardPopup.Show(1, 2, 3, late, second);
                WaveRewardPopup popup = Opened();
                Assert.Equal("10 20 30", popup.amountLabelA.text + " " + popup.amountLabelB.text + " " + popup.amountLabelC.text, "the first amounts stay");
                Assert.True(popup.itemFrame.activeSelf && item.transform.parent == popup.itemAnchor.transform, "the item under the anchor");
                Assert.Near(Vector3.one, item.transform.localScale, 1e-5f, "at the anchor's scale");
                Assert.True(ReferenceEquals(sprite.panel, popup.GetComponent<UiPanel>()), "drawn in the pop-up's panel, not under it in its own");
                Assert.True(late == null, "the ignored Show's item is not left lying about");
                popup.RequestClose();
                Assert.True(first.calls == 1 && second.calls == 0, "the first listener told, the second never: " + first.calls + " " + second.calls);
                EngineHost.RunFrame(0.05f);
                Assert.True(item == null, "the item destroyed with the pop-up");
            });
        }

        public static void WithoutItsPrefabTheListenerIsToldAtOnce()
        {
            Run(() => {
                var listener = new Counting();
                GameObject item = new GameObject("DroppedItem");
                WaveRewardPopup.PrefabName = "NoSuchPopup";
                try
                {
                    var log = EngineHost.CaptureLog(() => WaveRewardPopup.Show(1, 2, 3, item, listener));
                    Assert.True(WaveRewardPopup.Shown == null && listener.calls == 1 && WaveRewardPopup.Listener == null, "nothing shown; the battle goes on");
                    Assert.True(log.Exists(e => e.Key == LogType.Error && e.Value.Contains("no pop-up at Ui/NoSuchPopup")), "logged");
                    EngineHost.RunFrame(0.05f);
                    Assert.True(item == null, "the item not left lying about");
                }
                finally
                {
                    WaveRewardPopup.PrefabName = GameLiterals.Waves.PopupName;
                }
            });
        }
    }
}
