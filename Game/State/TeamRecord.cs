namespace TarneGame
{
    // One side of the team mode: which (0 or 1) and its value.
    public class TeamRecord
    {
        int team;
        short teamValue;

        public virtual int Team
        {
            get { return team; }
            set { team = value; }
        }

        public short TeamValue
        {
            get { return teamValue; }
            set { teamValue = value; }
        }
    }
}
