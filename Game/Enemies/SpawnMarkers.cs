using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // The marker lists the wave and roster routines spawn at: kinds 1 and 14 take the second
    // list, the others the first, each with its own cursor wrapping at its count.
    public static class SpawnMarkers
    {
        public static bool IsSpecialKind(int kind)
        {
            return kind == 1 || kind == 14;
        }

        // The position of the marker at the cursor, which then advances; false for an empty list
        // (the count is 0, or the list lost markers since it was counted) or a missing marker.
        public static bool Next(List<GameObject> list, int count, ref int cursor, out Vector3 position)
        {
            position = Vector3.zero;
            if (count <= 0 || list.Count < count)
                return false;
            GameObject marker = list[cursor % count];
            cursor = (cursor + 1) % count;
            if (marker == null)
                return false;
            position = marker.transform.position;
            return true;
        }
    }
}
