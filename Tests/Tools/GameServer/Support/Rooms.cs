using System;
using System.Collections.Generic;
using System.Linq;
using static TarneGameServer.Tests.RawClient;

namespace TarneGameServer.Tests
{
    // Clients logged in and brought into one started room: the first creates and leads.
    public static class Rooms
    {
        public static List<RawClient> Started(ServerProcess server, int playMode, params string[] names)
        {
            var clients = names.Select(n => Login(server, n)).ToList();
            clients[0].Send(4, ServerRawClientTests.Create("Room of " + names[0], playMode, 1, 0));
            int room = clients[0].Expect(4).I16();
            foreach (RawClient joiner in clients.Skip(1))
            {
                joiner.Send(5, I16(room), I16(3), I16(0));
                if (joiner.Expect(5).I16() != room)
                    throw new Exception("join refused");
            }
            clients[0].Send(9);
            foreach (RawClient client in clients)
                client.Expect(9);
            return clients;
        }

        // Each client enters the level in turn: it gets the roster, the others its record (132).
        public static void Enter(List<RawClient> clients)
        {
            foreach (RawClient entrant in clients)
            {
                entrant.Send(101, Entry(500));
                entrant.Expect(101);
                foreach (RawClient other in clients.Where(c => c != entrant))
                    other.Expect(132);
            }
        }

        // On a demo server: the client makes a co-op room and starts it, its pose tells where it
        // stands, and it enters the level, where the demo peer that followed it into the room shows
        // (132). The peer's account.
        public static int BesideDemoPeer(RawClient client)
        {
            client.Send(4, ServerRawClientTests.Create("Mine", 0, 1, 0));
            client.Expect(4);
            client.Expect(10);
            client.Send(9);
            client.Expect(9);
            client.Send(102, I16(100), I16(5), I16(-30), I16(0), I32(0));
            client.Send(101, Entry(500));
            client.Expect(101);
            return client.Expect(132).I32();
        }

        // A queue of the given mode (0 versus, 1 team) that matches all the clients together: one
        // wait, so that all are queued when the match is made.
        public static List<RawClient> Queued(ServerProcess server, int mode, params string[] names)
        {
            server.Ok("queue-waits 1 0");
            var clients = names.Select(n => Login(server, n)).ToList();
            foreach (RawClient client in clients)
                client.Send(30, mode == 0 ? B(0, 0) : B(1));
            // Each asks again after its wait, as the game does.
            foreach (RawClient client in clients)
            {
                client.Expect(30);
                client.Send(30, mode == 0 ? B(0, 1) : B(1));
            }
            foreach (RawClient client in clients)
                client.Expect(9);
            return clients;
        }

        // The host's table (136): scene 5, group 6, one enemy in slot 2 with this health and shield.
        public static void OneEnemy(RawClient host, int health, int shield)
        {
            host.Send(136, B(1, 5, 1, 6, 1, 2), I32(0), B(1, 1, 0), I32(health), I32(shield));
            host.Sync();
        }

        // An entry (101): level code, scene, max health, max energy, emblem, 4 weapons, record byte.
        public static byte[] Entry(int maxHealth)
        {
            return Cat(B(2, 5), I32(maxHealth), I32(80), I32(3), B(11, 1, 12, 2, 0, 0, 0, 0), B(9));
        }
    }
}
