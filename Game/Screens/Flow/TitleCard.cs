using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The boot level's title card, drawn by the widget kit once the boot screen has shown for a
    // moment: the game's name in the baked bold font over a panel, and a 9-slice start button.
    public class TitleCard : MonoBehaviour
    {
        public const string StartPressed = "title card: start pressed";

        public UiSprite startButton;
        float mShowAt = -1;
        // The card's widgets, shown and ended with the panel that carries the card.
        GameObject mRoot;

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

        void OnDestroy()
        {
            if (mRoot != null)
                Destroy(mRoot);
        }

        void Start()
        {
            mShowAt = Time.time + GameLiterals.Ui.TitleCardDelay;
        }

        void Update()
        {
            if (mShowAt < 0 || Time.time < mShowAt)
                return;
            mShowAt = -1;
            var kit = new KitBuilder("TitleCard");
            mRoot = kit.root;
            kit.Sprite(null, "Panel", "panel", 480, 320, 560, 400, 0);
            kit.Label(null, "Title", kit.boldFont, "Tarne", 480, 220, 2);
            startButton = kit.Button(null, "StartButton", "Start", 480, 420, 240, 72, 3);
            UiEventListener.Get(startButton.gameObject).onClick += go => FlowLog.Write(StartPressed);
        }
    }
}
