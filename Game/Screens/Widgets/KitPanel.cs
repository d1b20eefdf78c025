using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // A panel whose screen is built by the widget kit in code, on the game's UI root (or a root of
    // its own where there is none): the built screen is shown, hidden and destroyed with the panel
    // that carries it. A subclass builds its widgets under the screen and adds its screen component
    // to the host, an inactive child of the screen, with its fields set; the panel then activates
    // the host, so that the component wakes up with its references in place (a subclass whose
    // parts wake in an order of their own leaves the host empty). The screen itself (which holds
    // the widgets' panel) stays active throughout.
    public abstract class KitPanel : MonoBehaviour
    {
        // As the panel wakes; at its start, once the objects made with it are awake (a subclass's
        // own Start takes the panel's place); or when the subclass calls BuildScreen.
        protected enum BuildTime { Awake, Start, Called }

        GameObject mRoot;

        // The object that carries the screen component.
        public GameObject Host { get; private set; }

        // The box the screen's components ask through; null where none is up and none was needed.
        public MessageBox Box { get; private set; }

        protected virtual BuildTime BuildsAt { get { return BuildTime.Awake; } }

        // A screen that asks through the message box goes on the UI root only while the root's box
        // is up, and elsewhere on a root of its own with a box of its own.
        protected virtual bool NeedsMessageBox { get { return false; } }

        protected abstract void Build(KitBuilder kit, GameObject host);

        void Awake()
        {
            if (BuildsAt == BuildTime.Awake)
                BuildScreen();
        }

        void Start()
        {
            if (BuildsAt == BuildTime.Start)
                BuildScreen();
        }

        protected void BuildScreen()
        {
            MessageBox box = MessageBox.Instance;
            bool onUiRoot = box != null || !NeedsMessageBox;
            GameObject uiRoot = onUiRoot ? GameObject.Find(GameLiterals.Managers.UiRoot) : null;
            var kit = new KitBuilder(uiRoot, GetType().Name);
            mRoot = uiRoot != null ? kit.screen : kit.root;
            if (box == null && NeedsMessageBox)
                box = MessageBoxBuilder.Build(kit);
            Box = box;
            Host = WidgetTools.AddChild(kit.screen, "Host");
            Host.SetActive(false);
            Build(kit, Host);
            Host.SetActive(true);
        }

        void OnEnable()
        {
            if (mRoot != null)
                mRoot.SetActive(true);
        }

        void OnDisable()
        {
            if (mRoot != null)
                mRoot.SetActive(false);
        }

        // A subclass with its own destroy step calls this one: the built screen lives under the UI
        // root, not under the panel, and goes only here.
        protected virtual void OnDestroy()
        {
            if (mRoot != null)
                Destroy(mRoot);
        }

        // A button sprite with a caption that shows the text of a key and follows the language.
        protected static UiSprite Button(KitBuilder kit, GameObject parent, string name, string key, float x, float y, float width,
                                         float height, int depth)
        {
            UiSprite button = kit.Button(parent, name, null, x, y, width, height, depth);
            Caption(kit, parent, name + "Caption", key, x, y, depth + 1);
            return button;
        }

        protected static UiLabel Caption(KitBuilder kit, GameObject parent, string name, string key, float x, float y, int depth)
        {
            UiLabel label = kit.Label(parent, name, kit.font, key, x, y, depth);
            label.gameObject.AddComponent<LocalizedLabel>();
            return label;
        }

        // A tween that moves the object in from `offset` below its place; built disabled, so that
        // only a player starts it.
        protected static UiTweenPosition SlideIn(GameObject go, Vector3 offset, float seconds)
        {
            Vector3 rest = go.transform.localPosition;
            UiTweenPosition slide = go.AddComponent<UiTweenPosition>();
            slide.enabled = false;
            slide.from = rest + offset;
            slide.to = rest;
            slide.duration = seconds;
            slide.method = UiTween.Method.EaseOut;
            go.transform.localPosition = slide.from;
            return slide;
        }
    }
}
