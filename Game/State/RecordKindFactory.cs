namespace TarneGame
{
    // Makes the player's sub-records by kind code: for the player data's construction and for a
    // kind code read from a received message.
    public class RecordKindFactory
    {
        static RecordKindFactory s_Instance;

        public static RecordKindFactory Instance
        {
            get
            {
                if (s_Instance == null)
                    s_Instance = new RecordKindFactory();
                return s_Instance;
            }
        }

        // Codes 0, 1 and 2; null for any other.
        public IPlayerSubRecord Create(int code)
        {
            switch (code)
            {
                case 0: return new BestTotalRecord();
                case 1: return new CounterRecord();
                case 2: return new TallyRecord();
            }
            return null;
        }
    }
}
