using System;
using System.Collections.Generic;

namespace TarneGameServer
{
    // A player without a socket: the server's rules see it as a session, and what the server
    // sends it arrives here.
    public sealed class ScriptedPeer
    {
        public ClientSession Session;

        public void Receive(int opcode, byte[] payload)
        {
        }
    }

    public sealed partial class GameServer
    {
        string PeerCommand(string[] w)
        {
            throw new ArgumentException("unknown command " + w[0]);
        }

        void StartDemo()
        {
        }
    }
}
