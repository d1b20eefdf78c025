using System.Collections.Generic;
using System.Globalization;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // Writes "Controls: <object> <message> <value>" for each control notification its object gets,
    // and keeps the lines for the scenarios.
    public class ControlsLog : MonoBehaviour
    {
        public static readonly List<string> Lines = new List<string>();

        void Write(string message, string value)
        {
            string line = ("Controls: " + name + " " + message + " " + value).TrimEnd();
            Lines.Add(line);
            TarneLogWriter.WriteStringToTarneLog(line + "\n");
        }

        void OnActivate(bool state) { Write("OnActivate", state.ToString()); }
        void OnSliderChange(float value) { Write("OnSliderChange", value.ToString("0.###", CultureInfo.InvariantCulture)); }
        void OnSubmit(string text) { Write("OnSubmit", text ?? ""); }
    }

    // The drag-spin cube: the kit's shader writes no depth, so only the faces turned towards the
    // camera are drawn (a cube's front faces never overlap).
    public class SpinCube : MonoBehaviour
    {
        public static readonly Vector3[] Normals =
            { Vector3.right, Vector3.left, Vector3.up, Vector3.down, Vector3.forward, Vector3.back };

        Mesh mMesh;
        Quaternion mShown = new Quaternion(0, 0, 0, 0);
        readonly List<int> mTriangles = new List<int>();

        public void Show(Mesh mesh)
        {
            mMesh = mesh;
        }

        void LateUpdate()
        {
            Camera cam = Camera.main;
            if (mMesh == null || cam == null || transform.rotation == mShown)
                return;
            mShown = transform.rotation;
            mTriangles.Clear();
            for (int f = 0; f < Normals.Length; ++f)
            {
                Vector3 normal = transform.rotation * Normals[f];
                Vector3 centre = transform.TransformPoint(Normals[f] * 0.5f);
                if (Vector3.Dot(normal, cam.transform.position - centre) <= 0f)
                    continue;
                int[] quad = { 0, 1, 2, 0, 2, 3 };
                foreach (int k in quad)
                    mTriangles.Add(f * 4 + k);
            }
            mMesh.triangles = mTriangles.ToArray();
        }
    }

    // The test level ControlsGallery: the kit's controls at known canvas places (960 x 640, y
    // down) for the controls scenario and its screenshot.
    public class ControlsGallery : MonoBehaviour
    {
        public static readonly Color MoveColour = new Color32(240, 150, 40, 255);
        // The moving box's path, canvas points.
        public static readonly Vector2 MoveFrom = new Vector2(300, 590);
        public static readonly Vector2 MoveTo = new Vector2(500, 590);
        // The list's clip rectangle: centre and size, canvas points.
        public static readonly Rect ListArea = new Rect(700, 300, 200, 200);
        public const int ListRows = 12;

        public static ControlsGallery Current;

        public KitBuilder kit;
        public UiCheckbox check, radioA, radioB;
        public UiSlider slider, steppedSlider;
        public UiInput nameInput;
        public UiTextList textList;
        public UiScrollBar listBar;
        public UiGrid grid;
        public UiDraggablePanel list;
        public UiDragSpin spin;
        public Transform cube;
        public UiSprite moveBox;
        // Six prize slots, spun by a swipe over it.
        public RewardWheel wheel;
        public static readonly Vector2 WheelAt = new Vector2(860, 570);
        public readonly List<UiTween> tweens = new List<UiTween>();

        void Start()
        {
            Current = this;
            ControlsLog.Lines.Clear();
            kit = new KitBuilder("Controls");
            GameObject g = kit.screen;
            // No ground sprite: the main camera's clear colour shows, and the cube it draws.

            check = Checkbox(g, "Check", 100, 80, false, null);
            // At the canvas centre, so that the radios' canvas points place them under it.
            GameObject radios = kit.Place(g, "Radios", 480, 320);
            radioA = Checkbox(radios, "RadioA", 100, 160, true, radios.transform);
            radioB = Checkbox(radios, "RadioB", 180, 160, false, radios.transform);

            slider = Slider(g, "Slider", 80, 0, 0.25f);
            steppedSlider = Slider(g, "Steps", 160, 5, 0.5f);

            // Controls are unscaled objects holding their sprites: a widget's scale is its size.
            GameObject field = kit.Place(g, "Name", 430, 240);
            kit.Sprite(field, "NameFrame", "frame", 430, 240, 300, 48, 3);
            UiLabel nameLabel = kit.Label(field, "NameLabel", kit.font, "Name", 430, 240, 4);
            WidgetTools.AddWidgetCollider(field);
            field.AddComponent<ControlsLog>();
            nameInput = field.AddComponent<UiInput>();
            nameInput.label = nameLabel;
            nameInput.defaultText = "Name";
            nameInput.maxChars = 12;

            BuildTextList(g);
            BuildGrid(g);
            BuildList(g);
            BuildSpin(g);
            BuildTweens(g);
            BuildWheel(g);
        }

        void BuildWheel(GameObject g)
        {
            GameObject go = kit.Place(g, "Wheel", WheelAt.x, WheelAt.y);
            go.AddComponent(typeof(BoxCollider));
            GameObject slots = kit.Place(go, "Slots", WheelAt.x, WheelAt.y);
            string[] colours = GameLiterals.Sprites.PlayerSlotIcons;
            for (int i = 0; i < 6; ++i)
                kit.Sprite(slots, "Slot" + i, colours[i % colours.Length], WheelAt.x, WheelAt.y, 20, 20, 5, UiSprite.Type.Simple);
            wheel = go.AddComponent<RewardWheel>();
            wheel.hub = go.transform;
            wheel.slotContainer = slots;
            wheel.radius = 40f;
        }

        UiCheckbox Checkbox(GameObject parent, string name, float x, float y, bool starts, Transform root)
        {
            GameObject box = kit.Place(parent, name, x, y);
            kit.Sprite(box, name + "Box", "checkbox_box", x, y, 48, 48, 3);
            UiSprite mark = kit.Sprite(box, name + "Mark", "checkbox_check", x, y, 40, 40, 4, UiSprite.Type.Simple);
            WidgetTools.AddWidgetCollider(box);
            box.AddComponent<ControlsLog>();
            UiCheckbox checkbox = box.AddComponent<UiCheckbox>();
            checkbox.checkSprite = mark;
            checkbox.startsChecked = starts;
            checkbox.radioButtonRoot = root;
            return checkbox;
        }

        // A 300-pixel bar from canvas x 280 to 580 with its thumb.
        UiSlider Slider(GameObject parent, string name, float y, int steps, float value)
        {
            GameObject go = kit.Place(parent, name, 430, y);
            UiSprite back = kit.Sprite(go, name + "Back", "bar_back", 430, y, 300, 24, 3);
            UiSprite fill = kit.Sprite(go, name + "Fill", "bar_fill", 430, y, 300, 24, 4, UiSprite.Type.Filled);
            fill.fillDirection = UiSprite.FillDirection.Horizontal;
            UiSprite thumb = kit.Sprite(go, name + "Thumb", "thumb", 280, y, 40, 40, 6, UiSprite.Type.Simple);
            WidgetTools.AddWidgetCollider(thumb.gameObject);
            WidgetTools.AddSliderCollider(go, back.cachedTransform, thumb.cachedTransform, true);
            go.AddComponent<ControlsLog>();
            UiSlider s = go.AddComponent<UiSlider>();
            s.foreground = fill.cachedTransform;
            s.thumb = thumb.cachedTransform;
            s.numberOfSteps = steps;
            s.sliderValue = value;
            return s;
        }

        void BuildTextList(GameObject g)
        {
            UiLabel lines = kit.Label(g, "Lines", kit.font, "", 60, 300, 4);
            lines.pivot = UiWidget.Pivot.TopLeft;
            lines.cachedTransform.localPosition = kit.Place(g, "LinesTop", 60, 300).transform.localPosition;
            lines.lineWidth = 280;
            textList = lines.gameObject.AddComponent<UiTextList>();
            textList.textLabel = lines;
            textList.maxHeight = 100;
            string[] entries =
            {
                "The road north is open.", "A storm gathers over the hills, and the river rises.", "Quest taken: the lost bell.",
                "You found 12 coins.", "The smith asks for iron.", "Night falls.",
            };
            foreach (string entry in entries)
                textList.Add(entry);

            GameObject barGo = kit.Place(g, "LinesBar", 370, 350);
            UiScrollBar bar = barGo.AddComponent<UiScrollBar>();
            bar.background = kit.Sprite(barGo, "LinesBarBack", "bar_back", 370, 350, 16, 100, 3);
            bar.foreground = kit.Sprite(barGo, "LinesBarFore", "bar_fill", 370, 350, 16, 100, 4);
            WidgetTools.AddWidgetCollider(bar.background.gameObject);
            WidgetTools.AddWidgetCollider(bar.foreground.gameObject);
            bar.direction = UiScrollBar.Direction.Vertical;
            int hidden = System.Math.Max(0, textList.lineCount - textList.visibleLines);
            bar.barSize = textList.lineCount > 0 ? Mathf.Min(1f, (float)textList.visibleLines / textList.lineCount) : 1f;
            bar.onChange = b => textList.scrollValue = Mathf.Round(b.value * hidden);
            listBar = bar;
        }

        void BuildGrid(GameObject g)
        {
            GameObject go = kit.Place(g, "Grid", 660, 60);
            for (int i = 0; i < 6; ++i)
            {
                UiSprite cell = kit.Sprite(go, "Cell" + i, "white", 660, 60, 40, 40, 3);
                cell.color = new Color(0.3f + 0.1f * i, 0.5f, 0.8f - 0.1f * i, 1f);
            }
            grid = go.AddComponent<UiGrid>();
            grid.cellWidth = 50;
            grid.cellHeight = 50;
            grid.maxPerLine = 3;
        }

        // Twelve rows of 40 in a panel clipped to ListArea, dragged up and down.
        void BuildList(GameObject g)
        {
            Rect area = ListArea;
            GameObject clip = kit.ClippedPanel(g, "List", area).gameObject;
            for (int i = 0; i < ListRows; ++i)
            {
                UiSprite row = kit.Sprite(clip, "Row" + i, "button_normal", area.x + area.width / 2, area.y + 20 + 40 * i, 180, 40, 2);
                WidgetTools.AddWidgetCollider(row.gameObject);
                row.gameObject.AddComponent<UiDragPanelContents>();
                kit.Label(clip, "Row" + i + "Caption", kit.font, "Row " + (i + 1), area.x + area.width / 2, area.y + 20 + 40 * i, 3);
            }
            list = clip.AddComponent<UiDraggablePanel>();
            list.scale = new Vector3(0, 1, 0);
        }

        // A pad that turns a cube the main camera shows.
        void BuildSpin(GameObject g)
        {
            UiSprite pad = kit.Sprite(g, "SpinPad", "frame", 130, 560, 180, 100, 3);
            WidgetTools.AddWidgetCollider(pad.gameObject);
            var box = new GameObject("SpinCube");
            Mesh mesh = CubeMesh();
            box.AddComponent<MeshFilter>().mesh = mesh;
            box.AddComponent<SpinCube>().Show(mesh);
            var material = new Material(Shader.Find("UiColored"));
            material.mainTexture = kit.atlas.material.mainTexture;
            ((Renderer)box.AddComponent("MeshRenderer")).material = material;
            box.transform.position = new Vector3(-7.4f, -5.2f, 2f);
            box.transform.rotation = Quaternion.Euler(-20f, 30f, 0f);
            box.transform.localScale = new Vector3(1.6f, 1.6f, 1.6f);
            cube = box.transform;
            spin = pad.gameObject.AddComponent<UiDragSpin>();
            spin.target = cube;
        }

        // A unit cube, a colour a face, its texture coordinates on the atlas's white sprite.
        Mesh CubeMesh()
        {
            var vertices = new Vector3[24];
            var colours = new Color[24];
            var uvs = new Vector2[24];
            var triangles = new int[36];
            Vector3[] normals = SpinCube.Normals;
            Color[] faces = { new Color(0.9f, 0.3f, 0.3f), new Color(0.6f, 0.2f, 0.2f), new Color(0.3f, 0.9f, 0.4f),
                              new Color(0.2f, 0.5f, 0.2f), new Color(0.3f, 0.4f, 0.9f), new Color(0.9f, 0.8f, 0.3f) };
            UiAtlas.Sprite white = kit.atlas.GetSprite("white");
            Texture page = kit.atlas.material.mainTexture;
            var uv = white != null && page != null
                ? new Vector2((white.outer.x + white.outer.width / 2) / page.width, 1f - (white.outer.y + white.outer.height / 2) / page.height)
                : Vector2.zero;
            for (int f = 0; f < 6; ++f)
            {
                Vector3 n = normals[f];
                Vector3 u = f < 2 ? Vector3.up : Vector3.right;
                Vector3 v = Vector3.Cross(n, u);
                Vector3[] corners = { n - u - v, n + u - v, n + u + v, n - u + v };
                for (int k = 0; k < 4; ++k)
                {
                    vertices[f * 4 + k] = corners[k] * 0.5f;
                    colours[f * 4 + k] = faces[f];
                    uvs[f * 4 + k] = uv;
                }
                int[] quad = { 0, 1, 2, 0, 2, 3 };
                for (int k = 0; k < 6; ++k)
                    triangles[f * 6 + k] = f * 4 + quad[k];
            }
            var mesh = new Mesh();
            mesh.vertices = vertices;
            mesh.colors = colours;
            mesh.uv = uvs;
            mesh.triangles = triangles;
            return mesh;
        }

        void BuildTweens(GameObject g)
        {
            moveBox = kit.Sprite(g, "TweenMove", "white", MoveFrom.x, MoveFrom.y, 40, 40, 5, UiSprite.Type.Simple);
            moveBox.color = MoveColour;
            tweens.Add(UiTweenPosition.Begin(moveBox.gameObject, 1f, kit.Place(g, "TweenMoveEnd", MoveTo.x, MoveTo.y).transform.localPosition));
            UiSprite grow = kit.Sprite(g, "TweenGrow", "white", 580, 590, 20, 20, 5, UiSprite.Type.Simple);
            tweens.Add(UiTweenScale.Begin(grow.gameObject, 1f, new Vector3(40, 40, 1)));
            UiSprite fade = kit.Sprite(g, "TweenFade", "white", 630, 590, 40, 40, 5, UiSprite.Type.Simple);
            tweens.Add(UiTweenAlpha.Begin(fade.gameObject, 1f, 0.3f));
            UiSprite tint = kit.Sprite(g, "TweenTint", "white", 680, 590, 40, 40, 5, UiSprite.Type.Simple);
            UiTween t = UiTweenColor.Begin(tint.gameObject, 1f, new Color(0.2f, 0.8f, 0.3f, 1f));
            t.method = UiTween.Method.EaseInOut;
            tweens.Add(t);
        }
    }
}
