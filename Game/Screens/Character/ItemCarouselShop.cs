using System.Collections.Generic;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The appearance screen's item panel: the items of one of three categories as models on a
    // turntable, the name and price of the one in front, and the action that fits it (obtain,
    // equip, take off, or the offer of currency). Obtaining pays the price first.
    public class ItemCarouselShop : TouchHandlerBase, IMessageBoxHandler
    {
        public const int CategoryCount = 3;
        const string kLog = "item carousel shop: ";

        public GameObject NotEnoughMarker;
        public GameObject ObtainMarker;
        public GameObject OwnedMarker;
        public GameObject EquippedMarker;
        public ItemCarousel carousel;
        public UiLabel nameLabel;
        public UiLabel priceLabel;
        public GameObject ObtainButton;
        public GameObject GetCurrencyButton;
        public GameObject EquipButton;
        public GameObject TakeOffButton;
        public GameObject[] HiddenAtStart = new GameObject[3];
        // Null while the panel is disabled.
        public ItemCatalog catalog;
        public int requestedCategory = -1;
        public int shownCategory = -1;
        public int shownIndex = -1;

        ShopMarkers Markers
        {
            get { return new ShopMarkers(NotEnoughMarker, ObtainMarker, OwnedMarker, EquippedMarker); }
        }

        void Start()
        {
            AddListeners(ObtainButton);
            AddListeners(EquipButton);
            AddListeners(TakeOffButton);
            AddListeners(GetCurrencyButton);
            Markers.HideAll();
            foreach (GameObject hidden in HiddenAtStart)
            {
                if (hidden != null)
                    hidden.SetActive(false);
            }
        }

        void OnEnable()
        {
            if (AppearanceScreen.Instance == null)
                return;
            catalog = SavedCounterSet.Instance.CreateCatalog(GameApp.Instance.playerData);
            shownCategory = shownIndex = -1;
        }

        // The turntables share their index: the looks panel shown next starts at its first look,
        // not at the item this one was turned to.
        void OnDisable()
        {
            catalog = null;
            if (carousel != null)
                carousel.ResetRotation();
        }

        // The category tabs report their state by these messages; only "on" builds.
        public void ShowCategory0(bool on) { ShowCategory(0, on); }
        public void ShowCategory1(bool on) { ShowCategory(1, on); }
        public void ShowCategory2(bool on) { ShowCategory(2, on); }

        void ShowCategory(int category, bool on)
        {
            if (!on)
                return;
            List<CatalogEntry> items = UnlockCatalog.Instance.Lists(category);
            BuildCarousel(items != null ? items.Count : 0, GameLiterals.ItemModelPrefixes[category]);
            requestedCategory = category;
        }

        // A missing prefab, or one that is not a game object, leaves an empty place (logged), so
        // the turntable's indices stay the catalogue's.
        public void BuildCarousel(int count, string prefix)
        {
            if (carousel == null)
                return;
            carousel.Clear();
            int layer = LayerMask.NameToLayer(GameLiterals.Layers.Preview);
            for (int i = 0; i < count; ++i)
            {
                GameObject prefab = Resources.Load(prefix + i) as GameObject;
                GameObject item = null;
                if (prefab == null)
                    Debug.Log(kLog + "no model " + prefix + i);
                else
                {
                    item = (GameObject)Instantiate(prefab);
                    item.layer = layer;
                }
                carousel.AddItem(item);
            }
            carousel.ResetRotation();
            carousel.Layout();
        }

        void Update()
        {
            if ((shownCategory != requestedCategory || shownIndex != ItemCarousel.currentIndex) && requestedCategory > -1 && catalog != null)
            {
                shownCategory = requestedCategory;
                shownIndex = ItemCarousel.currentIndex;
                Refresh();
            }
        }

        CatalogEntry Shown
        {
            get
            {
                List<CatalogEntry> list = catalog != null ? catalog.GetList(shownCategory) : null;
                return list != null && shownIndex >= 0 && shownIndex < list.Count ? list[shownIndex] : null;
            }
        }

        // An index past the catalogue's list shows no marker. A catalogue names its items by text
        // keys, so the label shows the key's text.
        public void Refresh()
        {
            CatalogEntry item = Shown;
            if (item == null)
            {
                Markers.HideAll();
                Debug.Log(kLog + "no item " + shownIndex + " in category " + shownCategory);
                return;
            }
            Markers.Show(nameLabel, LocalizationManager.Instance.GetText(item.Name), priceLabel, item.Value, item.State);
        }

        public override void OnButtonClick(GameObject button)
        {
            if (button == GetCurrencyButton)
            {
                ShopMarkers.AskForCurrency(this);
                return;
            }
            CatalogEntry item = Shown;
            if (item == null)
                return;
            GameApp app = GameApp.Instance;
            if (button == ObtainButton)
            {
                // A refused payment leaves the item as it was; Refresh shows the short marker.
                if (item.State == 0 && app.profile.TrySpend(item.Value))
                {
                    catalog.MarkOwned(shownCategory, shownIndex);
                    FlowLog.Write("appearance: " + item.Name + " obtained");
                }
                Refresh();
                app.SaveAll();
            }
            else if (button == EquipButton)
            {
                catalog.Equip(shownCategory, shownIndex);
                FlowLog.Write("appearance: " + item.Name + " equipped");
                Refresh();
                app.SaveAll();
                MarkEquipmentChanged();
            }
            else if (button == TakeOffButton)
            {
                catalog.Unequip(shownCategory);
                FlowLog.Write("appearance: category " + shownCategory + " taken off");
                Refresh();
                app.SaveAll();
                MarkEquipmentChanged();
            }
        }

        static void MarkEquipmentChanged()
        {
            if (AppearanceScreen.Instance != null)
                AppearanceScreen.Instance.EquipmentChanged = true;
        }

        public void OnMessageBoxButton(MessageBoxPanel panel, int value)
        {
            ShopMarkers.AnswerCurrency(panel, value);
        }
    }
}
