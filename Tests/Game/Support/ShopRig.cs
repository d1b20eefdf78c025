using System;
using TarneEngine;
using TarneEngine.Tests;
using TarneKits.Widgets;

namespace TarneGame.Tests
{
    // An item shop screen built in code over the modal stage: the six pages, the three tabs with
    // colliders, a detail holder with its info panel, a refresh button and a message box; a
    // character and a save folder of its own. Cells are added by the tests.
    public sealed class ShopRig : IDisposable
    {
        public readonly ModalStage stage;
        public readonly MessageBox box;
        public readonly ItemShopScreen screen;
        public readonly ItemInfoPanel panel;
        public readonly RefreshOffersButton refresh;
        public readonly PlayerData data;
        public readonly ItemBag bag;
        public readonly WorldState world;

        // beforeOpen adds to the screen before it opens.
        public ShopRig(string test, Action<ItemBag> fill = null, Action<ItemShopScreen> beforeOpen = null)
        {
            HostClock.WarmUp();
            SaveFixture.LoadTables(GameConfig.NpcTable, AchievementManager.kTable);
            AchievementManager.Instance.LoadTable();
            SaveFixture.UseFolder("ShopRig." + test);
            SaveFixture.NewProfile();
            data = SaveFixture.NewCharacter("Shop");
            GameApp.Instance.profile.AddSaveName("Shop");
            GameApp.Instance.profile.saveName = "Shop";
            bag = data.itemBag;
            bag.Reset();
            if (fill != null)
                fill(bag);
            if (GameApp.Instance.DropGenerator == null)
                GameApp.Instance.CreateDropGenerator();
            stage = new ModalStage();
            world = GameApp.Instance.GetWorldState();
            box = MessageBoxRig.Make();
            stage.Keep(box.gameObject);
            var root = new GameObject("ItemShopScreen");
            root.SetActive(false);
            stage.Keep(root);
            screen = root.AddComponent<ItemShopScreen>();
            screen.mainPage = Child(root, "MainPage");
            screen.pageOne = Child(root, "PageOne");
            screen.pageTwo = Child(root, "PageTwo");
            screen.buyBackPage = Child(root, "BuyBack");
            screen.cellFrame = Child(root, "CellFrame");
            screen.shopPage = Child(root, "ShopPage");
            screen.offersPage = Child(root, "Offers");
            screen.detailHolder = Child(root, "Detail");
            panel = screen.detailHolder.AddComponent<ItemInfoPanel>();
            screen.mainTab = Child(root, "MainTab");
            screen.shopTab = Child(root, "ShopTab");
            screen.offersTab = Child(root, "OffersTab");
            screen.refreshButtonObject = Child(root, "Refresh");
            refresh = screen.refreshButtonObject.AddComponent<RefreshOffersButton>();
            if (beforeOpen != null)
                beforeOpen(screen);
            root.SetActive(true);
            stage.Frames(1);
        }

        public static GameObject Child(GameObject parent, string name)
        {
            var go = new GameObject(name);
            go.transform.parent = parent.transform;
            go.AddComponent(typeof(BoxCollider));
            return go;
        }

        public ItemShopCell Cell(int source, int index, GameObject under = null)
        {
            GameObject go = Child(under ?? screen.mainPage, "Cell" + source + "_" + index);
            ItemShopCell cell = go.AddComponent<ItemShopCell>();
            cell.source = source;
            cell.index = index;
            cell.Bind();
            return cell;
        }

        public static SlotEntry Item(int price, int kind = 1, bool marked = false, int section = 1)
        {
            var data = new ItemData { kind = kind, marked = marked, bagSection = section };
            data.SetPrice(price);
            return new SlotEntry(0, data);
        }

        public string ShownBox()
        {
            MessageBoxPanel current = box.Current;
            return current == null || !current.gameObject.activeSelf ? "none" : ((int)current.MessageId).ToString();
        }

        public void Dispose()
        {
            stage.Dispose();
            ItemShopScreen.Instance = null;
            GameApp.saveFolderOverride = null;
        }
    }
}
