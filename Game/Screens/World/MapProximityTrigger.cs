using TarneEngine;

namespace TarneGame
{
    // Opens the world map when the local hero comes nearer than the radius. Once per approach: a
    // hero still standing inside when the map closes would have it open again at once, and could
    // never walk on to the gate, so it opens again only after the hero has been outside.
    public class MapProximityTrigger : MonoBehaviour
    {
        public float Radius = 5f;
        public bool Armed = true;

        void Update()
        {
            int where = SceneZoneProbe.Test(this, Radius);
            if (where == SceneZoneProbe.Outside)
                Armed = true;
            if (where != SceneZoneProbe.Inside || WorldMapScreen.IsOpen || !Armed)
                return;
            Armed = false;
            WorldMapScreen.OpenMap();
        }
    }
}
