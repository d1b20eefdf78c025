namespace TarneGame
{
    // Online versus play: hides the two controls versus play does not use, keeps the scoreboard
    // rebuilt and hidden unless shown this frame, shows the defeat notice, and control 21 hands
    // the team boards to the loading overlay.
    public class VersusModeController : OnlineModeController
    {
        bool refreshPending;

        void HideUnused()
        {
            HudControlPanel panel = Panel;
            if (panel == null)
                return;
            SetActive(panel.Button2, false);
            SetActive(panel.PlainObject1, false);
        }

        protected override void OnModeActivated()
        {
            base.OnModeActivated();
            HideUnused();
            refreshPending = false;
        }

        public override void LeaveRestricted()
        {
            base.LeaveRestricted();
            HideUnused();
        }

        protected override void OnModeUpdate()
        {
            base.OnModeUpdate();
            UserStateHUD state = State;
            state.RefreshVersusState();
            VersusState versus = state.VersusState;
            if (refreshPending)
            {
                versus.SetVisible(false);
                refreshPending = false;
            }
            else if (versus.Visible)
                refreshPending = true;
            if (state.IsPlayerDefeated() && !NoticeBanner.IsDefeatNoticeShown())
                NoticeBanner.ShowCode15();
        }

        public override void HandleControl(HudControlEvent e)
        {
            base.HandleControl(e);
            if (e.Control != 21 || e.Phase != 0)
                return;
            VersusState versus = State.VersusState;
            versus.TeamA.SetShown(false);
            versus.TeamB.SetShown(false);
            LoadingOverlay.Show(versus.TeamA, versus.TeamB, false);
        }
    }
}
