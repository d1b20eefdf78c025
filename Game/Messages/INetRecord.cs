namespace TarneGame
{
    // A record of a fixed wire layout that the player data keeps and resets.
    public interface INetRecord
    {
        void Reset();
        // Reads every field in wire order and leaves the buffer after the record.
        void Read(ByteBuffer buffer);
    }
}
