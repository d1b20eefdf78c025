using System.Collections.Generic;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // One item shown on the equipment screen: a place or a backpack slot. The widgets are the
    // equipment while the screen is open; the bag copies them back after every change. While an
    // entry rides the cursor (`held`) it sits in no slot, and the bag counts it at its `source`.
    public abstract class ItemSlot : MonoBehaviour
    {
        public UiSprite icon;
        public UiSprite frame;
        public UiLabel label;
        public AudioClip grabSound;
        public AudioClip placeSound;
        public AudioClip errorSound;
        public ItemInfoPanel infoPanel;
        // May be null: the slot is empty.
        public SlotEntry entry;
        public string defaultText = "";
        // The quality 4/5 effect over the icon, or null.
        public GameObject effect;
        public bool dirty = true;

        public static SlotEntry held;
        public static ItemSlot selected;
        public static ItemSlot Selected { get { return selected; } }
        public static ItemSlot source;

        // The marker prefab kind and its depth over the slot.
        const int kMarkKind = 1;
        const float kMarkDepth = -0.5f;
        static readonly Vector3 kFourScale = new Vector3(5f, 5f, 5f);
        static readonly Vector3 kFiveScale = new Vector3(7f, 7f, 7f);

        // Takes n (null: gives up the entry) and returns what comes back; n itself is a refusal.
        public abstract SlotEntry Replace(SlotEntry n);
        public abstract SlotEntry ObservedEntry();

        static EquipmentScreen Screen { get { return EquipmentScreen.current; } }

        // The slot's item icon, or null: a finger held on the slot opens the item's detail popup.
        // Looked up only when the entry changes and when a drag starts.
        ItemIcon Hold { get { return GetComponent<ItemIcon>(); } }

        protected static ItemBag Bag
        {
            get { return GameApp.Instance.playerData.itemBag; }
        }

        protected static LocalHero Hero
        {
            get
            {
                WorldState world = GameApp.Instance.worldState;
                return world == null ? null : world.LocalPlayer;
            }
        }

        // The bag copies the screen, when one is open.
        protected static void CopyToBag()
        {
            if (Screen != null && Screen.bag != null)
                Screen.bag.RefreshEquipment();
        }

        // The content gives the slots no clips of their own: the item screens' tones stand in.
        void Play(AudioClip clip, string tone)
        {
            if (clip == null)
                clip = Tone(tone);
            if (clip != null)
                WidgetTools.PlaySound(clip);
        }

        // Loaded once each; a missing one is said once and then stays silent.
        static readonly Dictionary<string, AudioClip> sTones = new Dictionary<string, AudioClip>();

        static AudioClip Tone(string path)
        {
            AudioClip clip;
            if (!sTones.TryGetValue(path, out clip))
            {
                clip = Resources.Load(path, typeof(AudioClip)) as AudioClip;
                sTones[path] = clip;
                if (clip == null)
                    Debug.LogError("item screens: no tone " + path);
            }
            return clip;
        }

        void ShowInPanel(ItemData data)
        {
            if (infoPanel != null)
                infoPanel.SetItem(data);
        }

        static ItemData DataOf(SlotEntry e)
        {
            return e == null ? null : e.data;
        }

        public void OnDrag(Vector2 delta)
        {
            if (held != null || ObservedEntry() == null)
                return;
            // A drag is no hold: a popup that the finger's wait before the drag opened goes, and the
            // next waits for a finger held still.
            ItemIcon hold = Hold;
            if (hold != null)
            {
                if (hold.detailShown && ItemDetailPopup.Instance != null)
                    ItemDetailPopup.Instance.Close();
                hold.OnPress(false);
            }
            if (selected != null && selected != this && Screen != null)
                UIPrefabSpawner.Instance.DestroyChildren(selected.gameObject);
            selected = this;
            ShowInPanel(DataOf(ObservedEntry()));
            source = this;
            if (WidgetCamera.currentTouch != null)
                WidgetCamera.currentTouch.clickNotification = WidgetCamera.ClickNotification.BasedOnDelta;
            held = Replace(null);
            Play(grabSound, GameLiterals.ItemScreens.GrabTone);
            UpdateCursor();
            // A save while the entry rides the cursor finds it at its source.
            CopyToBag();
            if (Screen != null && held != null && held.data != null)
                MarkPlacesFor(held.data.bagSection);
        }

        static void MarkPlacesFor(int section)
        {
            EquipmentPlaceSlot[] places = Screen.PlaceWidgets;
            foreach (EquipmentPlaceSlot place in places)
                if (place != null && place.section == section)
                    UIPrefabSpawner.Instance.Spawn(place.gameObject, Vector2.zero, kMarkDepth, kMarkKind);
        }

        public void OnDrop(GameObject dragged)
        {
            if (held == null)
                return;
            SlotEntry h = held;
            ItemSlot from = source;
            ItemSlot mark;
            SlotEntry r = Replace(h);
            if (r == h)
            {
                Play(errorSound, GameLiterals.ItemScreens.ErrorTone);
                if (from != null)
                    from.Replace(h);
                selected = from;
                ShowInPanel(h.data);
                mark = from;
            }
            else if (r != null)
            {
                Play(grabSound, GameLiterals.ItemScreens.GrabTone);
                SlotEntry b = from != null ? from.Replace(r) : r;
                if (b == r)
                {
                    if (from != null)
                        from.Replace(h);
                    Replace(r);
                    mark = selected;
                }
                else
                {
                    selected = this;
                    ShowInPanel(DataOf(ObservedEntry()));
                    mark = this;
                }
            }
            else
            {
                Play(placeSound, GameLiterals.ItemScreens.PlaceTone);
                selected = this;
                ShowInPanel(DataOf(ObservedEntry()));
                mark = this;
            }
            ShowSelection(mark);
            held = null;
            source = null;
            UpdateCursor();
            CopyToBag();
        }

        public void OnPress(bool pressed)
        {
            if (!pressed)
                return;
            if (Screen != null)
                UIPrefabSpawner.Instance.DestroyChildren(Screen.gameObject);
            selected = this;
            // An empty slot is marked too: the player sees which one the finger chose, and the
            // info panel beside it says it is empty.
            ShowSelection(this);
            // The finger was lifted over no slot: this press drops the entry here.
            if (held != null)
                OnDrop(null);
        }

        public void CancelDrag()
        {
            if (held == null)
                return;
            Replace(held);
            if (Screen != null)
            {
                UIPrefabSpawner.Instance.DestroyChildren(Screen.gameObject);
                ShowSelection(this);
            }
            held = null;
            source = null;
            UpdateCursor();
            selected = this;
            ShowInPanel(DataOf(ObservedEntry()));
            CopyToBag();
        }

        public static void UpdateCursor()
        {
            if (held != null && held.data != null)
                DragCursor.Set(ItemIcons.AtlasOf(held.data), held.data.spriteName);
            else
                DragCursor.Clear();
        }

        public static void ShowSelection(ItemSlot slot)
        {
            if (Screen != null)
                UIPrefabSpawner.Instance.DestroyChildren(Screen.gameObject);
            if (slot == null)
                return;
            UIPrefabSpawner.Instance.Spawn(slot.gameObject, Vector2.zero, kMarkDepth, kMarkKind);
            if (slot.IsGear() && Screen != null)
            {
                ItemData data = slot.ObservedEntry().data;
                foreach (GearKindMark kindMark in Screen.GetComponentsInChildren<GearKindMark>(true))
                    if (kindMark.kind == data.kind)
                    {
                        UIPrefabSpawner.Instance.Spawn(kindMark.gameObject, Vector2.zero, kMarkDepth, kMarkKind);
                        break;
                    }
            }
        }

        public bool IsGear()
        {
            SlotEntry o = ObservedEntry();
            return o != null && o.data != null && (o.data.bagSection == 1 || o.data.bagSection == 2);
        }

        public bool IsUsable()
        {
            return entry != null && entry.data != null && entry.data.bagSection == ItemBag.kPotionSection;
        }

        protected virtual void Update()
        {
            SlotEntry o = ObservedEntry();
            if (o == entry && !dirty)
                return;
            entry = o;
            dirty = false;
            ItemIcon hold = Hold;
            if (hold != null)
                hold.SetItem(DataOf(o));
            if (label != null)
            {
                if (defaultText == "")
                    defaultText = label.text;
                string model = o == null ? null : o.ModelName;
                label.text = model != null ? model : defaultText;
            }
            if (icon != null)
                ShowIcon(DataOf(o));
        }

        // Places switch the widgets, backpack slots their objects.
        protected virtual void ShowWidgets(bool on)
        {
            if (icon != null)
                icon.gameObject.SetActive(on);
            if (frame != null)
                frame.gameObject.SetActive(on);
        }

        public virtual void ShowIcon(ItemData d)
        {
            UiAtlas atlas = ItemIcons.AtlasOf(d);
            if (atlas == null)
                ShowWidgets(false);
            else
            {
                icon.SetAtlas(atlas);
                icon.SetSpriteName(d.spriteName);
                ShowWidgets(true);
                if (frame != null)
                {
                    frame.SetAtlas(atlas);
                    frame.SetSpriteName(d.GetQualityFrame());
                }
            }
            bool glows = d != null && (d.quality == 4 || d.quality == 5);
            if (!glows)
            {
                if (effect != null)
                    Destroy(effect);
                effect = null;
                return;
            }
            if (effect == null)
                effect = SpawnQualityEffect(transform, d.quality, transform.Find(GameLiterals.ItemScreens.EffectScaleChild));
        }

        // The quality 4/5 glow under `parent`, 100 units in front, scaled to `sizer` (when given)
        // plus 5 or 7; null when the prefab is missing.
        public static GameObject SpawnQualityEffect(Transform parent, int quality, Transform sizer)
        {
            GameObject prefab = QualityEffectPrefab(quality == 5 ? 1 : 0);
            if (prefab == null)
                return null;
            var made = (GameObject)Object.Instantiate(prefab);
            Transform t = made.transform;
            t.parent = parent;
            t.localPosition = (sizer != null ? sizer.localPosition : Vector3.zero) + Vector3.forward * -100f;
            t.localScale = (sizer != null ? sizer.localScale : Vector3.zero) + (quality == 5 ? kFiveScale : kFourScale);
            return made;
        }

        // Loaded once each; a missing one is said once and then stays missing.
        static readonly GameObject[] sEffects = new GameObject[2];
        static readonly bool[] sEffectsLoaded = new bool[2];

        static GameObject QualityEffectPrefab(int which)
        {
            if (!sEffectsLoaded[which])
            {
                sEffectsLoaded[which] = true;
                string path = which == 1 ? GameLiterals.ItemScreens.QualityFiveEffect : GameLiterals.ItemScreens.QualityFourEffect;
                sEffects[which] = Resources.Load(path, typeof(GameObject)) as GameObject;
                if (sEffects[which] == null)
                    Debug.LogError("item screens: no effect prefab " + path);
            }
            return sEffects[which];
        }

        // A tap shows the item; on a locked place it offers the unlock.
        void OnClick()
        {
            ShowInfo();
        }

        public virtual void ShowInfo()
        {
            if (infoPanel != null)
                infoPanel.SetItem(DataOf(ObservedEntry()));
        }

        // Throws the item in front of the hero. An item that makes no pickup (no prefab) stays.
        public virtual void Discard()
        {
            SlotEntry e = ObservedEntry();
            if (e == null || e.data == null)
                return;
            LocalHero hero = Hero;
            Vector3 at = Vector3.zero;
            Vector3 forward = Vector3.forward;
            if (hero != null && hero.transform != null)
            {
                at = hero.transform.position;
                forward = hero.transform.forward;
            }
            Vector3 position = at + new Vector3(0f, 2f, 0f);
            Vector3 push = forward.normalized * Random.Range(1f, 2.5f) + new Vector3(0f, Random.Range(2f, 4f), 0f);
            DropGenerator drops = GameApp.Instance.dropGenerator;
            if (drops == null || drops.SpawnPickup(e.data, position, push) == null)
            {
                Debug.LogError("item slot: the item made no pickup; it stays in its slot");
                return;
            }
            Replace(null);
            selected = null;
            if (infoPanel != null)
                infoPanel.SetItem(null);
            GameApp.Instance.playerData.questLog.OnItemsChanged((short)e.itemId);
            CopyToBag();
        }

        public virtual void Use()
        {
            ItemBag bag = Bag;
            if (!bag.HasPotion())
                return;
            bag.UseEntry(entry);
            Replace(null);
            selected = null;
            if (infoPanel != null)
                infoPanel.SetItem(null);
        }

        protected virtual void OnDestroy()
        {
            if (selected == this)
                selected = null;
        }
    }

    // The gear kind a marker of the equipment screen stands for: a selected gear item marks the
    // first one of its kind as well.
    public class GearKindMark : MonoBehaviour
    {
        public int kind;
    }
}
