namespace TarneGame
{
    // The clip and bone names the figure animation components use; they match the rig's clips.
    public static class FigureClips
    {
        public const string Idle = AnimationNames.idle;
        public const string OneShotA = AnimationNames.hit;
        public const string OneShotB = AnimationNames.fire;
        public const string LayeredX = AnimationNames.aim;
        public const string LayeredY = AnimationNames.walk;
        public const string MixedSource = AnimationNames.swing;
        public const string Mixed = "swing_upper";
        public const string MixedBone = "Root/Spine";
        // Left out of the sequence: the death holds its end and would end the cycle.
        public const string Excluded = AnimationNames.die;
    }
}
