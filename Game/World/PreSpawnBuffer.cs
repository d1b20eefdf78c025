using TarneEngine;

namespace TarneGame
{
    // One queued drop: what pickup to make, of which level and quality, where. Copied by value.
    public struct PreSpawnBuffer
    {
        public byte level;
        // Prefix of the kind and variant; empty for item drops.
        public string modelName;
        // 0-9: prefab folder and pickup class.
        public byte category;
        // 1-16.
        public int kind;
        // 1-5.
        public int quality;
        public Vector3 position;
        public bool isItem;
        // 0 unless an item drop.
        public short itemId;
        // Item drops only.
        public string resourcePath;
        public byte tier;
    }
}
