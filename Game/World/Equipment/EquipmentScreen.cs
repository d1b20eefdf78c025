using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The screen of the ten equipment places, the backpack, the hero's turning preview and the
    // price tags of the locked places 2, 3, 7, 8 and 9. While it is open the widgets hold the
    // equipment and the bag copies them (ItemBag.RefreshEquipment). Each unlock is saved at once.
    public class EquipmentScreen : TappableElement, IMessageBoxHandler
    {
        // The open screen, or null.
        public static EquipmentScreen current;

        public Object unusedA;
        public EquipmentPlaceSlot place0;
        public EquipmentPlaceSlot place1;
        public EquipmentPlaceSlot place2;
        public EquipmentPlaceSlot place3;
        public EquipmentPlaceSlot place4;
        public EquipmentPlaceSlot place5;
        public EquipmentPlaceSlot place6;
        public EquipmentPlaceSlot place7;
        public EquipmentPlaceSlot place8;
        public EquipmentPlaceSlot place9;
        public BackpackGrid backpackGrid;
        public GameObject panel;
        public Object unusedB;
        public Transform previewParent;
        public GameObject backButton;
        [System.NonSerialized] public ItemBag bag;
        [System.NonSerialized] public GameObject preview;
        // The place widget last tapped for an unlock; empty otherwise.
        [System.NonSerialized] public string tappedName = "";
        public PriceTag tag2;
        public PriceTag tag3;
        public PriceTag tag7;
        public PriceTag tag8;
        public PriceTag tag9;
        public float startTime;
        public bool inputLocked;
        public bool isOpen;

        const string kLog = "equipment: ";
        const byte kNoticeBox = 2;
        const byte kQuestionBox = 3;
        // The slot whose item the discard question is about, and that item; null when none is asked.
        ItemSlot mDiscardSlot;
        SlotEntry mDiscardEntry;
        EquipmentPlaceSlot[] mPlaces;

        public bool IsOpen { get { return isOpen; } set { isOpen = value; } }
        public bool InputLocked { get { return inputLocked; } }

        // Places 0-9, in place order.
        public EquipmentPlaceSlot[] PlaceWidgets
        {
            get
            {
                if (mPlaces == null)
                    mPlaces = new[] { place0, place1, place2, place3, place4, place5, place6, place7, place8, place9 };
                return mPlaces;
            }
        }

        public EquipmentPlaceSlot Place(int place)
        {
            return PlaceWidgets[place];
        }

        PriceTag TagOf(int place)
        {
            switch (place)
            {
                case 2: return tag2;
                case 3: return tag3;
                case 7: return tag7;
                case 8: return tag8;
                case 9: return tag9;
            }
            return null;
        }

        protected override void Open()
        {
            base.Open();
            startTime = Time.time;
            current = this;
            bag = GameApp.Instance.playerData.itemBag;
            MakeDetailPopup();
            Refresh();
            isOpen = true;
            if (GameApp.IsReachable())
                StartCoroutine(new AdsConfigRoutine(this));
            if (backButton != null)
                AddListeners(backButton);
        }

        // The item detail popup a finger held on a slot opens; it goes with the screen.
        [System.NonSerialized] public ItemDetailPopup detailPopup;

        void MakeDetailPopup()
        {
            if (detailPopup != null)
                return;
            GameObject prefab = ResourceLoader.LoadLocalized(GameLiterals.ItemScreens.DetailPopupFolder, GameLiterals.ItemScreens.DetailPopup);
            if (prefab == null)
            {
                Debug.LogError(kLog + "no prefab " + GameLiterals.ItemScreens.DetailPopup);
                return;
            }
            GameObject made = ScreenParts.AddChild(gameObject, prefab, prefab.name);
            // In front of the screen's widgets, its backdrop between them and its panels.
            made.transform.localPosition = new Vector3(0f, 0f, kDetailDepth);
            detailPopup = made.GetComponent<ItemDetailPopup>();
        }

        const float kDetailDepth = -2f;

        public override void OnButtonClick(GameObject button)
        {
            if (button != null && button == backButton && !inputLocked)
                RequestClose();
        }

        // Over the play view nothing else takes the screen down: a close request destroys it,
        // and its destroy step leaves it.
        public override void RequestClose()
        {
            base.RequestClose();
            Destroy(gameObject);
        }

        protected override void CloseIfPending()
        {
            if (ItemSlot.source != null)
                ItemSlot.source.CancelDrag();
            if (GameApp.Instance != null)
                GameApp.Instance.SaveAll();
            base.CloseIfPending();
            DestroyPreview();
            if (detailPopup != null)
                detailPopup.ReleaseInstance();
            if (current == this)
                current = null;
        }

        // The screen's own name for its destroy step.
        public void Leave()
        {
            CloseIfPending();
        }

        void DestroyPreview()
        {
            if (preview != null)
                Destroy(preview);
            preview = null;
        }

        static void Fill(EquipmentPlaceSlot widget, SlotEntry entry)
        {
            if (widget == null)
                return;
            widget.gameObject.SetActive(true);
            widget.active = true;
            widget.SetEntry(entry);
        }

        public void Refresh()
        {
            if (bag == null)
                bag = GameApp.Instance.playerData.itemBag;
            for (int place = 0; place < ItemBag.kPlaces; ++place)
            {
                EquipmentPlaceSlot widget = Place(place);
                if (bag.IsPlaceOpen(place))
                {
                    Fill(widget, bag.places[place]);
                    if (ItemBag.LockIndex(place) >= 0)
                        ShowUnlocked(place);
                }
                else if (widget != null)
                    widget.active = false;
            }
            ShowFirstPairPrices();
            ShowExtraPrices();
            if (backpackGrid != null)
            {
                backpackGrid.Clear();
                backpackGrid.capacity = ItemBag.slotCount;
                for (int i = 0; i < ItemBag.slotCount; ++i)
                    backpackGrid.Replace(i, i < bag.slots.Count ? bag.slots[i] : null);
            }
            BuildPreview();
        }

        void ShowUnlocked(int place)
        {
            EquipmentPlaceSlot widget = Place(place);
            if (widget != null)
                HideLockIcon(widget.gameObject);
            PriceTag tag = TagOf(place);
            if (tag != null)
                tag.gameObject.SetActive(false);
        }

        public static void HideLockIcon(GameObject widget)
        {
            Transform lockIcon = widget.transform.Find(GameLiterals.ItemScreens.LockIconChild);
            if (lockIcon != null)
                WidgetTools.SetActiveState(lockIcon.gameObject, false);
        }

        int CountOpen(int first, int last)
        {
            int n = 0;
            foreach (int place in ItemBag.lockablePlaces)
                if (place >= first && place <= last && bag.IsPlaceOpen(place))
                    ++n;
            return n;
        }

        public int CountUnlockedFirstPair() { return CountOpen(2, 3); }
        public int CountUnlockedExtra() { return CountOpen(7, 9); }

        // The price of the next place of a group, by how many are open; 0 when all are.
        public static bool NextPrice(bool extra, int open, out int price, out bool mithril)
        {
            int[] mithrilPrices = extra ? GameLiterals.ItemScreens.ExtraMithril : GameLiterals.ItemScreens.FirstPairMithril;
            mithril = open > 0;
            price = 0;
            if (open >= mithrilPrices.Length)
                return false;
            price = open == 0 ? GameLiterals.ItemScreens.UnlockBalancePrice : mithrilPrices[open];
            return true;
        }

        void ShowPrices(bool extra, int open, int[] places)
        {
            int price;
            bool mithril;
            if (!NextPrice(extra, open, out price, out mithril))
                return;
            string sprite = mithril ? GameLiterals.ItemScreens.MithrilIcon : GameLiterals.ItemScreens.BalanceIcon;
            string text = price.ToString(System.Globalization.CultureInfo.InvariantCulture);
            foreach (int place in places)
            {
                PriceTag tag = TagOf(place);
                if (tag == null)
                    continue;
                if (tag.icon != null)
                    tag.icon.SetSpriteName(sprite);
                if (tag.label != null)
                    tag.label.text = text;
            }
        }

        static readonly int[] kFirstPair = { 2, 3 };
        static readonly int[] kExtra = { 7, 8, 9 };

        public void ShowFirstPairPrices() { ShowPrices(false, CountUnlockedFirstPair(), kFirstPair); }
        public void ShowExtraPrices() { ShowPrices(true, CountUnlockedExtra(), kExtra); }

        bool NameIs(int place, string name)
        {
            EquipmentPlaceSlot widget = Place(place);
            return widget != null && !bag.IsPlaceOpen(place) && widget.gameObject.name == name;
        }

        public void OnPlaceTapped(GameObject g)
        {
            if (bag == null)
                return;
            tappedName = g.name;
            if (NameIs(2, tappedName) || NameIs(3, tappedName))
                Unlock(false, kFirstPair);
            else if (NameIs(7, tappedName) || NameIs(8, tappedName) || NameIs(9, tappedName))
                Unlock(true, kExtra);
        }

        void Unlock(bool extra, int[] group)
        {
            int price;
            bool mithril;
            if (!NextPrice(extra, extra ? CountUnlockedExtra() : CountUnlockedFirstPair(), out price, out mithril))
                return;
            bool paid = mithril ? GameApp.Instance.profile.TrySpend(price) : GameApp.Instance.playerData.TrySpendGold(price);
            if (!paid)
            {
                SetInputLocked(true);
                if (MessageBox.Instance != null)
                {
                    string key = mithril ? GameLiterals.ItemScreens.MithrilShort : GameLiterals.ItemScreens.BalanceShort;
                    MessageBox.Instance.Show(this, LocalizationManager.Instance.GetText(key), kNoticeBox,
                                             mithril ? MessageId.NotEnoughPremium : MessageId.NotEnoughGold);
                }
                return;
            }
            foreach (int place in group)
            {
                EquipmentPlaceSlot widget = Place(place);
                if (widget == null || widget.gameObject.name != tappedName || bag.IsPlaceOpen(place))
                    continue;
                bag.unlocked[ItemBag.LockIndex(place)] = true;
                widget.gameObject.SetActive(true);
                widget.active = true;
                ShowUnlocked(place);
                break;
            }
            Debug.Log(kLog + "unlocked " + tappedName + " for " + price + (mithril ? " Mithril" : ""));
            // The price is spent now: a crash before the screen is left must not lose the place.
            GameApp.Instance.SaveAll();
            SetInputLocked(false);
            if (extra)
                ShowExtraPrices();
            else
                ShowFirstPairPrices();
        }

        // An item thrown away is gone from the bag: the player is asked first.
        public void AskDiscard(ItemSlot slot)
        {
            SlotEntry e = slot == null ? null : slot.ObservedEntry();
            if (e == null || e.data == null || MessageBox.Instance == null)
                return;
            mDiscardSlot = slot;
            mDiscardEntry = e;
            MessageBox.Instance.Show(this, LocalizationManager.Instance.GetText(GameLiterals.ItemScreens.DiscardAsk), kQuestionBox,
                                     MessageId.DiscardItem);
        }

        // Only the item asked about goes, and only while its slot still holds it.
        void Discard()
        {
            ItemSlot slot = mDiscardSlot;
            SlotEntry e = mDiscardEntry;
            mDiscardSlot = null;
            mDiscardEntry = null;
            if (slot == null || e == null || slot.ObservedEntry() != e)
                return;
            slot.Discard();
            if (slot.ObservedEntry() != e)
                FlowLog.Write(kLog + e.data.GetDisplayName() + " dropped from " + slot.gameObject.name);
        }

        // Value 0 is the box's first button (to the shop, or yes to the discard); any other closes it.
        public void OnMessageBoxButton(MessageBoxPanel box, int value)
        {
            MessageBox boxes = MessageBox.Instance;
            if (value != 0)
            {
                if (boxes != null)
                    boxes.Hide();
                SetInputLocked(false);
                mDiscardSlot = null;
                mDiscardEntry = null;
            }
            else
            {
                switch (box == null ? MessageId.None : box.MessageId)
                {
                    case MessageId.NotEnoughPremium:
                        if (boxes != null)
                            boxes.Hide();
                        ShopOpener.OpenTab(0);
                        SetInputLocked(false);
                        break;
                    case MessageId.StatusNotice:
                        if (boxes != null)
                            boxes.Hide();
                        break;
                    case MessageId.NotEnoughGold:
                        if (boxes != null)
                            boxes.Hide();
                        ShopOpener.OpenTab(1);
                        SetInputLocked(false);
                        break;
                    case MessageId.DiscardItem:
                        if (boxes != null)
                            boxes.Hide();
                        Discard();
                        break;
                }
            }
            tappedName = "";
        }

        static void SwitchCollider(Component c, bool on)
        {
            if (c == null)
                return;
            Collider collider = c.GetComponent<Collider>();
            if (collider != null)
                collider.enabled = on;
        }

        public void SetInputLocked(bool locked)
        {
            inputLocked = locked;
            foreach (EquipmentPlaceSlot place in PlaceWidgets)
                SwitchCollider(place, !locked);
            if (backButton != null)
                SwitchCollider(backButton.transform, !locked);
            if (backpackGrid != null)
                foreach (Collider c in backpackGrid.GetComponentsInChildren<Collider>(true))
                    c.enabled = !locked;
        }

        // Leaves place 5 and the backpack as they are.
        public void SetPlacesLocked(bool locked)
        {
            inputLocked = locked;
            for (int place = 0; place < ItemBag.kPlaces; ++place)
                if (place != 5)
                    SwitchCollider(Place(place), !locked);
            if (backButton != null)
                SwitchCollider(backButton.transform, !locked);
        }

        // Whether a widget of places 0-3 holds an entry (the held entry is in none).
        public bool AnyFirstPlacesWorn()
        {
            for (int place = 0; place < 4; ++place)
            {
                EquipmentPlaceSlot widget = Place(place);
                if (widget != null && widget.entry != null)
                    return true;
            }
            return false;
        }

        public void BuildPreview()
        {
            DestroyPreview();
            CharacterRecord record = GameApp.Instance.playerData.record;
            if (previewParent == null || record.name == "")
                return;
            preview = CharacterModelBuilder.SpawnPreview(record, previewParent.gameObject, GameLiterals.Layers.Preview, true);
            if (preview != null)
                preview.name = GameLiterals.ItemScreens.PreviewName;
        }

        void Update()
        {
            float t = TickRealTime();
            if (t == 0f || preview == null)
                return;
            Transform figure = preview.transform.Find(GameLiterals.ItemScreens.PreviewFigureChild);
            Animation clips = (figure != null ? figure.gameObject : preview).GetComponent<Animation>();
            if (clips == null)
                return;
            AnimationState state = clips[GameApp.Instance.playerData.record.GetWeaponKindClipName()];
            if (state != null)
                AdvanceLooping(state, t);
        }

        // By hand on real time, so the preview moves while the game is paused; past the clip's
        // end it starts again at 0.
        public static void AdvanceLooping(AnimationState state, float seconds)
        {
            float time = state.time + state.speed * seconds;
            state.time = time > state.length ? 0f : time;
        }

        public void ShowPanel()
        {
            Debug.Log(kLog + "panel shown");
            if (panel != null)
                panel.SetActive(true);
            Refresh();
            isOpen = true;
        }

        public void HidePanel()
        {
            if (panel != null)
                panel.SetActive(false);
            DestroyPreview();
            isOpen = false;
        }
    }
}
