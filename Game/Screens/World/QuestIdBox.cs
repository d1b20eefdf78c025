namespace TarneGame
{
    // One quest id kept as an object, so that a collection of objects can hold it.
    public class QuestIdBox
    {
        public int value;

        public QuestIdBox()
        {
        }
    }
}
