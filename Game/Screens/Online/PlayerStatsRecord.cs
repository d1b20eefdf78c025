namespace TarneGame
{
    // One line of a statistics table: who, rank, score, three match values and three counts whose
    // first over their sum is the win rate.
    public class PlayerStatsRecord
    {
        public string name = "";
        public string classIcon = "";
        public bool isLocalPlayer;
        public int rank;
        public int score;
        public int matchValue1, matchValue2, matchValue3;
        public int count1, count2, count3;
        public bool showScore;
    }
}
