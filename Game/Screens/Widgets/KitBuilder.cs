using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // Builds widget screens in code on the kit's root: the root prefab, the game's atlas and fonts,
    // and sprites, labels and touchable buttons placed by canvas point (960 x 640, y down). The
    // widgets go under one screen object below the root, which gets their panel.
    public sealed class KitBuilder
    {
        public readonly GameObject root;
        public readonly GameObject screen;
        public readonly UiAtlas atlas;
        public readonly UiFont font;
        public readonly UiFont boldFont;

        public KitBuilder(string screenName) : this(null, screenName)
        {
        }

        // On an existing root (the game's persistent UI root), or on a root of its own when null.
        public KitBuilder(GameObject existingRoot, string screenName)
        {
            if (existingRoot != null)
            {
                root = existingRoot;
            }
            else
            {
                var prefab = Resources.Load(GameLiterals.ResourcePaths.UiRoot) as GameObject;
                root = (GameObject)Object.Instantiate(prefab);
                root.name = screenName + "Root";
            }
            screen = WidgetTools.AddChild(root, screenName);
            atlas = Load<UiAtlas>(GameLiterals.ResourcePaths.GameAtlas);
            font = Load<UiFont>(GameLiterals.ResourcePaths.GameFont);
            boldFont = Load<UiFont>(GameLiterals.ResourcePaths.GameFontBold);
        }

        static T Load<T>(string path) where T : Component
        {
            var prefab = Resources.Load(path) as GameObject;
            T found = prefab != null ? prefab.GetComponent<T>() : null;
            if (found == null)
                Debug.LogError("KitBuilder: no " + typeof(T).Name + " at " + path);
            return found;
        }

        // A child of parent (the screen object when null) centred on the canvas point.
        public GameObject Place(GameObject parent, string name, float canvasX, float canvasY)
        {
            GameObject go = WidgetTools.AddChild(parent != null ? parent : screen, name);
            Vector3 origin = parent != null && parent != screen ? parent.transform.localPosition : Vector3.zero;
            go.transform.localPosition = new Vector3(canvasX - GameLiterals.Ui.CanvasWidth / 2f,
                                                     GameLiterals.Ui.CanvasHeight / 2f - canvasY, 0) - origin;
            return go;
        }

        public UiSprite Sprite(GameObject parent, string name, string sprite, float canvasX, float canvasY, float width,
                               float height, int depth, UiSprite.Type type = UiSprite.Type.Sliced)
        {
            UiSprite widget = Place(parent, name, canvasX, canvasY).AddComponent<UiSprite>();
            widget.atlas = atlas;
            widget.spriteName = sprite;
            widget.type = type;
            widget.depth = depth;
            widget.transform.localScale = new Vector3(width, height, 1);
            return widget;
        }

        public UiLabel Label(GameObject parent, string name, UiFont labelFont, string text, float canvasX, float canvasY,
                             int depth)
        {
            UiLabel label = Place(parent, name, canvasX, canvasY).AddComponent<UiLabel>();
            label.font = labelFont;
            label.text = text;
            label.depth = depth;
            label.MakePixelPerfect();
            return label;
        }

        // A sliced button sprite with its caption and a collider for the widget camera.
        public UiSprite Button(GameObject parent, string name, string caption, float canvasX, float canvasY, float width,
                               float height, int depth)
        {
            UiSprite button = Sprite(parent, name, "button_normal", canvasX, canvasY, width, height, depth);
            WidgetTools.AddWidgetCollider(button.gameObject);
            if (!string.IsNullOrEmpty(caption))
                Label(parent, name + "Caption", font, caption, canvasX, canvasY, depth + 1);
            return button;
        }

        // A panel over the screen's own that hard-clips its children to the canvas rectangle; its
        // object sits at the rectangle's centre.
        public UiPanel ClippedPanel(GameObject parent, string name, Rect area)
        {
            GameObject clip = Place(parent, name, area.x + area.width / 2, area.y + area.height / 2);
            UiPanel panel = clip.AddComponent<UiPanel>();
            panel.depth = 1;
            panel.clipping = UiPanel.Clipping.HardClip;
            panel.clipRange = new Vector4(0, 0, area.width, area.height);
            return panel;
        }
    }
}
