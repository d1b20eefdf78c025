using System;
using TarneEngine.TestSupport;
using static TarneGameServer.Tests.RawClient;

namespace TarneGameServer.Tests
{
    public static class ServerRobotsTests
    {
        public static void RobotsLogInWithIdZeroAndPlayAlone()
        {
            using (var server = new ServerProcess())
            using (var robot = new RawClient(server.Robot))
            using (var late = new RawClient(server.Robot))
            {
                robot.Send(12, I32(0), Text8("robot1"), Text8("p"), B(0));
                Fields ok = robot.Expect(12);
                Assert.Equal(1, ok.U8(), "a robot is accepted");
                int id = ok.I32();
                Assert.True(id != 0, "id 0 gets a new id");
                late.Send(12, I32(0), Text8("robot2"), Text8("p"), B(0));
                late.Expect(12).U8();
                Assert.Equal(2L, server.Stat("robots"), "robots counted");

                robot.Send(4, ServerRawClientTests.Create("Solo", 2, 4, 0));
                int room = robot.Expect(4).I16();
                robot.Send(9);
                Fields start = robot.Expect(9);
                Assert.Equal(room, start.I16(), "started alone");
                Assert.Equal(2, start.U8(), "play mode");

                late.Send(5, I16(room), I16(1), I16(0));
                Assert.Equal(room, late.Expect(5).I16(), "joins the started room: 5");
                Fields then = late.Expect(9);
                Assert.Equal(room, then.I16(), "then 9");
                Assert.Equal(2, then.U8(), "its play mode");
                then.U8();
                then.I16();
                Assert.Equal(4, then.U8(), "its level group");
            }
        }
    }
}
