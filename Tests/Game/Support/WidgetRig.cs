using System;
using System.Collections.Generic;
using System.Text;
using TarneEngine;
using TarneEngine.Tests;
using TarneKits.Widgets;
using Object = TarneEngine.Object;

namespace TarneGame.Tests
{
    // Writes "object:Message(argument)" for each widget message its object receives.
    public class WidgetRecorder : MonoBehaviour
    {
        public static readonly StringBuilder Log = new StringBuilder();
        // Sets this notification on the current touch when pressed, unless Always.
        public WidgetCamera.ClickNotification onPressNotification = WidgetCamera.ClickNotification.Always;

        void Record(string message, object argument)
        {
            if (Log.Length > 0)
                Log.Append(' ');
            Log.Append(name).Append(':').Append(message);
            if (argument != null)
                Log.Append('(').Append(argument is GameObject ? ((GameObject)argument).name : argument.ToString()).Append(')');
        }

        void OnPress(bool down)
        {
            Record("Press", down);
            if (down && onPressNotification != WidgetCamera.ClickNotification.Always)
                WidgetCamera.currentTouch.clickNotification = onPressNotification;
        }
        void OnClick() { Record("Click", null); }
        void OnDoubleClick() { Record("DoubleClick", null); }
        void OnDrag(Vector2 delta) { Record("Drag", Math.Round(delta.x, 2) + "," + Math.Round(delta.y, 2)); }
        void OnDrop(GameObject other) { Record("Drop", other); }
        void OnSelect(bool selected) { Record("Select", selected); }
        void OnHover(bool over) { Record("Hover", over); }
        void OnTooltip(bool show) { Record("Tooltip", show); }
        void OnScroll(float delta) { Record("Scroll", delta); }
        // The controls' notifications.
        void OnActivate(bool state) { Record("Activate", state); }
        void OnSliderChange(float value) { Record("Slider", Math.Round(value, 3)); }
        void OnSubmit(string text) { Record("Submit", text); }
    }

    // A widget camera over the host's 16 x 16 view: orthographic with size 8, so a pixel is a world
    // unit and pixel (px, py) is world (px - 8, py - 8); points past the view still cast rays.
    // Objects made through it are destroyed by Dispose; the scene's own cameras are off meanwhile.
    public sealed class WidgetRig : IDisposable
    {
        public const int UiLayer = 5;
        const int kBegan = 0, kMoved = 1, kEnded = 3;
        readonly List<Object> mMade = new List<Object>();
        readonly Camera[] mOthers;
        public readonly WidgetCamera camera;
        public float frameSeconds = 1 / 30f;
        // Whether a step runs the scripts' phases (the camera's own update then takes the input).
        public bool runScripts;

        public WidgetRig()
        {
            mOthers = Camera.allCameras;
            foreach (Camera other in mOthers)
                other.enabled = false;
            camera = AddCamera("ui camera", 1 << UiLayer, new Vector3(0, 0, -10));
            WidgetRecorder.Log.Length = 0;
            WidgetCamera.selectedObject = null;
            Step();
            Step();
        }

        public WidgetCamera AddCamera(string name, int mask, Vector3 position)
        {
            var go = new GameObject(name);
            mMade.Add(go);
            go.transform.position = position;
            var cam = (Camera)go.AddComponent(typeof(Camera));
            cam.orthographic = true;
            cam.orthographicSize = 8;
            cam.cullingMask = mask;
            var wc = go.AddComponent<WidgetCamera>();
            wc.eventReceiverMask = mask;
            return wc;
        }

        // A recording box centred on pixel (px, py), w x h pixels, nearer the camera for smaller z.
        public GameObject Box(string name, float px, float py, float w, float h, float z = 0, int layer = UiLayer)
        {
            var go = new GameObject(name);
            mMade.Add(go);
            go.layer = layer;
            go.transform.position = new Vector3(px - 8, py - 8, z);
            var box = (BoxCollider)go.AddComponent(typeof(BoxCollider));
            box.size = new Vector3(w, h, 1);
            go.AddComponent<WidgetRecorder>();
            return go;
        }

        // A clipped panel at the world origin (clip centre 0, 0) over rows of 100 x 20 sprites, the
        // first centred at top and each 20 lower, each carrying a T that drags the panel.
        public GameObject ClippedRows<T>(string name, Vector2 clipSize, int rows, float top) where T : Component
        {
            GameObject go = Keep(new GameObject(name));
            go.layer = UiLayer;
            UiPanel panel = go.AddComponent<UiPanel>();
            panel.clipping = UiPanel.Clipping.HardClip;
            panel.clipRange = new Vector4(0, 0, clipSize.x, clipSize.y);
            for (int i = 0; i < rows; ++i)
            {
                GameObject row = Box("Row" + i, 0, 0, 1, 1);
                row.transform.parent = go.transform;
                row.transform.localPosition = new Vector3(0, top - 20 * i, 0);
                row.transform.localScale = new Vector3(100, 20, 1);
                row.AddComponent<UiSprite>();
                row.AddComponent<T>();
            }
            return go;
        }

        public T Keep<T>(T made) where T : Object
        {
            mMade.Add(made);
            return made;
        }

        public void Step()
        {
            if (runScripts)
            {
                EngineHost.RunFrame(frameSeconds);
                return;
            }
            EngineHost.StepFrame(frameSeconds);
            camera.ProcessFrame();
        }

        public void Steps(int count)
        {
            for (int i = 0; i < count; ++i)
                Step();
        }

        public void Wait(float seconds)
        {
            float step = frameSeconds;
            frameSeconds = seconds;
            Step();
            frameSeconds = step;
        }

        // Finger events at a pixel of the view (the host's touches are points of a 320 x 480 view
        // whose y runs down).
        public void Down(float px, float py, long id = 1) { EngineHost.Touch(id, kBegan, px, 480 - py); Step(); }
        public void Move(float px, float py, long id = 1) { EngineHost.Touch(id, kMoved, px, 480 - py); Step(); }
        public void Up(float px, float py, long id = 1) { EngineHost.Touch(id, kEnded, px, 480 - py); Step(); Step(); }
        public void Tap(float px, float py) { Down(px, py); Step(); Up(px, py); }

        public static string TakeLog()
        {
            string text = WidgetRecorder.Log.ToString();
            WidgetRecorder.Log.Length = 0;
            return text;
        }

        public void Dispose()
        {
            WidgetCamera.selectedObject = null;
            for (int i = mMade.Count - 1; i >= 0; --i)
                if (mMade[i] != null)
                    Object.DestroyImmediate(mMade[i]);
            foreach (Camera other in mOthers)
                if (other != null)
                    other.enabled = true;
            WidgetRecorder.Log.Length = 0;
            Time.timeScale = 1;
        }
    }
}

namespace TarneGame.Tests
{
    // Atlases, fonts and widgets made at run time for the kit's tests, destroyed by Dispose.
    public sealed class KitScene : IDisposable
    {
        readonly List<Object> mMade = new List<Object>();
        public readonly UiPanel panel;

        public KitScene()
        {
            var go = Keep(new GameObject("Panel"));
            panel = go.AddComponent<UiPanel>();
        }

        public T Keep<T>(T made) where T : Object
        {
            mMade.Add(made);
            return made;
        }

        public Material MakeMaterial(string name, int size)
        {
            var texture = Keep(new Texture2D(size, size));
            var material = Keep(new Material(Shader.Find("UiColored")));
            material.name = name;
            material.mainTexture = texture;
            return material;
        }

        // An atlas on a 100 x 100 page: "square" 20 x 20 at (10, 10) with 4-pixel borders, "dot" a
        // single pixel at (50, 50).
        public UiAtlas MakeAtlas(string name)
        {
            var atlas = Keep(new GameObject(name)).AddComponent<UiAtlas>();
            atlas.material = MakeMaterial(name, 100);
            atlas.spriteList = new List<UiAtlas.Sprite>
            {
                new UiAtlas.Sprite { name = "square", outer = new Rect(10, 10, 20, 20), inner = new Rect(14, 14, 12, 12) },
                new UiAtlas.Sprite { name = "dot", outer = new Rect(50, 50, 1, 1), inner = new Rect(50, 50, 1, 1) },
            };
            return atlas;
        }

        // The fixture glyphs at size 20 on a 128 x 96 page.
        public UiFont MakeFont(string name)
        {
            var font = Keep(new GameObject(name)).AddComponent<UiFont>();
            font.material = MakeMaterial(name, 128);
            font.SetTextureSize(128, 96);
            font.size = 20;
            font.lineHeight = KitFixtures.LineHeight;
            font.glyphs = KitFixtures.Glyphs();
            return font;
        }

        public GameObject Child(string name, Vector3 position, Vector3 scale)
        {
            var go = new GameObject(name);
            go.transform.parent = panel.transform;
            go.transform.localPosition = position;
            go.transform.localScale = scale;
            return go;
        }

        public UiSprite Sprite(string name, UiAtlas atlas, string sprite, int depth, Vector3 position, Vector3 scale)
        {
            UiSprite widget = Child(name, position, scale).AddComponent<UiSprite>();
            widget.atlas = atlas;
            widget.spriteName = sprite;
            widget.depth = depth;
            return widget;
        }

        public UiLabel Label(string name, UiFont font, string text, int depth, Vector3 position)
        {
            UiLabel label = Child(name, position, new Vector3(20, 20, 1)).AddComponent<UiLabel>();
            label.font = font;
            label.text = text;
            label.depth = depth;
            return label;
        }

        public void Dispose()
        {
            for (int i = mMade.Count - 1; i >= 0; --i)
                if (mMade[i] != null)
                    Object.DestroyImmediate(mMade[i]);
        }
    }
}
