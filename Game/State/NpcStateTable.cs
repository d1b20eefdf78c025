namespace TarneGame
{
    // Declared ahead of the part of the game that builds it: only the members its callers name.
    public class NpcStateTable
    {
        public string Get(string name)
        {
            throw new NotBuiltException("NpcStateTable.Get");
        }

        public void Set(string name, string state)
        {
            throw new NotBuiltException("NpcStateTable.Set");
        }

        public void Rebuild()
        {
            throw new NotBuiltException("NpcStateTable.Rebuild");
        }
    }
}
