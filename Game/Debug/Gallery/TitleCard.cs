using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The widget kit's title card on the test level TitleCardGallery, drawn a moment after the
    // level starts: a menu that slides up into place, holding the game's name in the baked bold
    // font over a panel, a 9-slice start button and a "Sound" checkbox that turns the kit's sounds
    // off and on.
    public class TitleCard : KitPanel, IMessageBoxHandler
    {
        public const string StartPressed = "title card: start pressed";
        public const string NoticeClosed = "title notice closed";
        public const string Welcome = "Welcome to Tarne";
        public const string SoundOff = "title card: sound off";
        public const string SoundOn = "title card: sound on";
        // Seconds, unscaled, of the menu's slide from below the canvas.
        public const float SlideSeconds = 0.3f;

        public GameObject menu;
        public UiSprite startButton;
        public UiCheckbox soundCheckbox;
        public TweenPlayer menuPlayer;
        float mShowAt = -1;

        protected override BuildTime BuildsAt { get { return BuildTime.Called; } }
        // On the game's UI root, whose message box the card shares; a root of its own without one.
        protected override bool NeedsMessageBox { get { return true; } }

        void Start()
        {
            mShowAt = Time.time + GameLiterals.Ui.TitleCardDelay;
        }

        void Update()
        {
            if (mShowAt < 0 || Time.time < mShowAt)
                return;
            mShowAt = -1;
            BuildScreen();
        }

        protected override void Build(KitBuilder kit, GameObject host)
        {
            // At the canvas centre, so that the canvas points of its widgets place them in it.
            menu = kit.Place(null, "Menu", 480, 320);
            kit.Sprite(menu, "Panel", "panel", 480, 320, 560, 400, 0);
            kit.Label(menu, "Title", kit.boldFont, "Tarne", 480, 200, 2);
            startButton = kit.Button(menu, "StartButton", "Start", 480, 400, 240, 72, 3);
            UiEventListener.Get(startButton.gameObject).onClick += go =>
            {
                FlowLog.Write(StartPressed);
                Box.Show(this, Welcome, 2, MessageId.Message1);
            };
            soundCheckbox = SoundCheckbox(kit, menu, 436, 480);

            SlideIn(menu, new Vector3(0, -GameLiterals.Ui.CanvasHeight, 0), SlideSeconds);
            menuPlayer = menu.AddComponent<TweenPlayer>();
            menuPlayer.resetOnPlay = true;
            menuPlayer.PlayForward();
        }

        public void OnMessageBoxButton(MessageBoxPanel panel, int value)
        {
            if (panel.MessageId != MessageId.Message1 || value != 0)
                return;
            Box.Hide();
            FlowLog.Write(NoticeClosed);
        }

        // The box and its caption; checked while the kit's sounds play.
        static UiCheckbox SoundCheckbox(KitBuilder kit, GameObject menu, float x, float y)
        {
            GameObject box = kit.Place(menu, "Sound", x, y);
            kit.Sprite(box, "SoundBox", "checkbox_box", x, y, 40, 40, 3);
            UiSprite mark = kit.Sprite(box, "SoundMark", "checkbox_check", x, y, 34, 34, 4, UiSprite.Type.Simple);
            WidgetTools.AddWidgetCollider(box);
            kit.Label(menu, "SoundCaption", kit.font, "Sound", x + 70, y, 3);
            UiCheckbox checkbox = box.AddComponent<UiCheckbox>();
            checkbox.checkSprite = mark;
            checkbox.startsChecked = WidgetTools.soundVolume > 0f;
            checkbox.onStateChange = on =>
            {
                // Its notice at start repeats the volume's state: only a change is one.
                if (on == WidgetTools.soundVolume > 0f)
                    return;
                WidgetTools.soundVolume = on ? 1f : 0f;
                FlowLog.Write(on ? SoundOn : SoundOff);
            };
            return checkbox;
        }
    }
}
