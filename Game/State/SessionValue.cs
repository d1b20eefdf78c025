namespace TarneGame
{
    // One value two message handlers set.
    public class SessionValue
    {
        public int value;

        public int Value { get { return value; } set { this.value = value; } }
    }
}
