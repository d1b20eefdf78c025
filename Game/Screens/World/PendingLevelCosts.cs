namespace TarneGame
{
    // A level invitation's cost held until it is answered: its acceptance pays it, its close (a
    // decline, or the room's) drops it, so that a refused move never costs the player anything.
    public sealed class PendingLevelCosts
    {
        // Mithril an accepted move with the fee pending costs.
        public const int EntryFee = 5;

        static PendingLevelCosts instance;

        // Set by whatever offers a paid move; cleared by either answer.
        public bool feePending;

        public static PendingLevelCosts Instance
        {
            get { return instance ?? (instance = new PendingLevelCosts()); }
        }

        public void Commit()
        {
            if (!feePending)
                return;
            feePending = false;
            PlayerProfile profile = GameApp.Instance.profile;
            if (profile != null)
                profile.AddCapped(-EntryFee);
        }

        public void Cancel()
        {
            feePending = false;
        }
    }
}
