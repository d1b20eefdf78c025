using System;
using System.Collections.Generic;
using System.Linq;

namespace TarneGameServer
{
    // The in-game rules: level entry, relay, world, combat, versus.
    public sealed partial class GameServer
    {
        void LobbyMore(ClientSession from, Frame frame, WireReader reader)
        {
            Unknown(from, frame, "unknown");
        }

        void GameFrame(ClientSession from, Frame frame, WireReader reader)
        {
            Unknown(from, frame, "unknown");
        }

        void LeaveWorld(Room room, ClientSession member)
        {
        }

        void Tick()
        {
            QueueTick();
        }
    }
}
