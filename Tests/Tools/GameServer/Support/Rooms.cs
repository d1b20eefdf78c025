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

        // An entry (101): level code, scene, max health, max energy, emblem, 4 weapons, record byte.
        public static byte[] Entry(int maxHealth)
        {
            return Cat(B(2, 5), I32(maxHealth), I32(80), I32(3), B(11, 1, 12, 2, 0, 0, 0, 0), B(9));
        }
    }
}
