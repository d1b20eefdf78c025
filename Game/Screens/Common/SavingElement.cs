namespace TarneGame
{
    // An element that saves the game when it is asked to close.
    public class SavingElement : InteractiveElement
    {
        public override void RequestClose()
        {
            ClosePending = true;
            GameApp.Instance.SaveAll();
        }

        public override byte GetDecorationFlags()
        {
            return (byte)(DecorationFlags | SavesBit);
        }
    }
}
