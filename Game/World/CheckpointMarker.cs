using TarneEngine;

namespace TarneGame
{
    // Declared ahead of the world objects: marks a checkpoint a figure can be revived at.
    public class CheckpointMarker : MonoBehaviour
    {
    }
}
