namespace TarneGame
{
    // 121: the knock-back a hit gave the local hero, its speed in hundredths.
    public sealed class KnockbackMessage : Int16Message
    {
        public KnockbackMessage(short speedHundredths) : base(121, speedHundredths) { }
    }
}
