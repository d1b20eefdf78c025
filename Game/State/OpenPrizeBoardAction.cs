using TarneKits;

namespace TarneGame
{
    // A prize board prop's action: opens the board's scene.
    public class OpenPrizeBoardAction : StateAction
    {
        public override void OnEnter()
        {
            PrizeBoardScreen.EnterBoard();
            Finished = true;
        }
    }
}
