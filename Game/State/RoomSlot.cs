namespace TarneGame
{
    // An occupied slot of a room.
    public class RoomSlot
    {
        public string occupantName;
        public short value;
        public byte flag;

        public string OccupantName { get { return occupantName; } set { occupantName = value; } }
        public short Value { get { return value; } set { this.value = value; } }
        public byte Flag { get { return flag; } set { flag = value; } }
    }
}
