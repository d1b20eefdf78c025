namespace TarneGame
{
    // Online versus play: hides the two controls versus play does not use, keeps the scoreboard
    // rebuilt and hidden unless shown this frame, shows the revive countdown on a defeat, and
    // control 21 opens the result dialog over the team boards.
    public class VersusModeController : OnlineModeController
    {
        bool refreshPending;
        bool defeatCountdownShown;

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
            GameHudRoot root = GameHudRoot.Instance;
            VersusPointsPanel points = root != null && root.VersusSection != null ? root.VersusSection.PointsPanel : null;
            if (points != null)
                points.Refresh();
            // The revive countdown once per defeat; none over the match's result, as a last kill
            // ends the match before the hero is seen dead.
            bool defeated = state.IsPlayerDefeated();
            if (defeated && !defeatCountdownShown && VersusResultDialog.Open == null)
                defeatCountdownShown = CountdownOverlay.ShowFifteen();
            else if (!defeated)
                defeatCountdownShown = false;
        }

        public override void HandleControl(HudControlEvent e)
        {
            base.HandleControl(e);
            if (e.Control != 21 || e.Phase != 0)
                return;
            VersusState versus = State.VersusState;
            versus.TeamA.SetShown(false);
            versus.TeamB.SetShown(false);
            versus.FillResults();
            VersusResultDialog.Show(versus.ResultA, versus.ResultB, VersusResultDialog.LocalEnd);
        }
    }
}
