namespace TarneGame
{
    // Step 8's silent second hint: never shown, it gives back the tab strip's and the open prop's
    // restrictions of that step once the step is done. Whatever of the strip, the status bar or
    // the prop is gone by then is skipped.
    public class TabStripTutorialHint : TutorialHint
    {
        protected override bool ShouldShow() { return false; }

        public override TutorialManager.TutorialType GetTutorialType() { return TutorialManager.TutorialType.ScreenThree; }

        protected override void ReleaseLocks()
        {
            ScreenTabs tabs = ScreenTabs.Instance;
            if (tabs != null)
                tabs.ClearListener();
            GameScreenManager.Instance.InputLocked = false;
            if (tabs != null)
                tabs.ClearBlockedTabs();
            PlayerStatusBar bar = PlayerStatusBar.Instance;
            if (bar != null)
                bar.ClicksDisabled = false;
            if (InteractiveProp.Current != null)
                InteractiveProp.Current.SetTutorialLock(false);
        }
    }
}
