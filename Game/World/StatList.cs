namespace TarneGame
{
    // Declared ahead of the part of the game that builds it: only the members its callers name.
    public class StatList
    {
        public const int kLength = 44;

        // -1 when none.
        public int leading = -1;
        public System.Collections.Generic.List<int> values = new System.Collections.Generic.List<int>();

        public void Reset()
        {
            leading = -1;
            values.Clear();
            for (int i = 0; i < kLength; ++i)
                values.Add(0);
        }
    }
}
