using System;

namespace TarneGame.Tests
{
    // Marks a test class that talks to the loopback game server: the build runs it under the
    // GameServer fixture, with the server's ports in the settings' environment overrides.
    [AttributeUsage(AttributeTargets.Class)]
    public sealed class NeedsGameServerAttribute : Attribute
    {
    }
}
