namespace TarneGame
{
    // An area of record table 44.
    public class AreaConfig
    {
        public byte id;
        // Localised at load time.
        public string name;
    }
}
