using TarneEngine;

namespace TarneGame
{
    // The engine's touches as the game's records, in arrays kept and reused: no, one or two touches
    // need no new array. Outside a level only the first touch is reported. The array returned is
    // overwritten by the next call.
    public static class TouchSnapshot
    {
        static readonly TouchRecord[] none = new TouchRecord[0];
        static readonly TouchRecord[] one = new TouchRecord[1];
        static readonly TouchRecord[] two = new TouchRecord[2];
        static TouchRecord[] many = new TouchRecord[0];

        public static TouchRecord[] GetTouches()
        {
            Touch[] touches = Input.touches;
            int count = touches.Length;
            if (count == 0)
                return none;
            if (GameApp.Instance.levelContext == null || count == 1)
            {
                one[0] = new TouchRecord(touches[0]);
                return one;
            }
            TouchRecord[] records = two;
            if (count > 2)
            {
                many = new TouchRecord[count];
                records = many;
            }
            for (int i = 0; i < count; ++i)
                records[i] = new TouchRecord(touches[i]);
            return records;
        }
    }
}
