using System;
using TarneEngine;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // Holding an item icon opens the item's detail popup past 200 ms, once per press.
    public static class ItemIconPressTests
    {
        public static void AHeldIconOpensThePopupOncePerPress()
        {
            using (var stage = new ScreenStage())
            {
                GameObject popupObject = stage.Keep(new GameObject("ItemDetailPopup"));
                popupObject.SetActive(false);
                ItemDetailPopup popup = popupObject.AddComponent<ItemDetailPopup>();
                var panel = new GameObject("View1");
                panel.transform.parent = popupObject.transform;
                popup.panels[0] = panel.AddComponent<NameDetailPanel>();
                popupObject.SetActive(true);

                Func<DateTime> saved = ItemIcon.clock;
                var now = new DateTime(2026, 1, 1);
                ItemIcon.clock = () => now;
                try
                {
                    ItemIcon icon = stage.Keep(new GameObject("Icon")).AddComponent<ItemIcon>();
                    icon.OnPress(true);
                    now = now.AddMilliseconds(500);
                    ScreenStage.Frames(2, 0.02f);
                    Assert.True(!popup.isOpen && !icon.detailShown, "an icon without an item never opens it");
                    icon.OnPress(false);

                    var item = new ItemData { kind = 3 };
                    icon.SetItem(item);
                    icon.OnPress(true);
                    now = now.AddMilliseconds(200);
                    ScreenStage.Frames(2, 0.02f);
                    Assert.True(!popup.isOpen, "200 ms: not yet");
                    now = now.AddMilliseconds(1);
                    ScreenStage.Frames(1, 0.02f);
                    Assert.True(popup.isOpen && popup.currentPanel.Shown == item && icon.detailShown, "201 ms: open");
                    popup.Close();
                    now = now.AddMilliseconds(1000);
                    ScreenStage.Frames(2, 0.02f);
                    Assert.True(!popup.isOpen, "held on: once per press");

                    icon.OnPress(false);
                    Assert.True(!icon.detailShown, "the release ends the press");
                    icon.OnPress(true);
                    now = now.AddMilliseconds(150);
                    icon.OnPress(false);
                    now = now.AddMilliseconds(300);
                    ScreenStage.Frames(2, 0.02f);
                    Assert.True(!popup.isOpen, "a short press does nothing");
                    icon.OnPress(true);
                    now = now.AddMilliseconds(250);
                    ScreenStage.Frames(1, 0.02f);
                    Assert.True(popup.isOpen, "the next long press opens it again");
                }
                finally
                {
                    ItemIcon.clock = saved;
                }
            }
        }
    }
}
