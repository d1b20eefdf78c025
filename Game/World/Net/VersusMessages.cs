namespace TarneGame
{
    // A second of the local player's stay on a capture point: the point's id.
    public sealed class CaptureTickMessage : Int16Message
    {
        public const short Opcode = 301;

        public CaptureTickMessage(short pointId) : base(Opcode, pointId)
        {
        }
    }

    // The revive's notice to the server: -1 brings the player back.
    public sealed class ReviveMessage : Int16Message
    {
        public const short Opcode = 125;

        public ReviveMessage(short value) : base(Opcode, value)
        {
        }
    }
}
