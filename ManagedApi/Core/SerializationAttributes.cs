using System;

namespace TarneEngine
{
    // Markers the engine's serializer looks up by name.
    public sealed class HideInInspector : Attribute
    {
        public HideInInspector() { }
    }

    public sealed class SerializeField : Attribute
    {
        public SerializeField() { }
    }

    public sealed class SerializePrivateVariables : Attribute
    {
        public SerializePrivateVariables() { }
    }
}
