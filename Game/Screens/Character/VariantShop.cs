using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The appearance screen's variant panel: one model per variant of the character on a
    // turntable, the name and price of the one in front and the action that fits it (buy,
    // select, or the offer of currency). It is built on each enable and emptied on each disable;
    // what it shows follows the turntable and the balance within a frame.
    public class VariantShop : TouchHandlerBase, IMessageBoxHandler
    {
        const string kLog = "variant shop: ";

        public GameObject NotEnoughMarker;
        public GameObject BuyMarker;
        public GameObject OwnedMarker;
        public GameObject SelectedMarker;
        public ItemCarousel Carousel;
        public UiLabel NameLabel;
        public UiLabel PriceLabel;
        public GameObject BuyButton;
        public GameObject GetCurrencyButton;
        public GameObject SelectButton;
        public GameObject PreviewAnchor;
        public Camera PreviewCamera;
        // Null while the panel is disabled.
        public VariantCatalog Catalog;
        public int ShownIndex = -1;
        public int ShownBalance = -1;

        ShopMarkers Markers
        {
            get { return new ShopMarkers(NotEnoughMarker, BuyMarker, OwnedMarker, SelectedMarker); }
        }

        void Start()
        {
            AddListeners(BuyButton);
            AddListeners(GetCurrencyButton);
            AddListeners(SelectButton);
            Markers.HideAll();
            if (PreviewAnchor != null)
                PreviewViewport.Place(PreviewCamera, PreviewAnchor.transform, true);
            ShownBalance = -1;
        }

        void OnEnable()
        {
            ShownIndex = -1;
            PlayerData data = GameApp.Instance.playerData;
            Catalog = VariantTable.Instance.CreateCatalog(data);
            Debug.Log(kLog + Catalog.Count + " variants");
            Markers.HideAll();
            if (Carousel == null)
                return;
            for (int i = 0; i < Catalog.Count; ++i)
                Carousel.AddItem(CharacterModelBuilder.SpawnOnLayer(data.record, GameLiterals.Layers.Preview, true, i));
            Carousel.Layout();
        }

        void OnDisable()
        {
            Debug.Log(kLog + "closed");
            Catalog = null;
            if (Carousel == null)
                return;
            Carousel.Clear();
            Carousel.ResetRotation();
        }

        void Update()
        {
            if (AppearanceScreen.Instance == null)
                return;
            if (ShownIndex != ItemCarousel.currentIndex)
            {
                ShownIndex = ItemCarousel.currentIndex;
                Refresh();
            }
            int balance = GameApp.Instance.profile.GetValue();
            if (ShownBalance != balance)
            {
                ShownBalance = balance;
                Refresh();
            }
        }

        public void Refresh()
        {
            ShopMarkers markers = Markers;
            SoundTableEntry entry = Catalog != null ? Catalog.Get(ShownIndex) : null;
            if (entry == null)
            {
                markers.HideAll();
                return;
            }
            markers.Show(NameLabel, entry.Name, PriceLabel, entry.Price, entry.State);
        }

        public override void OnButtonClick(GameObject button)
        {
            if (Catalog == null)
                return;
            bool valid = Catalog.Get(ShownIndex) != null;
            if (button == BuyButton)
            {
                if (valid)
                    Catalog.Buy(ShownIndex);
                GameApp.Instance.SaveAll();
            }
            else if (button == SelectButton)
            {
                if (valid)
                    Catalog.Select(ShownIndex);
                GameApp.Instance.SaveAll();
                if (AppearanceScreen.Instance != null)
                    AppearanceScreen.Instance.ModelChanged = true;
            }
            else if (button == GetCurrencyButton)
                ShopMarkers.AskForCurrency(this);
            Refresh();
        }

        public void OnMessageBoxButton(MessageBoxPanel panel, int value)
        {
            ShopMarkers.AnswerCurrency(panel, value);
        }
    }
}
