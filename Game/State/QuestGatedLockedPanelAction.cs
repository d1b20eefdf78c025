namespace TarneGame
{
    // As the quest-gated panel, but scene 34 replaces the scene it leaves and the hero's input is
    // locked while it opens. The lock is the panel's: once scene 34 has shown and closed again the
    // hero is given back his input (else he stands frozen in the field the panel returns to).
    public class QuestGatedLockedPanelAction : QuestGatedPanelAction
    {
        protected override bool KeepsPreviousScene { get { return false; } }

        // Set when the lock is taken, then when scene 34 has been seen.
        bool locked;
        bool shown;

        static PlayerInputController HeroControl
        {
            get
            {
                WorldState world = GameApp.Instance.worldState;
                LocalHero hero = world != null ? world.LocalPlayer : null;
                return hero != null ? hero.controller : null;
            }
        }

        protected override void Open()
        {
            base.Open();
            PlayerInputController control = HeroControl;
            if (control == null)
                return;
            control.paused = true;
            locked = true;
            shown = false;
        }

        public override void OnUpdate()
        {
            if (locked)
            {
                SceneController controller = ActionFlow.Controller;
                bool up = controller != null && controller.Current == PanelScene;
                shown |= up;
                if (shown && !up)
                {
                    PlayerInputController control = HeroControl;
                    if (control != null)
                        control.paused = false;
                    locked = false;
                }
            }
            base.OnUpdate();
        }
    }
}
