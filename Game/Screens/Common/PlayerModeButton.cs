using TarneEngine;

namespace TarneGame
{
    // A prefab's button that switches the local player's view mode, when the player may switch now.
    public class PlayerModeButton : MonoBehaviour
    {
        void OnClick()
        {
            WorldState world = GameApp.Instance.GetWorldState();
            Player player = world != null ? world.LocalPlayer : null;
            if (player != null && player.CanControl())
                player.ResetState(!player.viewMode);
        }
    }
}
