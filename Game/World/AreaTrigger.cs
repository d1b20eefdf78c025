using TarneEngine;

namespace TarneGame
{
    // Tells the local hero which area it walked into; leaving changes nothing.
    public class AreaTrigger : MonoBehaviour
    {
        public int areaValue;
        public int targetId;

        public virtual void OnTriggerEnter(Collider other)
        {
            if (other == null || other.gameObject.layer != LayerNumbers.playerBodyLayer)
                return;
            WorldState world = GameApp.Instance.worldState;
            LocalHero hero = world == null ? null : world.LocalPlayer;
            if (hero == null)
                return;
            hero.areaValue = areaValue;
            hero.areaTargetId = (short)targetId;
        }
    }
}
