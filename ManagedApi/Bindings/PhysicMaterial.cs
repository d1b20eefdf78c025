// A surface's friction and bounciness; a collider's material reads as its own instance.
namespace TarneEngine
{
    public class PhysicMaterial : Object
    {
    }
}
