namespace TarneGame
{
    // One message of the HUD's queue: a banner (style 1, a text with a number) or a notice
    // (style 0, number 0).
    public class HudMessage
    {
        public const int Notice = 0;
        public const int Banner = 1;

        public HudMessage()
        {
        }

        public HudMessage(string text, int number, int style)
        {
            Text = text;
            Number = number;
            Style = style;
        }

        public string Text { get; set; }
        public int Number { get; set; }
        public int Style { get; set; }
    }
}
