using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The appearance screen of state 39, drawn by the widget kit on the game's UI root: the
    // preview's place, two tabs for the variant panel and the item panel, and each panel's
    // turntable (turned by a sideways drag), name, price and the markers that hold its buttons.
    // The panel that carries it is made on entering 39 and destroyed on leaving.
    public class AppearanceLayout : KitPanel
    {
        public static readonly Rect TurntableArea = new Rect(380f, 150f, 300f, 260f);

        public AppearanceScreen screen;
        public VariantShop variants;
        public ItemCarouselShop items;

        protected override BuildTime BuildsAt { get { return BuildTime.Start; } }
        protected override bool NeedsMessageBox { get { return true; } }

        protected override void Build(KitBuilder kit, GameObject host)
        {
            // Built active, so that the buttons' colliders take their widgets' size; each panel's
            // shop is added with its panel off, and the tabs' start shows the first panel.
            GameObject g = kit.Place(null, "Screen", 480, 320);
            kit.Sprite(g, "Back", "panel", 480, 320, 940, 620, 0);
            kit.Label(g, "Title", kit.boldFont, "Appearance", 480, 50, 2);
            GameObject model = kit.Place(g, "Model", 180, 360);
            kit.Sprite(model, "Stand", "portrait_ring", 180, 360, 160, 160, 1, UiSprite.Type.Simple);

            GameObject variantGo = kit.Place(g, "Variants", 480, 320);
            variants = BuildVariants(kit, variantGo);
            GameObject itemGo = kit.Place(g, "Items", 480, 320);
            items = BuildItems(kit, itemGo);

            screen = g.AddComponent<AppearanceScreen>();
            screen.ModelParent = PreviewStage.Holder(model, 60f);
            PreviewStage stage = PreviewStage.Attach(g, g.transform.Find("Back"));
            variants.PreviewCamera = stage != null ? stage.PreviewCamera : null;
            screen.FirstPanel = variantGo;
            screen.SecondPanel = itemGo;
            GameObject tabs = kit.Place(g, "Tabs", 480, 320);
            Tab(kit, tabs, "VariantTab", "Looks", 140, 110, g, "ShowFirstPanel", true);
            Tab(kit, tabs, "ItemTab", "Items", 300, 110, g, "ShowSecondPanel", false);
        }

        // A radio tab of the kit: its state goes by message to the receiver; its pressed face shows
        // when on, and then it takes no tap, which could change nothing.
        static UiCheckbox Tab(KitBuilder kit, GameObject group, string name, string caption, float x, float y, GameObject receiver,
                              string message, bool on)
        {
            GameObject go = kit.Place(group, name, x, y);
            kit.Sprite(go, name + "Idle", CharacterMenuLayout.IdleTab, x, y, 140, 52, 3);
            UiSprite active = kit.Sprite(go, name + "Active", CharacterMenuLayout.PressedTab, x, y, 140, 52, 4);
            kit.Label(go, name + "Caption", kit.font, caption, x, y, 5);
            Collider hit = WidgetTools.AddWidgetCollider(go);
            UiCheckbox tab = go.AddComponent<UiCheckbox>();
            tab.onStateChange = chosen => hit.enabled = !chosen;
            tab.checkSprite = active;
            tab.radioButtonRoot = group.transform;
            tab.startsChecked = on;
            tab.eventReceiver = receiver;
            tab.functionName = message;
            return tab;
        }

        static ItemCarousel Turntable(GameObject g, string name)
        {
            Rect area = TurntableArea;
            Vector3 kitPlace = g.transform.localPosition;
            GameObject table = WidgetTools.AddChild(g, name);
            table.transform.localPosition = new Vector3(area.x + area.width / 2 - GameLiterals.Ui.CanvasWidth / 2f,
                                                        GameLiterals.Ui.CanvasHeight / 2f - (area.y + area.height / 2), 0f) - kitPlace;
            var box = (BoxCollider)table.AddComponent(typeof(BoxCollider));
            box.size = new Vector3(area.width, area.height, area.width);
            ItemCarousel carousel = table.AddComponent<ItemCarousel>();
            carousel.radius = area.width / 3f;
            PreviewStage.Enlarge(carousel, area.height / 2f - 20f);
            // A degree a canvas unit (the kit turns half a degree a screen pixel): a swipe over about
            // a third of the table brings the other of the two looks round, where the kit's rate left
            // it to settle back on the first, at any screen size.
            UiDragSpin spin = table.AddComponent<UiDragSpin>();
            spin.target = table.transform;
            spin.speed = 2f * GameLiterals.Ui.CanvasHeight / Mathf.Max(1, Screen.height);
            return carousel;
        }

        // A marker holding one button (or a caption alone when caption is null and text is set).
        static GameObject Marker(KitBuilder kit, GameObject g, string name, string caption, out GameObject button)
        {
            GameObject marker = kit.Place(g, name, 480, 320);
            button = caption != null ? kit.Button(marker, name + "Button", caption, 640, 540, 220, 64, 3).gameObject : null;
            if (caption == null)
                kit.Label(marker, name + "Caption", kit.font, "In use", 640, 540, 3);
            return marker;
        }

        static VariantShop BuildVariants(KitBuilder kit, GameObject g)
        {
            GameObject buy, currency, select, none;
            GameObject notEnough = Marker(kit, g, "NotEnough", "Get Mithril", out currency);
            GameObject buyMarker = Marker(kit, g, "Buy", "Buy", out buy);
            GameObject owned = Marker(kit, g, "Owned", "Select", out select);
            GameObject selected = Marker(kit, g, "Selected", null, out none);
            ItemCarousel carousel = Turntable(g, "VariantCarousel");
            UiLabel name = kit.Label(g, "VariantName", kit.boldFont, "", 530, 450, 2);
            UiLabel price = kit.Label(g, "VariantPrice", kit.font, "", 530, 490, 2);
            g.SetActive(false);
            VariantShop shop = g.AddComponent<VariantShop>();
            shop.NotEnoughMarker = notEnough;
            shop.BuyMarker = buyMarker;
            shop.OwnedMarker = owned;
            shop.SelectedMarker = selected;
            shop.Carousel = carousel;
            shop.NameLabel = name;
            shop.PriceLabel = price;
            shop.BuyButton = buy;
            shop.GetCurrencyButton = currency;
            shop.SelectButton = select;
            return shop;
        }

        static ItemCarouselShop BuildItems(KitBuilder kit, GameObject g)
        {
            GameObject obtain, currency, equip, takeOff;
            GameObject notEnough = Marker(kit, g, "ItemNotEnough", "Get Mithril", out currency);
            GameObject obtainMarker = Marker(kit, g, "Obtain", "Obtain", out obtain);
            GameObject owned = Marker(kit, g, "ItemOwned", "Equip", out equip);
            GameObject equipped = Marker(kit, g, "Equipped", "Take off", out takeOff);
            ItemCarousel carousel = Turntable(g, "ItemCarousel");
            UiLabel name = kit.Label(g, "ItemName", kit.boldFont, "", 530, 450, 2);
            UiLabel price = kit.Label(g, "ItemPrice", kit.font, "", 530, 490, 2);
            GameObject tabs = kit.Place(g, "Categories", 480, 320);
            string[] captions = { "Head", "Body", "Back" };
            for (int k = 0; k < ItemCarouselShop.CategoryCount; ++k)
                Tab(kit, tabs, "Category" + k, captions[k], 820, 160 + 70 * k, g, "ShowCategory" + k, k == 0);
            g.SetActive(false);
            ItemCarouselShop shop = g.AddComponent<ItemCarouselShop>();
            shop.NotEnoughMarker = notEnough;
            shop.ObtainMarker = obtainMarker;
            shop.OwnedMarker = owned;
            shop.EquippedMarker = equipped;
            shop.carousel = carousel;
            shop.nameLabel = name;
            shop.priceLabel = price;
            shop.ObtainButton = obtain;
            shop.GetCurrencyButton = currency;
            shop.EquipButton = equip;
            shop.TakeOffButton = takeOff;
            return shop;
        }
    }
}
