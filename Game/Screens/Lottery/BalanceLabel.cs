namespace TarneGame
{
    // The character's ordinary balance.
    public class BalanceLabel : LiveBalanceLabel
    {
        protected override bool TryRead(out int balance)
        {
            PlayerData data = GameApp.Instance.playerData;
            balance = data != null ? data.GetGold() : 0;
            return data != null;
        }
    }
}
