namespace TarneGame
{
    // 175: one controlled unit of the local hero, reported at the level's unit set-up: its network
    // id and flag. 5 bytes.
    public sealed class TrackedUnitRequest : NetMessage
    {
        public int NetId;
        public byte NetFlag;

        public TrackedUnitRequest(int netId, byte netFlag) : base(175)
        {
            NetId = netId;
            NetFlag = netFlag;
        }

        protected override int PayloadSize
        {
            get { return 5; }
        }

        protected override void Write(ByteBuffer buffer)
        {
            buffer.WriteInt32(NetId);
            buffer.WriteByte(NetFlag);
        }
    }
}
