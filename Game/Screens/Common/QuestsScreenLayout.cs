using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The quests screen's widgets (world panel 25), built in code below the status bar: its title,
    // a line for each of the first quests of the log and the text shown while it is empty; a
    // catcher of taps behind them; the menus' tab strip below. The world's flow loads panel 25 for
    // screens 0 and 3 as well (their scenes open it beside their own), and keeps it loaded after
    // them: it is built only once screen 1's own scene stands, and stays empty for the others.
    public class QuestsScreenLayout : KitPanel
    {
        public const int LineCount = 6;
        const float kFirstLineY = 210f, kLineStep = 52f;

        public QuestsScreen screen;

        protected override BuildTime BuildsAt { get { return BuildTime.Called; } }

        void Update()
        {
            if (screen == null && InItsScreen())
                BuildScreen();
        }

        static bool InItsScreen()
        {
            SceneChangeRequest flow = GameApp.Instance.mainController;
            return flow != null && flow.Current == GameScreenManager.SceneOf(QuestsScreen.Screen) && ScreenTabs.SelectedScreen == QuestsScreen.Screen;
        }

        protected override void Build(KitBuilder kit, GameObject host)
        {
            GameObject g = kit.Place(null, "Quests", 480, 320);
            WidgetTools.SizeBlocker((BoxCollider)g.AddComponent(typeof(BoxCollider)), GameLiterals.Ui.CanvasWidth * 2, GameLiterals.Ui.CanvasHeight);
            LotteryLayout.Sprite(kit, g, "Back", "panel", 480, 350, 780, 500, 0);
            kit.Label(g, "Title", kit.boldFont, Text(GameLiterals.QuestsScreen.TitleKey), 480, 140, 2);
            QuestsScreen s = host.AddComponent<QuestsScreen>();
            s.Lines = new UiLabel[LineCount];
            for (int i = 0; i < LineCount; ++i)
                s.Lines[i] = kit.Label(g, "Line" + i, kit.font, "", 480, kFirstLineY + kLineStep * i, 2);
            s.EmptyLabel = kit.Label(g, "Empty", kit.font, Text(GameLiterals.QuestsScreen.EmptyKey), 480, kFirstLineY, 2).gameObject;
            var strip = Object.Instantiate(Resources.Load(GameLiterals.ResourcePaths.ScreenTabs)) as GameObject;
            s.Tabs = strip != null ? strip.GetComponent<ScreenTabs>() : null;
            screen = s;
        }

        static string Text(string key)
        {
            return LocalizationManager.Instance.GetText(key);
        }
    }
}
