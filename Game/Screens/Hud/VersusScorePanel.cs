using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The two team scores, and the frame of the local player's team.
    public class VersusScorePanel : MonoBehaviour
    {
        public UiLabel ScoreA;
        public UiLabel ScoreB;
        public GameObject BannerA;
        public GameObject BannerB;
        // Sends its taps to the HUD's control panel, set once started.
        public UiButtonMessage Link;

        public void Start()
        {
            int team = UserStateHUD.Instance.GetLocalTeam();
            SetShown(BannerA, team == 0);
            SetShown(BannerB, team == 1);
            GameHudRoot root = GameHudRoot.Instance;
            if (Link != null && root != null && root.ControlPanel != null)
                Link.target = root.ControlPanel.gameObject;
        }

        static void SetShown(GameObject o, bool shown)
        {
            if (o != null)
                o.SetActive(shown);
        }

        public void Update()
        {
            VersusState versus = UserStateHUD.Instance.VersusState;
            if (ScoreA != null)
                ScoreA.text = versus.TeamA.Score.ToString();
            if (ScoreB != null)
                ScoreB.text = versus.TeamB.Score.ToString();
        }
    }
}
