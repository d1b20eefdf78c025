using TarneEngine;

namespace TarneGame
{
    // A short rotation offset in degrees (x pitch, y yaw, z roll) that the camera adds to its view:
    // a quick push out to the kick angles, then a slower return to rest.
    public class ViewKick
    {
        public KickProfile profile;
        public Vector3 offset;
        // False while a locked kick plays: no other kick starts until it has finished.
        public bool idle = true;

        public Vector3 Offset { get { return offset; } set { offset = value; } }

        public void Start()
        {
            profile = new NullKick();
            profile.Begin(offset);
        }

        public void Update()
        {
            if (profile == null)
                return;
            offset = profile.Evaluate();
            if (!idle && profile.IsFinished())
                idle = true;
        }

        // Kinds 0-3; replaces a running kick from where the view is. Leaves idle as it was, so
        // another Play may replace this kick at once.
        public bool Play(int kind)
        {
            if (!idle)
                return false;
            KickProfile next = Create(kind);
            if (next == null)
                return false;
            next.Begin(offset);
            profile = next;
            return true;
        }

        public bool PlayLocked(int kind)
        {
            if (!Play(kind))
                return false;
            idle = false;
            return true;
        }

        static KickProfile Create(int kind)
        {
            switch (kind)
            {
                case 0: return new PitchKick();
                case 1: return new TurnLeftKick();
                case 2: return new TurnRightKick();
                case 3: return new ShudderKick();
                default: return null;
            }
        }
    }
}
