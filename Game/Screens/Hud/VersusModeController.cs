namespace TarneGame
{
    // Online versus play: hides the controls versus play does not use, keeps the scoreboard
    // rebuilt and hidden unless shown this frame, offers a paid revive on a defeat with its
    // countdown, and control 21 opens the result dialog over the team boards.
    public class VersusModeController : OnlineModeController
    {
        // The revive's price in the profile's balance (Mithril): small beside a seasoned player's
        // savings, a few rewards' worth for a new one.
        public const int ReviveCost = 50;

        // The co-operative assist's control (the online row's Help): versus play helps no ally up,
        // so shown it would do nothing.
        public const int AssistControl = 14;
        // The team boards' control (the online row's Board), versus play's alone.
        public const int BoardControl = 21;

        bool refreshPending;
        // This defeat's countdown has been opened; the offer lapses once it is gone.
        bool defeatCountdownShown;

        void HideUnused()
        {
            HudControlPanel panel = Panel;
            if (panel == null)
                return;
            SetActive(panel.Button2, false);
            SetActive(panel.PlainObject1, false);
            SetActive(panel.GetControlObject(AssistControl), false);
        }

        protected override void OnModeActivated()
        {
            base.OnModeActivated();
            HideUnused();
            // Co-operative play on the same display hid it.
            HudControlPanel panel = Panel;
            if (panel != null)
                SetActive(panel.GetControlObject(BoardControl), true);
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
            UpdateReviveOffer(state);
        }

        // The revive is offered once per defeat, with its countdown (whose button pays it); none
        // over the match's result, as a last kill ends the match before the hero is seen dead.
        // The offer lapses when its countdown runs out and ends when the hero is up again.
        void UpdateReviveOffer(UserStateHUD state)
        {
            bool defeated = state.IsPlayerDefeated();
            if (!defeated)
            {
                defeatCountdownShown = false;
                state.CanRevive = false;
                return;
            }
            if (!defeatCountdownShown && VersusResultDialog.Open == null)
            {
                state.ReviveCost = ReviveCost;
                state.CanRevive = true;
            }
            if (!state.CanRevive || CountdownOverlay.IsShowing())
                return;
            if (defeatCountdownShown)
                state.CanRevive = false;
            else
                defeatCountdownShown = CountdownOverlay.ShowFifteen();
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
