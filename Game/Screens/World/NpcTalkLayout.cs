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
        // Below the screen's own panel (depth 0): the shade is drawn under the dialog and the menu.
        const int kBackdropPanelDepth = -1;
        const float kShadeAlpha = 0.35f;
        // The text's tap field, a lighter band of the box below its close button.
        const float kTextAreaAlpha = 0.08f;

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

        // The full-screen tap catcher, which shades the world while the talk is up. Its panel of
        // its own keeps it a layer under the talk's controls, and the shade is its child, so that
        // its collider (no widget of its own) stays the lowest hit.
        static GameObject Backdrop(KitBuilder kit, GameObject parent)
        {
            GameObject backdrop = kit.Place(parent, "Backdrop", 480, 320);
            backdrop.AddComponent<BoxCollider>();
            backdrop.AddComponent<UiPanel>().depth = kBackdropPanelDepth;
            UiSprite shade = kit.Sprite(backdrop, "Shade", "white", 480, 320, GameLiterals.Ui.CanvasWidth, GameLiterals.Ui.CanvasHeight, 0);
            shade.color = new Color(0f, 0f, 0f, kShadeAlpha);
            // As large as the screen in pixels: the canvas alone leaves a wider screen's sides bare.
            shade.gameObject.AddComponent<ScreenSizeScaler>();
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
            // A faint field under the text takes its taps and drags; it ends above the close
            // button, which its taps would otherwise share.
            UiSprite area = kit.Sprite(dialog, "TextArea", "white", 480, 540, 860, 150, 11);
            area.color = new Color(1f, 1f, 1f, kTextAreaAlpha);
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
            // Outside the menu, which the kit activates with all its children.
            GameObject templates = kit.Place(screen, "TopicTemplates", 480, 320);
            topics.smallTalkTopicPrefab = Template(kit, templates, "TopicSmallTalk", "npc.topic.smalltalk");
            topics.questTopicPrefab = Template(kit, templates, "TopicQuest", "npc.topic.quest");
            topics.mainScreenTopicPrefab = Template(kit, templates, "TopicMain", "npc.topic.main");
            topics.levelActionTopicPrefab = Template(kit, templates, "TopicLevel", "npc.topic.level");
            templates.SetActive(false);
            topics.buttonRoot = buttons;
            topics.background = background.gameObject;
            topics.frame = frame;
            topics.backdrop = backdrop;
            return menu;
        }

        // A topic button: its first child carries the button, the topic and the caption.
        static GameObject Template(KitBuilder kit, GameObject holder, string name, string key)
        {
            GameObject root = kit.Place(holder, name, 480, kMenuY);
            UiSprite button = kit.Button(root, "Button", null, 480, kMenuY, 300, 56, 12);
            button.gameObject.AddComponent<TopicButton>();
            Caption(kit, root, "Caption", key, 480, kMenuY, 13);
            root.SetActive(false);
            return root;
        }
    }
}
