namespace TarneGame
{
    // The profile's Mithril balance.
    public class MithrilLabel : LiveBalanceLabel
    {
        protected override bool TryRead(out int balance)
        {
            PlayerProfile profile = GameApp.Instance.profile;
            balance = profile != null ? profile.GetValue() : 0;
            return profile != null;
        }
    }
}
