using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The NPC dialog's widgets: its frame, title and tab bar, the offer tab (the quest list on the
    // left, the selected quest's details on the right, the Accept, Talk and Complete buttons below
    // them), the quest log and journal tabs laid out alike, the templates of the list entries and
    // detail blocks, and the reward popup over everything.
    public class NpcDialogLayout : KitPanel
    {
        const float kListX = 110;
        const float kListTop = 165;
        const float kDetailX = 470;
        const float kDetailTop = 165;
        const float kButtonY = 575;

        protected override void Build(KitBuilder kit, GameObject host)
        {
            GameObject screen = kit.screen;
            // Below the status bar the dialog asks for.
            GameObject body = kit.Place(screen, "Body", 480, 320);
            kit.Sprite(body, "Panel", "panel", 480, 360, 900, 520, 1);
            Caption(kit, body, "Title", "npc.dialog.title", 200, 125, 3);

            GameObject templates = kit.Place(screen, "Templates", 480, 320);
            NpcDialogScreen dialog = host.AddComponent<NpcDialogScreen>();
            dialog.TextBlockTemplate = Block(kit, templates, "TextBlock");
            dialog.GoalBlockTemplate = Block(kit, templates, "GoalBlock");
            dialog.RewardBlockTemplate = Block(kit, templates, "RewardBlock");
            // The reward block's items sit below its lines, the popup's centred on its holder.
            dialog.ItemTemplate = Item(kit, templates, "RewardItem", 8, 40, 150);
            dialog.PopupItemTemplate = Item(kit, templates, "PopupItem", 24, 0, -20);
            dialog.OfferPanel = BuildOffer(kit, body, templates);
            dialog.QuestLogTab = BuildLog(kit, body, templates);
            dialog.ThirdPanel = BuildJournal(kit, body, templates);
            dialog.Popup = BuildPopup(kit, screen);
            BuildTabBar(kit, body, dialog);
            templates.SetActive(false);
        }

        // One tab at a time: a tab button closes the other tabs, then opens its own.
        static void BuildTabBar(KitBuilder kit, GameObject body, NpcDialogScreen dialog)
        {
            GameObject[] tabs = { dialog.OfferPanel, dialog.QuestLogTab, dialog.ThirdPanel };
            string[] keys = { "npc.tab.offer", "npc.tab.log", "npc.tab.journal" };
            for (int i = 0; i < tabs.Length; ++i)
            {
                GameObject button = GroupButton(kit, body, "Tab" + i, keys[i], 560 + 140 * i, 125, 130, 40);
                int shown = i;
                UiEventListener.Get(button).onClick += go => {
                    for (int j = 0; j < tabs.Length; ++j)
                        if (j != shown && tabs[j] != null)
                            tabs[j].SetActive(false);
                    if (shown == 0)
                        dialog.ShowOfferTab();
                    else if (shown == 1)
                        dialog.ShowQuestLogTab();
                    else
                        dialog.ShowThirdTab();
                };
            }
        }

        static TableLayout Column(GameObject root, bool byNumber, float gap)
        {
            TableLayout table = root.AddComponent<TableLayout>();
            table.columns = 1;
            table.sorted = byNumber;
            table.sortMode = TableSortMode.ByNumber;
            table.padding = new Vector2(0f, gap);
            return table;
        }

        static GameObject Mark(KitBuilder kit, GameObject templates, string name, string sprite, float width, float height, int depth)
        {
            GameObject mark = kit.Place(templates, name, 480, 320);
            kit.Sprite(mark, "Mark", sprite, 480, 320, width, height, depth);
            return mark;
        }

        // Its two lists' tabs (each with an "On" and an "Off" look), the rows, the details and the
        // Abandon and Close buttons in one place.
        static GameObject BuildLog(KitBuilder kit, GameObject body, GameObject templates)
        {
            GameObject tab = kit.Place(body, "QuestLog", 480, 320);
            QuestLogPanel panel = tab.AddComponent<QuestLogPanel>();
            panel.AcceptedTabButton = SubTab(kit, tab, "AcceptedTab", "quest.log.accepted", 190);
            panel.OfferedTabButton = SubTab(kit, tab, "OfferedTab", "quest.log.offered", 350);
            panel.AcceptedList = kit.Place(tab, "AcceptedList", 480, 320);
            panel.OfferedList = kit.Place(tab, "OfferedList", 480, 320);
            panel.AcceptedGrid = kit.Place(panel.AcceptedList, "Accepted", kListX, kListTop + 50);
            Column(panel.AcceptedGrid, true, 4f);
            panel.OfferedGrid = kit.Place(panel.OfferedList, "Offered", kListX, kListTop + 50);
            Column(panel.OfferedGrid, true, 4f);
            panel.OfferedList.SetActive(false);
            panel.DetailRoot = kit.Place(tab, "Details", kDetailX, kDetailTop);
            Column(panel.DetailRoot, false, 6f);
            panel.AbandonButton = GroupButton(kit, tab, "Abandon", "quest.button.abandon", 680, kButtonY);
            panel.CloseButton = GroupButton(kit, tab, "Close", "quest.button.close", 680, kButtonY);
            RowParts row = Row(kit, templates, "LogRow");
            QuestRow quest = row.root.AddComponent<QuestRow>();
            quest.StateIcon = row.state;
            quest.KindIcon = row.type;
            quest.TitleLabel = row.name;
            quest.LevelLabel = row.level;
            panel.RowTemplate = row.root;
            panel.MarkerTemplate = Mark(kit, templates, "LogSelection", "frame", 330, 60, 6);
            tab.SetActive(false);
            return tab;
        }

        static GameObject SubTab(KitBuilder kit, GameObject parent, string name, string key, float x)
        {
            GameObject button = kit.Place(parent, name, x, kListTop);
            button.AddComponent<BoxCollider>().size = new Vector3(150f, 40f, 1f);
            kit.Sprite(button, "On", "tab_active", x, kListTop, 150, 40, 6);
            kit.Sprite(button, "Off", "tab_idle", x, kListTop, 150, 40, 6).gameObject.SetActive(false);
            Caption(kit, button, "Caption", key, x, kListTop, 7);
            return button;
        }

        // The quests of the player and the party, the members under the selected one, its details.
        static GameObject BuildJournal(KitBuilder kit, GameObject body, GameObject templates)
        {
            GameObject tab = kit.Place(body, "Journal", 480, 320);
            QuestJournalPanel panel = tab.AddComponent<QuestJournalPanel>();
            panel.listRoot = kit.Place(tab, "List", kListX, kListTop);
            Column(panel.listRoot, true, 4f);
            panel.memberRoot = kit.Place(tab, "Members", 150, 470);
            UiGrid members = panel.memberRoot.AddComponent<UiGrid>();
            members.arrangement = UiGrid.Arrangement.Vertical;
            members.cellHeight = 34;
            panel.detailRoot = kit.Place(tab, "Details", kDetailX, kDetailTop);
            Column(panel.detailRoot, false, 6f);
            panel.closeButton = GroupButton(kit, tab, "Close", "quest.button.close", 680, kButtonY);
            RowParts row = Row(kit, templates, "JournalRow");
            QuestJournalItem item = row.root.AddComponent<QuestJournalItem>();
            item.stateIcon = row.state;
            item.typeIcon = row.type;
            item.nameLabel = row.name;
            item.levelLabel = row.level;
            item.markerRoot = kit.Place(row.root, "Markers", 290, 320);
            panel.itemPrefab = row.root;
            GameObject member = kit.Place(templates, "Member", 480, 320);
            PartyMemberRow memberRow = member.AddComponent<PartyMemberRow>();
            memberRow.classIcon = kit.Sprite(member, "Class", "portrait_ring", 400, 320, 28, 28, 5, UiSprite.Type.Simple).gameObject;
            memberRow.slotIcon = kit.Sprite(member, "Slot", "slot_1", 430, 320, 24, 24, 5, UiSprite.Type.Simple).gameObject;
            memberRow.nameLabel = kit.Label(member, "Name", kit.font, "", 500, 320, 5);
            memberRow.levelLabel = kit.Label(member, "Level", kit.font, "", 580, 320, 5);
            panel.memberRowPrefab = member;
            panel.separatorPrefab = Mark(kit, templates, "JournalSeparator", "white", 300, 4, 4);
            panel.selectionPrefab = Mark(kit, templates, "JournalSelection", "frame", 330, 60, 6);
            panel.trackedPrefab = Mark(kit, templates, "Tracked", "quest_active", 24, 24, 7);
            for (int i = 0; i < GameConstants.PlayerSlotIconNames.Length; ++i)
                panel.slotMarkerPrefabs.Add(Mark(kit, templates, "SlotMarker" + i, GameConstants.PlayerSlotIconNames[i], 20, 20, 7));
            tab.SetActive(false);
            return tab;
        }

        static GameObject BuildOffer(KitBuilder kit, GameObject body, GameObject templates)
        {
            GameObject offer = kit.Place(body, "Offer", 480, 320);
            NpcQuestPanel panel = offer.AddComponent<NpcQuestPanel>();
            panel.listRoot = kit.Place(offer, "List", kListX, kListTop);
            Column(panel.listRoot, true, 4f);
            panel.detailRoot = kit.Place(offer, "Details", kDetailX, kDetailTop);
            Column(panel.detailRoot, false, 6f);
            panel.acceptButton = GroupButton(kit, offer, "Accept", "quest.button.accept", 680, kButtonY);
            panel.talkButton = GroupButton(kit, offer, "TalkAbout", "quest.button.talk", 680, kButtonY);
            panel.completeButton = GroupButton(kit, offer, "Complete", "quest.button.complete", 680, kButtonY);
            panel.itemPrefab = Entry(kit, templates);
            panel.separatorPrefab = Mark(kit, templates, "Separator", "white", 300, 4, 4);
            panel.selectionPrefab = Mark(kit, templates, "Selection", "frame", 330, 60, 6);
            offer.SetActive(false);
            return offer;
        }

        // A button whose caption shows and hides with it: the object that takes the tap holds both.
        static GameObject GroupButton(KitBuilder kit, GameObject parent, string name, string key, float x, float y,
                                      float width = 200, float height = 56)
        {
            GameObject button = kit.Place(parent, name, x, y);
            button.AddComponent<BoxCollider>().size = new Vector3(width, height, 1f);
            kit.Sprite(button, "Back", "button_normal", x, y, width, height, 6);
            Caption(kit, button, "Caption", key, x, y, 7);
            return button;
        }

        struct RowParts
        {
            public GameObject root, state, type;
            public UiLabel name, level;
        }

        // One quest of a list: a tappable bar with the state and type icons, the title and the level.
        static RowParts Row(KitBuilder kit, GameObject templates, string name)
        {
            var row = new RowParts { root = kit.Place(templates, name, 480, 320) };
            kit.Sprite(row.root, "Bar", "button_normal", 480, 320, 320, 56, 3);
            row.root.AddComponent<BoxCollider>().size = new Vector3(320f, 56f, 1f);
            row.state = kit.Sprite(row.root, "State", "quest_open", 340, 320, 24, 24, 5, UiSprite.Type.Simple).gameObject;
            row.type = kit.Sprite(row.root, "Type", "quest_main", 370, 320, 24, 24, 5, UiSprite.Type.Simple).gameObject;
            row.name = kit.Label(row.root, "Name", kit.font, "", 490, 320, 5);
            row.level = kit.Label(row.root, "Level", kit.font, "", 605, 320, 5);
            return row;
        }

        static GameObject Entry(KitBuilder kit, GameObject templates)
        {
            RowParts row = Row(kit, templates, "Entry");
            NpcQuestListItem item = row.root.AddComponent<NpcQuestListItem>();
            item.stateIcon = row.state;
            item.typeIcon = row.type;
            item.nameLabel = row.name;
            item.levelLabel = row.level;
            return row.root;
        }

        // A detail block: a caption over its body, the collider sized by the dialog when built.
        static GameObject Block(KitBuilder kit, GameObject templates, string name)
        {
            GameObject block = kit.Place(templates, name, 480, 320);
            block.AddComponent<BoxCollider>();
            // Both grow downwards from their top left, the body below the caption.
            UiLabel caption = kit.Label(block, "Caption", kit.font, "", 480, 320, 5);
            caption.pivot = UiWidget.Pivot.TopLeft;
            caption.color = new Color(1f, 0.85f, 0.4f, 1f);
            UiLabel text = kit.Label(block, "Body", kit.font, "", 480, 350, 5);
            text.pivot = UiWidget.Pivot.TopLeft;
            text.lineWidth = 400;
            return block;
        }

        // A reward item's icon over its name; the popup's are drawn above the popup.
        // dx, dy: the icon's offset from the item's place, in canvas points; its name 40 below it.
        static GameObject Item(KitBuilder kit, GameObject templates, string name, int depth, float dx, float dy)
        {
            GameObject item = kit.Place(templates, name, 480, 320);
            kit.Sprite(item, "Icon", "item_potion", 480 + dx, 320 + dy, 40, 40, depth, UiSprite.Type.Simple);
            kit.Label(item, "Body", kit.font, "", 480 + dx, 360 + dy, depth);
            return item;
        }

        static RewardSummaryPopup BuildPopup(KitBuilder kit, GameObject screen)
        {
            GameObject popup = kit.Place(screen, "RewardPopup", 480, 320);
            popup.transform.localPosition += new Vector3(0f, 0f, -2f);
            popup.AddComponent<BoxCollider>();
            UiSprite shade = kit.Sprite(popup, "Shade", "white", 480, 320, GameLiterals.Ui.CanvasWidth, GameLiterals.Ui.CanvasHeight, 20);
            shade.color = new Color(0f, 0f, 0f, 0.6f);
            // The whole screen, not only the canvas: a wider screen's sides are shaded too.
            shade.gameObject.AddComponent<ScreenSizeScaler>();
            kit.Sprite(popup, "Panel", "panel", 480, 320, 520, 360, 21);
            Caption(kit, popup, "Title", "quest.reward.title", 480, 180, 23);
            RewardSummaryPopup summary = popup.AddComponent<RewardSummaryPopup>();
            // The labels read money, experience and the profile amount, in field order.
            Caption(kit, popup, "MoneyCaption", "quest.reward.money", 400, 240, 23);
            summary.FirstLabel = kit.Label(popup, "First", kit.boldFont, "0", 560, 240, 23);
            Caption(kit, popup, "ExperienceCaption", "quest.reward.experience", 400, 290, 23);
            summary.SecondLabel = kit.Label(popup, "Second", kit.boldFont, "0", 560, 290, 23);
            Caption(kit, popup, "ProfileCaption", "quest.reward.profile", 400, 340, 23);
            summary.ThirdLabel = kit.Label(popup, "Third", kit.boldFont, "0", 560, 340, 23);
            summary.ItemHolder = kit.Place(popup, "Items", 480, 410);
            popup.SetActive(false);
            return summary;
        }
    }
}
