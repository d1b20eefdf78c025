using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // One team's half of the result dialog, refreshed every frame from its result, so an outcome
    // the handlers set after the dialog opened shows at once. The badge's sound plays once per card.
    public class TeamResultCard : MonoBehaviour
    {
        public GameObject ScoreRow;
        public UiLabel Value2Label;
        public UiLabel Value1Label;
        public GameObject WinBadge;
        public GameObject LoseBadge;
        public PlayerStatsList Roster;
        [System.NonSerialized] public TeamResult Result;
        [System.NonSerialized] public bool SoundPending;

        public void SetResult(TeamResult result)
        {
            if (result != null)
                Result = result;
        }

        public void Start()
        {
            SoundPending = true;
            SetShown(WinBadge, false);
            SetShown(LoseBadge, false);
        }

        static void SetShown(GameObject o, bool shown)
        {
            if (o != null && o.activeSelf != shown)
                o.SetActive(shown);
        }

        public void Update()
        {
            if (Result == null)
                return;
            if (Result.outcome == TeamResult.Won)
                ShowBadge(WinBadge, LoseBadge, VersusSounds.Win);
            else if (Result.outcome == TeamResult.Lost)
                ShowBadge(LoseBadge, WinBadge, VersusSounds.Lose);
            if (Result.kind == 0 || Result.kind == 1)
            {
                SetShown(ScoreRow, true);
                if (Value2Label != null)
                    Value2Label.text = Result.value2.ToString();
                if (Value1Label != null)
                    Value1Label.text = Result.value1.ToString();
            }
            else
            {
                SetShown(ScoreRow, false);
            }
            if (Roster != null)
                Roster.Fill(Result.members);
        }

        void ShowBadge(GameObject shown, GameObject other, string sound)
        {
            if (shown == null)
                return;
            SetShown(shown, true);
            SetShown(other, false);
            if (!SoundPending)
                return;
            SoundPending = false;
            VersusSounds.StopAndPlay(sound);
        }
    }
}
