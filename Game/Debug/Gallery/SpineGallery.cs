using System.Collections.Generic;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The gallery's closable panel: opened by a button over the HUD stand-in, closed by the
    // close-all button; its own object goes when it closes.
    public class GalleryPanel : InteractiveElement
    {
        public static GalleryPanel Current;
        public UiTweenScale openTween;

        protected override void Open()
        {
            Current = this;
            base.Open();
            SpineGallery.Log("panel opened");
        }

        public override void RequestClose()
        {
            base.RequestClose();
            SpineGallery.Log("panel close requested");
            Destroy(gameObject);
        }

        protected override void CloseIfPending()
        {
            base.CloseIfPending();
            if (Current == this)
                Current = null;
            SpineGallery.Log("panel closed");
        }
    }

    // The test level SpineGallery: a HUD stand-in showing mode 1, a button opening a GalleryPanel,
    // a snapping DragPanel over a looping grid of five cards with next and previous buttons, a
    // TableLayout of numbered rows, a checkbox and the buttons that open message boxes. Canvas
    // points, 960 x 640, y down. It writes "Spine: <what>" lines.
    public class SpineGallery : TouchHandlerBase, IMessageBoxHandler
    {
        public static readonly Vector2 BoxButtonAt = new Vector2(120, 590);
        public static readonly Vector2 PanelButtonAt = new Vector2(300, 590);
        public static readonly Vector2 PreviousAt = new Vector2(560, 590);
        public static readonly Vector2 NextAt = new Vector2(700, 590);
        public static readonly Vector2 CheckAt = new Vector2(480, 330);
        public static readonly Rect StripArea = new Rect(580, 60, 200, 120);
        public const float CardWidth = 200f;
        public const int CardCount = 5;
        public const float StripPush = 600f;
        public const string Welcome = "Welcome to Tarne";
        public static readonly Color ButtonFill = new Color32(0x3b, 0x6f, 0xb6, 255);

        public static SpineGallery Current;
        public static readonly List<string> Lines = new List<string>();
        public static readonly List<string> Answers = new List<string>();

        public KitBuilder kit;
        public GameHudRoot hud;
        public MessageBox box;
        public UiCheckbox check;
        public DragPanel strip;
        public LoopingGrid grid;
        public TableLayout table;
        public GameObject boxButton, panelButton, nextButton, previousButton;
        // Moves of the grid's items, counted per frame.
        public int wrapsThisFrame, mostWrapsInAFrame;
        readonly Dictionary<Transform, float> mLastX = new Dictionary<Transform, float>();

        public static void Log(string what)
        {
            string line = "Spine: " + what;
            Lines.Add(line);
            TarneLogWriter.WriteStringToTarneLog(line + "\n");
        }

        void Start()
        {
            Current = this;
            Lines.Clear();
            Answers.Clear();
            kit = new KitBuilder("Spine");
            GameObject g = kit.screen;
            // The game's box on its persistent UI root; a box of the gallery's own root only when
            // the level is played without the boot's managers.
            box = MessageBox.Instance != null ? MessageBox.Instance : MessageBoxBuilder.Build(kit);

            GameObject hudGo = kit.Place(g, "HudStandIn", 480, 30);
            UiSprite hudBar = kit.Sprite(hudGo, "HudBar", "bar_back", 480, 30, 900, 40, 2);
            hudBar.color = new Color(0.3f, 0.6f, 0.3f, 1f);
            hud = hudGo.AddComponent<GameHudRoot>();
            // A stand-in without sections or controller: disabled before its start, which would
            // reset the mode to none.
            hud.enabled = false;
            hud.ModeKind = 1;
            GameHudRoot.Instance = hud;

            boxButton = kit.Button(g, "BoxButton", "Box", BoxButtonAt.x, BoxButtonAt.y, 160, 56, 3).gameObject;
            panelButton = kit.Button(g, "PanelButton", "Panel", PanelButtonAt.x, PanelButtonAt.y, 160, 56, 3).gameObject;
            previousButton = kit.Button(g, "Previous", "<", PreviousAt.x, PreviousAt.y, 100, 56, 3).gameObject;
            nextButton = kit.Button(g, "Next", ">", NextAt.x, NextAt.y, 100, 56, 3).gameObject;
            foreach (GameObject button in new[] { boxButton, panelButton, previousButton, nextButton })
                AddListeners(button);

            GameObject checkGo = kit.Place(g, "Behind", CheckAt.x, CheckAt.y);
            kit.Sprite(checkGo, "BehindBox", "checkbox_box", CheckAt.x, CheckAt.y, 48, 48, 3);
            UiSprite mark = kit.Sprite(checkGo, "BehindMark", "checkbox_check", CheckAt.x, CheckAt.y, 40, 40, 4, UiSprite.Type.Simple);
            WidgetTools.AddWidgetCollider(checkGo);
            check = checkGo.AddComponent<UiCheckbox>();
            check.checkSprite = mark;

            BuildStrip(g);
            BuildTable(g);
        }

        // Five cards of CardWidth in a panel clipped to one card, snapping on them.
        void BuildStrip(GameObject g)
        {
            Rect area = StripArea;
            UiPanel panel = kit.ClippedPanel(g, "Strip", area);
            GameObject clip = panel.gameObject;
            GameObject gridGo = WidgetTools.AddChild(clip, "Cards");
            Color[] colours = { new Color(0.8f, 0.3f, 0.3f), new Color(0.3f, 0.7f, 0.3f), new Color(0.3f, 0.4f, 0.8f),
                                new Color(0.8f, 0.7f, 0.2f), new Color(0.6f, 0.3f, 0.7f) };
            for (int i = 0; i < CardCount; ++i)
            {
                GameObject card = WidgetTools.AddChild(gridGo, "Card" + i);
                UiSprite face = card.AddComponent<UiSprite>();
                face.atlas = kit.atlas;
                face.spriteName = "white";
                face.depth = 2;
                face.color = colours[i];
                card.transform.localScale = new Vector3(CardWidth - 10, area.height - 10, 1);
                WidgetTools.AddWidgetCollider(card);
                card.AddComponent<DragPanelContents>();
            }
            grid = gridGo.AddComponent<LoopingGrid>();
            grid.cellWidth = CardWidth;
            grid.cellHeight = area.height;
            grid.loop = true;
            grid.clipPanel = panel;
            strip = clip.AddComponent<DragPanel>();
            strip.dragEffect = DragPanel.DragEffect.Snap;
            strip.restrictWithinPanel = false;
            strip.scale = new Vector3(1, 0, 0);
            strip.momentumAmount = 35;
            strip.grid = grid;
            grid.dragPanel = strip;
        }

        // Rows named 2, 10 and 1, sorted by number.
        void BuildTable(GameObject g)
        {
            GameObject go = kit.Place(g, "Table", 80, 160);
            foreach (string number in new[] { "2", "10", "1" })
            {
                GameObject row = WidgetTools.AddChild(go, number);
                UiLabel label = row.AddComponent<UiLabel>();
                label.font = kit.font;
                label.text = "Row " + number;
                label.depth = 3;
                label.MakePixelPerfect();
            }
            table = go.AddComponent<TableLayout>();
            table.columns = 1;
            table.sorted = true;
            table.sortMode = TableSortMode.ByNumber;
            table.padding = new Vector2(0, 4);
        }

        void LateUpdate()
        {
            if (grid == null)
                return;
            wrapsThisFrame = 0;
            foreach (DragPanelContents item in grid.items)
            {
                if (item == null)
                    continue;
                Transform t = item.transform;
                float x = t.localPosition.x, last;
                if (mLastX.TryGetValue(t, out last) && System.Math.Abs(x - last) > CardWidth * 1.5f)
                    ++wrapsThisFrame;
                mLastX[t] = x;
            }
            if (wrapsThisFrame > mostWrapsInAFrame)
                mostWrapsInAFrame = wrapsThisFrame;
        }

        // Programmatic scrolling pushes in world units, which the root's scale sets: about one
        // card in its 15 frames.
        void ScaleScrolling()
        {
            strip.scrollWheelFactor = StripPush * strip.transform.lossyScale.x;
        }

        public void OpenPanel()
        {
            GameScreenManager.Instance.ArmReturn();
            GameObject go = kit.Place(kit.screen, "GalleryPanel", 480, 300);
            UiSprite back = kit.Sprite(go, "GalleryPanelBack", "panel", 480, 300, 400, 200, 10);
            back.cachedTransform.localScale = new Vector3(400, 200, 1);
            GalleryPanel panel = go.AddComponent<GalleryPanel>();
            go.transform.localScale = new Vector3(0.2f, 0.2f, 1f);
            panel.openTween = UiTweenScale.Begin(go, 0.5f, Vector3.one);
        }

        public override void OnButtonClick(GameObject button)
        {
            if (button == boxButton)
            {
                Log("box button");
                box.Show(this, Welcome, 2, MessageId.Message1);
            }
            else if (button == panelButton)
            {
                Log("panel button");
                OpenPanel();
            }
            else if (button == nextButton)
            {
                ScaleScrolling();
                Log("next " + strip.ScrollNext());
            }
            else if (button == previousButton)
            {
                ScaleScrolling();
                Log("previous " + strip.ScrollPrevious());
            }
        }

        public void OnMessageBoxButton(MessageBoxPanel panel, int value)
        {
            string answer = (int)panel.MessageId + ":" + value;
            Answers.Add(answer);
            Log("box " + answer);
            box.Hide();
        }
    }
}
