using TarneEngine;
using TarneKits;

namespace TarneGame
{
    // Measures, every frame, how far the player's figure is from the target (unset: the owner);
    // it sends nothing and never finishes by itself.
    public class PlayerDistanceAction : StateAction
    {
        public FloatValue distance;
        public GameObjectValue target;

        GameObject m_Player;

        // The last distance measured; infinite before the player's figure was seen.
        public float Measured { get; private set; }

        public override void Reset()
        {
            distance = new FloatValue(0f);
            target = new GameObjectValue((string)null);
            Measured = float.PositiveInfinity;
        }

        public override void OnUpdate()
        {
            WorldState world = GameApp.Instance.worldState;
            Player player = world != null ? world.LocalPlayer : null;
            if (player != null && player.gameObject != null)
                m_Player = player.gameObject;
            GameObject to = target.IsSet ? target.Value : Owner;
            if (m_Player == null || to == null)
                return;
            Measured = Vector3.Distance(m_Player.transform.position, to.transform.position);
            distance.Store(Measured);
        }
    }
}
