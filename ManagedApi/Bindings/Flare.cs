// A lens flare asset; lights draw it at their screen position.
namespace TarneEngine
{
    public sealed partial class Flare : Object
    {
    }
}
