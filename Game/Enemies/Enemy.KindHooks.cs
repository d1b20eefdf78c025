namespace TarneGame
{
    // Hooks some kinds fill and the base leaves empty.
    public partial class Enemy
    {
        public virtual void LeaveCombatStates() { }
        public virtual string GetKindName() { return ""; }
        public virtual void OnDyingHook() { }
        public virtual void PlayAlertSound() { }
        public virtual void PlayStepSound() { }

        // Nothing around the base enemy stops an action.
        public virtual bool ProbeSurroundings() { return true; }
    }
}
