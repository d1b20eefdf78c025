using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The talk scene's widgets: the dialog panel along the bottom (its text, a full-screen tap
    // catcher and a close button) and the topic menu in the middle, with one button template per
    // kind of topic.
    public class NpcTalkLayout : KitPanel
    {
        const float kMenuY = 300;
        const float kCellHeight = 70;

        protected override void Build(KitBuilder kit, GameObject host)
        {
            GameObject screen = kit.screen;
            GameObject dialog = BuildDialog(kit, screen);
            GameObject menu = BuildMenu(kit, screen);
            NpcTalkScreen talk = host.AddComponent<NpcTalkScreen>();
            talk.dialogPanel = dialog;
            talk.topicMenu = menu;
            talk.beginOnStart = true;
        }

        static GameObject Backdrop(KitBuilder kit, GameObject parent)
        {
            GameObject backdrop = kit.Place(parent, "Backdrop", 480, 320);
            backdrop.AddComponent<BoxCollider>();
            return backdrop;
        }

        static GameObject BuildDialog(KitBuilder kit, GameObject screen)
        {
            GameObject dialog = kit.Place(screen, "DialogPanel", 480, 320);
            dialog.SetActive(false);
            GameObject backdrop = Backdrop(kit, dialog);
            kit.Sprite(dialog, "Box", "panel", 480, 520, 900, 200, 10);
            UiLabel text = kit.Label(dialog, "Text", kit.font, "", 480, 510, 12);
            text.lineWidth = 820;
            // An invisible sprite over the text takes its taps and drags.
            UiSprite area = kit.Sprite(dialog, "TextArea", "white", 480, 520, 860, 180, 11);
            area.color = new Color(1f, 1f, 1f, 0f);
            WidgetTools.AddWidgetCollider(area.gameObject);
            UiTextList lines = area.gameObject.AddComponent<UiTextList>();
            lines.textLabel = text;
            lines.maxEntries = 1;
            UiSprite close = Button(kit, dialog, "Close", "npc.talk.close", 860, 440, 130, 44, 13);
            NpcDialogPanel panel = dialog.AddComponent<NpcDialogPanel>();
            panel.textList = lines;
            panel.backdrop = backdrop;
            panel.closeButton = close.gameObject;
            return dialog;
        }

        static GameObject BuildMenu(KitBuilder kit, GameObject screen)
        {
            GameObject menu = kit.Place(screen, "TopicMenu", 480, 320);
            menu.SetActive(false);
            GameObject backdrop = Backdrop(kit, menu);
            UiSprite background = kit.Sprite(menu, "Background", "panel", 480, kMenuY, 360, kCellHeight * 3 + 30, 10);
            GameObject frame = kit.Place(menu, "Frame", 480, kMenuY);
            kit.Sprite(frame, "Mark", "close", 480, kMenuY, 28, 28, 14, UiSprite.Type.Simple);
            WidgetTools.AddWidgetCollider(frame.transform.GetChild(0).gameObject);
            GameObject buttons = kit.Place(menu, "Buttons", 480, kMenuY);
            UiGrid grid = buttons.AddComponent<UiGrid>();
            grid.arrangement = UiGrid.Arrangement.Vertical;
            grid.cellHeight = kCellHeight;
            grid.cellWidth = 300;
            TopicMenu topics = menu.AddComponent<TopicMenu>();
            topics.smallTalkTopicPrefab = Template(kit, menu, "TopicSmallTalk", "npc.topic.smalltalk");
            topics.questTopicPrefab = Template(kit, menu, "TopicQuest", "npc.topic.quest");
            topics.mainScreenTopicPrefab = Template(kit, menu, "TopicMain", "npc.topic.main");
            topics.levelActionTopicPrefab = Template(kit, menu, "TopicLevel", "npc.topic.level");
            topics.buttonRoot = buttons;
            topics.background = background.gameObject;
            topics.frame = frame;
            topics.backdrop = backdrop;
            return menu;
        }

        // A topic button: its first child carries the button, the topic and the caption.
        static GameObject Template(KitBuilder kit, GameObject menu, string name, string key)
        {
            GameObject root = kit.Place(menu, name, 480, kMenuY);
            UiSprite button = kit.Button(root, "Button", null, 480, kMenuY, 300, 56, 12);
            button.gameObject.AddComponent<TopicButton>();
            Caption(kit, root, "Caption", key, 480, kMenuY, 13);
            root.SetActive(false);
            return root;
        }
    }
}
