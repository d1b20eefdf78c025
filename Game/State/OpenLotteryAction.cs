using TarneKits;

namespace TarneGame
{
    // A lottery prop's action: opens the lottery scene on its machine (0 Mithril, 1 balance).
    public class OpenLotteryAction : StateAction
    {
        public int machine;

        public override void OnEnter()
        {
            LotteryScreen.EnterLottery(machine);
            Finished = true;
        }
    }
}
