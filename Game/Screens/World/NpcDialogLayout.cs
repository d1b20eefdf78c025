using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The NPC dialog's widgets: its frame and title, the offer tab (the quest list on the left, the
    // selected quest's details on the right, the Accept, Talk and Complete buttons below them), the
    // templates of the list entries and detail blocks, and the reward popup over everything.
    public class NpcDialogLayout : KitPanel
    {
        const float kListX = 110;
        const float kListTop = 130;
        const float kDetailX = 470;
        const float kDetailTop = 130;
        const float kButtonY = 560;

        protected override void Build(KitBuilder kit, GameObject host)
        {
            GameObject screen = kit.screen;
            GameObject body = kit.Place(screen, "Body", 480, 320);
            kit.Sprite(body, "Panel", "panel", 480, 320, 900, 600, 1);
            Caption(kit, body, "Title", "npc.dialog.title", 480, 60, 3);

            GameObject templates = kit.Place(screen, "Templates", 480, 320);
            NpcDialogScreen dialog = host.AddComponent<NpcDialogScreen>();
            dialog.TextBlockTemplate = Block(kit, templates, "TextBlock");
            dialog.GoalBlockTemplate = Block(kit, templates, "GoalBlock");
            dialog.RewardBlockTemplate = Block(kit, templates, "RewardBlock");
            dialog.ItemTemplate = Item(kit, templates);
            dialog.OfferPanel = BuildOffer(kit, body, templates);
            dialog.Popup = BuildPopup(kit, screen);
            templates.SetActive(false);
        }

        static GameObject BuildOffer(KitBuilder kit, GameObject body, GameObject templates)
        {
            GameObject offer = kit.Place(body, "Offer", 480, 320);
            NpcQuestPanel panel = offer.AddComponent<NpcQuestPanel>();
            panel.listRoot = kit.Place(offer, "List", kListX, kListTop);
            TableLayout list = panel.listRoot.AddComponent<TableLayout>();
            list.columns = 1;
            list.sorted = true;
            list.sortMode = TableSortMode.ByNumber;
            list.padding = new Vector2(0f, 4f);
            panel.detailRoot = kit.Place(offer, "Details", kDetailX, kDetailTop);
            TableLayout details = panel.detailRoot.AddComponent<TableLayout>();
            details.columns = 1;
            details.padding = new Vector2(0f, 6f);
            panel.acceptButton = GroupButton(kit, offer, "Accept", "quest.button.accept", 680, kButtonY);
            panel.talkButton = GroupButton(kit, offer, "TalkAbout", "quest.button.talk", 680, kButtonY);
            panel.completeButton = GroupButton(kit, offer, "Complete", "quest.button.complete", 680, kButtonY);
            panel.itemPrefab = Entry(kit, templates);
            GameObject separator = kit.Place(templates, "Separator", 480, 320);
            kit.Sprite(separator, "Line", "white", 480, 320, 300, 4, 4).color = new Color(0.45f, 0.5f, 0.6f, 1f);
            panel.separatorPrefab = separator;
            GameObject selection = kit.Place(templates, "Selection", 480, 320);
            kit.Sprite(selection, "Mark", "frame", 480, 320, 330, 60, 6);
            panel.selectionPrefab = selection;
            offer.SetActive(false);
            return offer;
        }

        // A button whose caption shows and hides with it: the object that takes the tap holds both.
        static GameObject GroupButton(KitBuilder kit, GameObject parent, string name, string key, float x, float y)
        {
            GameObject button = kit.Place(parent, name, x, y);
            button.AddComponent<BoxCollider>().size = new Vector3(200f, 56f, 1f);
            kit.Sprite(button, "Back", "button_normal", x, y, 200, 56, 6);
            Caption(kit, button, "Caption", key, x, y, 7);
            return button;
        }

        // One quest of the list: a tappable bar with the title, the state and type icons and the level.
        static GameObject Entry(KitBuilder kit, GameObject templates)
        {
            GameObject entry = kit.Place(templates, "Entry", 480, 320);
            UiSprite bar = kit.Sprite(entry, "Bar", "button_normal", 480, 320, 320, 56, 3);
            BoxCollider box = entry.AddComponent<BoxCollider>();
            box.size = new Vector3(320f, 56f, 1f);
            NpcQuestListItem item = entry.AddComponent<NpcQuestListItem>();
            item.stateIcon = kit.Sprite(entry, "State", "quest_open", 340, 320, 24, 24, 5, UiSprite.Type.Simple).gameObject;
            item.typeIcon = kit.Sprite(entry, "Type", "quest_main", 370, 320, 24, 24, 5, UiSprite.Type.Simple).gameObject;
            item.nameLabel = kit.Label(entry, "Name", kit.font, "", 490, 320, 5);
            item.levelLabel = kit.Label(entry, "Level", kit.font, "", 605, 320, 5);
            bar.color = Color.white;
            return entry;
        }

        // A detail block: a caption over its body, the collider sized by the dialog when built.
        static GameObject Block(KitBuilder kit, GameObject templates, string name)
        {
            GameObject block = kit.Place(templates, name, 480, 320);
            block.AddComponent<BoxCollider>();
            UiLabel caption = kit.Label(block, "Caption", kit.boldFont, "", 480, 300, 5);
            caption.color = new Color(1f, 0.85f, 0.4f, 1f);
            UiLabel text = kit.Label(block, "Body", kit.font, "", 480, 330, 5);
            text.lineWidth = 400;
            return block;
        }

        static GameObject Item(KitBuilder kit, GameObject templates)
        {
            GameObject item = kit.Place(templates, "RewardItem", 480, 320);
            kit.Sprite(item, "Icon", "item_potion", 480, 300, 40, 40, 8, UiSprite.Type.Simple);
            kit.Label(item, "Body", kit.font, "", 480, 340, 8);
            return item;
        }

        static RewardSummaryPopup BuildPopup(KitBuilder kit, GameObject screen)
        {
            GameObject popup = kit.Place(screen, "RewardPopup", 480, 320);
            popup.transform.localPosition += new Vector3(0f, 0f, -2f);
            popup.AddComponent<BoxCollider>();
            kit.Sprite(popup, "Shade", "white", 480, 320, GameLiterals.Ui.CanvasWidth, GameLiterals.Ui.CanvasHeight, 20).color = new Color(0f, 0f, 0f, 0.6f);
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
