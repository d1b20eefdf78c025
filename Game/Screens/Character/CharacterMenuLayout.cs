using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The character menu of state 18, drawn by the widget kit on the game's UI root: the selection
    // panel (a snapping row of ten slot buttons with their delete buttons, step arrows, the
    // selected character's details, play, appearance and back) and the creation panel (two
    // variant tabs, two turntables of the four classes on their pose movers, the class texts, the
    // name field and create and back). Shown and hidden with the launch panel that carries it.
    public class CharacterMenuLayout : KitPanel
    {
        public const float SlotWidth = 168f, SlotHeight = 110f;
        public const float SlotPush = 504f;
        // The slot bar's height and its gap below the row, in canvas points.
        public const float SlotBarHeight = 14f, SlotBarGap = 14f;
        public static readonly Rect SlotArea = new Rect(60f, 110f, 840f, 130f);
        // The creation panel's turntables take touches in this box (canvas points).
        public static readonly Rect TurntableArea = new Rect(300f, 130f, 360f, 300f);
        public const float FadeSeconds = 0.2f;
        public const string PressedTab = "tab_active";
        public const string IdleTab = "tab_idle";

        public CharacterMenu menu;
        public CharacterSelectScreen selection;
        public CharacterCreateScreen creation;

        protected override BuildTime BuildsAt { get { return BuildTime.Start; } }
        protected override bool NeedsMessageBox { get { return true; } }

        protected override void Build(KitBuilder kit, GameObject host)
        {
            GameObject selectionGo = kit.Place(null, "Selection", 480, 320);
            GameObject creationGo = kit.Place(null, "Creation", 480, 320);
            var build = new SelectionParts();
            BuildSelection(kit, selectionGo, build);
            CreationParts made = BuildCreation(kit, creationGo);
            selectionGo.SetActive(false);
            creationGo.SetActive(false);

            selection = selectionGo.AddComponent<CharacterSelectScreen>();
            build.Assign(selection);
            selection.Tweens = AddFades(selectionGo, build.controls);
            creation = creationGo.AddComponent<CharacterCreateScreen>();
            made.Assign(creation);
            creation.Tweens = AddFades(creationGo, made.controls);
            PreviewStage shown = PreviewStage.Attach(selectionGo, null);
            selection.PreviewCamera = shown != null ? shown.PreviewCamera : null;
            PreviewStage.Attach(creationGo, creationGo.transform.Find("Back"));
            menu = kit.screen.AddComponent<CharacterMenu>();
            menu.SelectionPanel = selectionGo;
            menu.CreationPanel = creationGo;
            selectionGo.SetActive(true);
        }

        // Group 0 slides the panel in from below, group 1 the controls from the side.
        static TweenPlayer AddFades(GameObject panel, GameObject controls)
        {
            SlideIn(panel, new Vector3(0f, -GameLiterals.Ui.CanvasHeight, 0f), FadeSeconds).tweenGroup = 0;
            SlideIn(controls, new Vector3(-GameLiterals.Ui.CanvasWidth, 0f, 0f), FadeSeconds).tweenGroup = 1;
            TweenPlayer player = panel.AddComponent<TweenPlayer>();
            player.tweenTarget = panel;
            player.includeChildren = true;
            player.ifDisabledOnPlay = 1;
            return player;
        }

        sealed class SelectionParts
        {
            public GameObject[] slots = new GameObject[CharacterSlotList.Capacity];
            public GameObject[] deletes = new GameObject[CharacterSlotList.Capacity];
            public GameObject play, back, forward, stepBack, appearance, controls;
            public CharacterInfoPanel info;
            public DragPanel row;
            public UiLabel balance;

            public void Assign(CharacterSelectScreen s)
            {
                s.SlotButtons = slots;
                s.DeleteButtons = deletes;
                s.PlayButton = play;
                s.BackButton = back;
                s.StepForwardButton = forward;
                s.StepBackButton = stepBack;
                s.AppearanceButton = appearance;
                s.InfoPanel = info;
                s.SlotRow = row;
                s.BalanceLabel = balance;
                s.PreviewAnchor = info != null ? info.transform : null;
            }
        }

        static void BuildSelection(KitBuilder kit, GameObject g, SelectionParts parts)
        {
            kit.Sprite(g, "Back", "panel", 480, 320, 940, 620, 0);
            kit.Label(g, "Title", kit.boldFont, "Characters", 480, 50, 2);
            kit.Label(g, "BalanceCaption", kit.font, "Mithril", 780, 50, 2);
            parts.balance = kit.Label(g, "Balance", kit.font, "0", 870, 50, 2);
            BuildSlotRow(kit, g, parts);
            // The row's own step index counts the later slots up: "back" shows them.
            parts.forward = StepButton(kit, g, "StepForward", "arrow_left", 30);
            parts.stepBack = StepButton(kit, g, "StepBack", "arrow_right", 930);

            GameObject infoGo = kit.Place(g, "Info", 480, 320);
            CharacterInfoPanel info = infoGo.AddComponent<CharacterInfoPanel>();
            GameObject filled = kit.Place(infoGo, "Filled", 480, 320);
            info.NameLabel = kit.Label(filled, "Name", kit.boldFont, "", 480, 320, 2);
            info.BalanceLabel = kit.Label(filled, "Gold", kit.font, "", 480, 380, 2);
            info.QuestLabel = kit.Label(filled, "Quest", kit.font, "", 480, 420, 2);
            GameObject empty = kit.Place(infoGo, "Empty", 480, 320);
            kit.Label(empty, "Hint", kit.font, "An empty slot: tap it to create a character", 480, 360, 2);
            info.FilledGroup = filled;
            info.EmptyGroup = empty;
            // Left of the centred texts, standing above the controls.
            info.ModelParent = PreviewStage.Holder(kit.Place(infoGo, "Model", 200, 520), 0f);
            parts.info = info;

            GameObject controls = kit.Place(g, "Controls", 480, 320);
            parts.controls = controls;
            parts.appearance = kit.Button(controls, "Appearance", "Look", 200, 560, 200, 64, 3).gameObject;
            parts.play = kit.Button(controls, "Play", "Play", 480, 560, 240, 72, 3).gameObject;
            parts.back = kit.Button(controls, "BackButton", "Back", 760, 560, 200, 64, 3).gameObject;
        }

        // The button and its arrow in one object, hidden together.
        static GameObject StepButton(KitBuilder kit, GameObject g, string name, string arrow, float x)
        {
            GameObject go = kit.Place(g, name, x, 175);
            kit.Sprite(go, name + "Face", "button_normal", x, 175, 44, 64, 3);
            kit.Sprite(go, name + "Arrow", arrow, x, 175, 24, 24, 4, UiSprite.Type.Simple);
            WidgetTools.AddWidgetCollider(go);
            return go;
        }

        // Ten cells of SlotWidth, five in view: the row's step index runs 0-5.
        static void BuildSlotRow(KitBuilder kit, GameObject g, SelectionParts parts)
        {
            Rect area = SlotArea;
            UiPanel panel = kit.ClippedPanel(g, "SlotRow", area);
            GameObject clip = panel.gameObject;
            // Cell 0 at the clip's left end: the row starts at rest on step 0.
            GameObject gridGo = WidgetTools.AddChild(clip, "Slots");
            gridGo.transform.localPosition = new Vector3((SlotWidth - area.width) / 2f, 0f, 0f);
            for (int i = 0; i < CharacterSlotList.Capacity; ++i)
            {
                GameObject cell = WidgetTools.AddChild(gridGo, "Slot" + i);
                UiSprite face = Child<UiSprite>(cell, "Face", Vector3.zero, new Vector3(SlotWidth - 12, SlotHeight - 10, 1));
                face.atlas = kit.atlas;
                face.spriteName = "button_normal";
                face.depth = 2;
                GameObject filled = WidgetTools.AddChild(cell, "Filled");
                UiLabel level = Text(kit, filled, "Level", "", new Vector3(0, 8, 0));
                GameObject delete = WidgetTools.AddChild(filled, "Delete");
                delete.transform.localPosition = new Vector3(SlotWidth / 2 - 30, SlotHeight / 2 - 26, -1f);
                UiSprite cross = Child<UiSprite>(delete, "Cross", Vector3.zero, new Vector3(24, 24, 1));
                cross.atlas = kit.atlas;
                cross.spriteName = "close";
                cross.depth = 4;
                WidgetTools.AddWidgetCollider(delete);
                GameObject empty = WidgetTools.AddChild(cell, "Empty");
                Text(kit, empty, "New", "New", Vector3.zero);
                WidgetTools.AddWidgetCollider(cell);
                cell.AddComponent<DragPanelContents>();
                UiImageButton look = cell.AddComponent<UiImageButton>();
                look.target = face;
                look.normalSprite = "button_normal";
                look.hoverSprite = "button_hover";
                look.pressedSprite = "button_pressed";
                CharacterSlotButton button = cell.AddComponent<CharacterSlotButton>();
                button.SlotIndex = i;
                button.LevelLabel = level;
                button.EmptyLook = empty;
                button.FilledLook = filled;
                parts.slots[i] = cell;
                parts.deletes[i] = delete;
            }
            LoopingGrid grid = gridGo.AddComponent<LoopingGrid>();
            grid.cellWidth = SlotWidth;
            grid.cellHeight = area.height;
            grid.loop = false;
            grid.clipPanel = panel;
            DragPanel row = clip.AddComponent<DragPanel>();
            row.dragEffect = DragPanel.DragEffect.Snap;
            row.restrictWithinPanel = false;
            row.scale = new Vector3(1, 0, 0);
            row.grid = grid;
            grid.dragPanel = row;
            // The step buttons push in world units, which the root's scale sets: about a slot in
            // the push's 15 frames.
            row.scrollWheelFactor = SlotPush * clip.transform.lossyScale.x;
            row.horizontalScrollBar = SlotBar(kit, g);
            row.showScrollBars = DragPanel.ShowCondition.Always;
            parts.row = row;
        }

        // Under the row, where the five slots in view lie among the ten. The track alone takes the
        // finger, which the thumb's middle follows; the row settles on the nearest cell.
        static UiScrollBar SlotBar(KitBuilder kit, GameObject g)
        {
            Rect area = SlotArea;
            float x = area.x + area.width / 2f, y = area.yMax + SlotBarGap;
            GameObject go = kit.Place(g, "SlotBar", x, y);
            UiScrollBar bar = go.AddComponent<UiScrollBar>();
            bar.background = kit.Sprite(go, "Track", "white", x, y, area.width, SlotBarHeight, 3);
            bar.background.color = new Color(0.2f, 0.24f, 0.32f, 1f);
            bar.foreground = kit.Sprite(go, "Thumb", "white", x, y, area.width, SlotBarHeight, 4);
            bar.foreground.color = new Color(0.55f, 0.65f, 0.8f, 1f);
            WidgetTools.AddWidgetCollider(bar.background.gameObject);
            bar.direction = UiScrollBar.Direction.Horizontal;
            return bar;
        }

        static T Child<T>(GameObject parent, string name, Vector3 at, Vector3 size) where T : Component
        {
            GameObject go = WidgetTools.AddChild(parent, name);
            go.transform.localPosition = at;
            go.transform.localScale = size;
            return go.AddComponent<T>();
        }

        static UiLabel Text(KitBuilder kit, GameObject parent, string name, string text, Vector3 at)
        {
            GameObject go = WidgetTools.AddChild(parent, name);
            go.transform.localPosition = at;
            UiLabel label = go.AddComponent<UiLabel>();
            label.font = kit.font;
            label.text = text;
            label.depth = 3;
            label.MakePixelPerfect();
            return label;
        }

        sealed class CreationParts
        {
            public UiImageButton firstTab, secondTab;
            public GameObject create, back, controls;
            public ItemCarousel firstCarousel, secondCarousel;
            public TwoPoseMover firstMover, secondMover;
            public UiLabel className, classText, name;
            public UiInput input;

            public void Assign(CharacterCreateScreen s)
            {
                s.FirstVariantButton = firstTab;
                s.SecondVariantButton = secondTab;
                s.CreateButton = create;
                s.BackButton = back;
                s.FirstCarousel = firstCarousel;
                s.SecondCarousel = secondCarousel;
                s.FirstMover = firstMover;
                s.SecondMover = secondMover;
                s.ClassNameLabel = className;
                s.ClassDescriptionLabel = classText;
                s.NameLabel = name;
                s.NameInput = input;
            }
        }

        static CreationParts BuildCreation(KitBuilder kit, GameObject g)
        {
            var parts = new CreationParts();
            kit.Sprite(g, "Back", "panel", 480, 320, 940, 620, 0);
            kit.Label(g, "Title", kit.boldFont, "New character", 480, 50, 2);
            parts.firstTab = Tab(kit, g, "FirstVariant", "Style 1", 130);
            parts.secondTab = Tab(kit, g, "SecondVariant", "Style 2", 290);
            parts.firstCarousel = Turntable(kit, g, "First", out parts.firstMover);
            parts.secondCarousel = Turntable(kit, g, "Second", out parts.secondMover);
            parts.className = kit.Label(g, "ClassName", kit.boldFont, "", 480, 450, 2);
            parts.classText = kit.Label(g, "ClassText", kit.font, "", 480, 490, 2);

            GameObject controls = kit.Place(g, "Controls", 480, 320);
            parts.controls = controls;
            GameObject field = kit.Place(controls, "Name", 400, 565);
            kit.Sprite(field, "NameFrame", "frame", 400, 565, 300, 52, 3);
            parts.name = kit.Label(field, "NameLabel", kit.font, "", 400, 565, 4);
            WidgetTools.AddWidgetCollider(field);
            parts.input = field.AddComponent<UiInput>();
            parts.input.label = parts.name;
            parts.input.defaultText = "Name";
            parts.input.maxChars = 12;
            // A name is a file and chat name too: the characters neither may hold go as they are typed.
            field.AddComponent<InputCharacterFilter>().input = parts.input;
            parts.create = kit.Button(controls, "Create", "Create", 680, 565, 200, 64, 3).gameObject;
            parts.back = kit.Button(controls, "BackButton", "Back", 860, 50, 160, 56, 3).gameObject;
            return parts;
        }

        static UiImageButton Tab(KitBuilder kit, GameObject g, string name, string caption, float x)
        {
            UiSprite face = kit.Sprite(g, name, IdleTab, x, 110, 140, 52, 3);
            WidgetTools.AddWidgetCollider(face.gameObject);
            kit.Label(g, name + "Caption", kit.font, caption, x, 110, 4);
            UiImageButton tab = face.gameObject.AddComponent<UiImageButton>();
            tab.target = face;
            tab.normalSprite = IdleTab;
            tab.hoverSprite = IdleTab;
            tab.pressedSprite = PressedTab;
            return tab;
        }

        // A stand that the pose mover swings aside, holding a turntable that a sideways drag turns.
        // The turntable's collider is as deep as it is wide, so it keeps its width as it turns.
        static ItemCarousel Turntable(KitBuilder kit, GameObject g, string name, out TwoPoseMover mover)
        {
            Rect area = TurntableArea;
            GameObject stand = kit.Place(g, name + "Stand", area.x + area.width / 2, area.y + area.height / 2);
            UiPanel standPanel = stand.AddComponent<UiPanel>();
            standPanel.depth = 2;
            GameObject table = WidgetTools.AddChild(stand, name + "Carousel");
            var box = (BoxCollider)table.AddComponent(typeof(BoxCollider));
            box.size = new Vector3(area.width, area.height, area.width);
            ItemCarousel carousel = table.AddComponent<ItemCarousel>();
            carousel.radius = area.width / 3f;
            PreviewStage.Enlarge(carousel, area.height / 2f - 30f);
            UiDragSpin spin = table.AddComponent<UiDragSpin>();
            spin.target = table.transform;
            mover = stand.AddComponent<TwoPoseMover>();
            mover.target = standPanel;
            mover.firstPosition = stand.transform.localPosition;
            mover.secondPosition = stand.transform.localPosition + new Vector3(-240f, 0f, 0f);
            mover.speed = 6f;
            return carousel;
        }
    }
}
