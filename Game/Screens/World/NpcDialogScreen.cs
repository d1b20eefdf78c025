using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The dialog a character's quest talk opens: the offer, log and journal tabs, the speaker that
    // opened it, and the builders of a quest's detail blocks shared by the tabs.
    public class NpcDialogScreen : TappableElement
    {
        const string kLog = "NpcDialogScreen: ";
        const string kBodyChild = "Body";
        const string kCaptionChild = "Caption";
        const string kIconChild = "Icon";
        const string kIconPrefix = "item_";
        const string kTextCaptionKey = "quest.block.text";
        const string kGoalCaptionKey = "quest.block.goal";
        const string kRewardCaptionKey = "quest.block.reward";
        static readonly string[] kRewardLineKeys = { "quest.reward.experience", "quest.reward.money", "quest.reward.profile" };
        const string kRewardSeparator = ": ";
        const string kRewardSuffix = "";
        const float kItemStep = -85f;

        public static NpcDialogScreen Instance;
        // The character the dialog is opened for; written by the talk screen before it asks for
        // the dialog's scene.
        public static short PendingSpeakerKey;

        public GameObject OfferPanel;
        public GameObject QuestLogTab;
        public GameObject ThirdPanel;
        public GameObject FurtherA;
        public GameObject FurtherB;
        public GameObject TextBlockTemplate;
        public GameObject GoalBlockTemplate;
        public GameObject RewardBlockTemplate;
        // One reward item: a label named "Body" and, when it has one, an icon sprite named "Icon".
        public GameObject ItemTemplate;
        // The same for the reward popup, drawn above it; the detail block's when unset.
        public GameObject PopupItemTemplate;
        public RewardSummaryPopup Popup;
        public TriggerZone Speaker;

        protected override void Open()
        {
            base.Open();
            Deactivate(OfferPanel);
            Deactivate(QuestLogTab);
            Deactivate(ThirdPanel);
            Deactivate(FurtherA);
            Deactivate(FurtherB);
            if (Popup != null)
                Popup.gameObject.SetActive(false);
            Instance = this;
            if (Speaker == null)
                SetSpeakerByKey(PendingSpeakerKey);
            FlowLog.Write("quests: dialog opened for npc " + PendingSpeakerKey);
            ShowOfferTab();
        }

        protected override void CloseIfPending()
        {
            base.CloseIfPending();
            if (Instance == this)
                Instance = null;
        }

        public override byte GetDecorationFlags()
        {
            return 0;
        }

        static void Deactivate(GameObject go)
        {
            if (go != null)
                go.SetActive(false);
        }

        public void ShowOfferTab()
        {
            if (OfferPanel != null)
                OfferPanel.SetActive(true);
            ApplyOpenState(3);
        }

        public void ShowQuestLogTab()
        {
            if (QuestLogTab != null)
                QuestLogTab.SetActive(true);
            ApplyOpenState(7);
        }

        public void ShowThirdTab()
        {
            if (ThirdPanel != null)
                ThirdPanel.SetActive(true);
            ApplyOpenState(7);
        }

        // The level's interaction zone of the character; none when the level lacks it.
        public static TriggerZone FindZone(short npcId)
        {
            LevelContext level = GameApp.Instance.levelContext;
            Npc npc;
            if (level != null && level.npcs.TryGetValue(npcId, out npc) && npc.gameObject != null)
            {
                var zone = npc.gameObject.GetComponent<TriggerZone>();
                if (zone != null)
                    return zone;
            }
            foreach (TriggerZone zone in (TriggerZone[])FindObjectsOfType(typeof(TriggerZone)))
            {
                if (zone.npcId == npcId)
                    return zone;
            }
            return null;
        }

        public void SetSpeakerByKey(short key)
        {
            Speaker = FindZone(key);
            if (Speaker == null)
                Debug.LogError(kLog + "no character " + key + " in the level");
        }

        public void SetSpeaker(GameObject obj)
        {
            Speaker = obj != null ? obj.GetComponent<TriggerZone>() : null;
        }

        public int SpeakerValueA { get { return Speaker != null ? Speaker.npcId : 0; } }
        public int SpeakerValueB { get { return Speaker != null ? Speaker.value : 0; } }

        public NpcQuestIndicator SpeakerIndicator
        {
            get { return Speaker != null ? Speaker.GetComponent<NpcQuestIndicator>() : null; }
        }

        public void RestartSpeaker()
        {
            if (Speaker != null)
                Speaker.OnEnter();
        }

        public void RefreshMarker()
        {
            NpcQuestIndicator indicator = SpeakerIndicator;
            if (indicator != null)
                indicator.RefreshMarker();
        }

        // Grey two or more below the player's level, green one below, yellow level, orange one
        // above, red two or more above.
        public static int LevelColorIndex(int difference)
        {
            if (difference <= -2)
                return 0;
            if (difference >= 2)
                return 4;
            return difference + 2;
        }

        public static Color LevelColor(int questLevel)
        {
            int difference = questLevel - GameApp.Instance.playerData.record.level;
            return GameConstants.LevelDifferenceColours[LevelColorIndex(difference)];
        }

        static string Text(string key)
        {
            return LocalizationManager.Instance.GetText(key);
        }

        static GameObject Place(GameObject template, GameObject parent)
        {
            return template == null || parent == null ? null : TemplateCopy.Under(template, parent);
        }

        static void SetLabel(GameObject block, string child, string text)
        {
            Transform t = block.transform.Find(child);
            UiLabel label = t != null ? t.GetComponent<UiLabel>() : null;
            if (label != null)
                label.text = text;
        }

        // The block's collider covers its widgets, so that the detail area scrolls by dragging it. It
        // keeps a depth of one: the physics kit refuses a flat box, which left the template's size.
        static void FitCollider(GameObject block)
        {
            var box = block.GetComponent<BoxCollider>();
            if (box == null)
                return;
            Bounds bounds = WidgetTools.CalculateRelativeWidgetBounds(block.transform, block.transform);
            box.center = new Vector3(bounds.center.x, bounds.center.y, 0f);
            box.size = new Vector3(bounds.size.x, bounds.size.y, 1f);
        }

        GameObject BuildBlock(GameObject template, GameObject parent, string text, string captionKey)
        {
            GameObject block = Place(template, parent);
            if (block == null)
                return null;
            SetLabel(block, kBodyChild, text);
            SetLabel(block, kCaptionChild, Text(captionKey));
            FitCollider(block);
            return block;
        }

        public GameObject BuildTextBlock(GameObject parent, string text)
        {
            return BuildBlock(TextBlockTemplate, parent, text, kTextCaptionKey);
        }

        public GameObject BuildGoalBlock(GameObject parent, string text)
        {
            return BuildBlock(GoalBlockTemplate, parent, text, kGoalCaptionKey);
        }

        // "special.potion" is drawn by the atlas sprite "item_potion".
        public static string IconOf(string itemName)
        {
            return kIconPrefix + itemName.Substring(itemName.LastIndexOf('.') + 1);
        }

        public static string RewardLine(int index, int value)
        {
            return Text(kRewardLineKeys[index]) + kRewardSeparator + value + kRewardSuffix;
        }

        // A quest the manager lacks leaves the block without lines.
        public GameObject BuildRewardBlock(GameObject parent, Quest quest)
        {
            GameObject block = Place(RewardBlockTemplate, parent);
            if (block == null)
                return null;
            Quest known = quest != null && QuestManager.Instance != null ? QuestManager.Instance.Get(quest.id) : null;
            if (known != null)
            {
                QuestReward reward = known.reward;
                SetLabel(block, kCaptionChild, Text(kRewardCaptionKey));
                SetLabel(block, kBodyChild, RewardLine(0, reward.experience) + "\n" + RewardLine(1, reward.money) + "\n" + RewardLine(2, reward.profileAmount));
                float x = 0f;
                foreach (RewardItem item in reward.items)
                {
                    GameObject entry = MakeItem(item.itemId, block);
                    if (entry == null)
                        continue;
                    entry.transform.localPosition = new Vector3(x, 0f, 0f);
                    x += kItemStep;
                }
            }
            FitCollider(block);
            return block;
        }

        // A reward item's entry under the parent: its localised name and its icon; null without a
        // template.
        public GameObject MakeItem(short itemId, GameObject parent, bool forPopup = false)
        {
            GameObject template = forPopup && PopupItemTemplate != null ? PopupItemTemplate : ItemTemplate;
            if (template == null)
                return null;
            GameObject entry = TemplateCopy.Under(template, parent);
            entry.name = "Item" + itemId;
            SpecialItemConfig item;
            string name = GameConfig.Instance.specialItemsById.TryGetValue(itemId, out item) ? Text(item.name) : itemId.ToString();
            SetLabel(entry, kBodyChild, name);
            Transform icon = entry.transform.Find(kIconChild);
            UiSprite sprite = icon != null ? icon.GetComponent<UiSprite>() : null;
            if (sprite != null && item != null)
                sprite.spriteName = IconOf(item.name);
            return entry;
        }
    }
}
