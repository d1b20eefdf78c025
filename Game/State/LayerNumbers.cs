namespace TarneGame
{
    // Physics layer numbers; masks are 1 shifted left by the number. The content names each layer.
    public static class LayerNumbers
    {
        public const int defaultLayer = 0;
        public const int playerBodyLayer = 8;
        public const int obstacleLayer = 9;
        // A second name of layer 9 with the same users.
        public const int blockingLayer = 9;
        // Walls block sight like obstacles; see-through objects are those a camera faded once.
        public const int wallLayer = 10;
        public const int enemyBodyLayer = 11;
        public const int groundLayer = 12;
        public const int worldObjectLayer = 13;
        public const int seeThroughLayer = 14;
        public const int layer15 = 15;
        public const int unitLayer = 17;
        public const int weakPointLayer = 18;
        // The summoned companions' hit boxes share layer 18 with the weak points.
        public const int summonLayer = 18;
        public const int remotePlayerLayer = 19;
        public const int pickupLayer = 20;
        public const int layer21 = 21;
        public const int layer25 = 25;
    }
}
