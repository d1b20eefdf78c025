using System;
using System.Linq;
using TarneEngine.TestSupport;
using static TarneGameServer.Tests.RawClient;

namespace TarneGameServer.Tests
{
    public static class ServerWorldTests
    {
        public static void OneTakerPerDropAndReadyToAll()
        {
            using (var server = new ServerProcess())
            {
                var c = Rooms.Started(server, 0, "alice", "bob");
                var drop = Cat(I16(10), I16(0), I16(-20), I16(1), I16(2), I16(3), I16(77));
                c[1].Send(119, drop);
                int number = 0;
                foreach (RawClient client in c)
                {
                    Fields spawned = client.Expect(119);
                    number = spawned.I16();
                    Assert.Equal(BitConverter.ToString(drop), BitConverter.ToString(spawned.Bytes.Skip(2).ToArray()), "the drop's fields after its number");
                }
                Assert.True(number > 0, "a drop number");
                c[0].Send(120, I16(number));
                c[1].Send(120, I16(number));
                foreach (RawClient client in c)
                {
                    Assert.Equal(number, client.Expect(120).I16(), "first taking, to all");
                }
                Assert.Equal(number, c[0].Expect(169).I16(), "the first taker gets the item");
                foreach (RawClient client in c)
                    Assert.Equal(number, client.Expect(120).I16(), "second taking, to all");
                c[1].Silent(200);

                c[1].Send(193);
                foreach (RawClient client in c)
                    Assert.Equal(c[1].Account, client.Expect(193).I32(), "ready to the room");
                c[0].Send(185, I16(31));
                foreach (RawClient client in c)
                    Assert.Equal(31, client.Expect(185).I16(), "chest opened to the room");
                c.ForEach(x => x.Dispose());
            }
        }
    }
}
