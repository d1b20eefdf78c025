using TarneEngine;

namespace TarneGame
{
    // The frame of a room's detail block; the list moves and scales its background around the
    // sections it stacks.
    public class RoomDetailBlock : MonoBehaviour
    {
        public GameObject background;
    }
}
