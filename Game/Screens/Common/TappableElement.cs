namespace TarneGame
{
    // An element that always asks for the extra panel as well.
    public class TappableElement : InteractiveElement
    {
        public override byte GetDecorationFlags()
        {
            return (byte)(DecorationFlags | ExtraPanelBit);
        }
    }
}
