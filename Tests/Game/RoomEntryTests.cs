using TarneEngine;
using TarneEngine.Tests;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // A room's row: its signal by the host's ping, its lock by the lock flag, and taps that select,
    // expand and collapse it but never while it animates.
    public static class RoomEntryTests
    {
        public static void TheSignalFollowsThePingAndOnlyFlagOneLocks()
        {
            var pings = new[] { new { Ping = 50, Sprite = 0 }, new { Ping = 51, Sprite = 1 }, new { Ping = 100, Sprite = 1 },
                                new { Ping = 101, Sprite = 2 }, new { Ping = 300, Sprite = 2 }, new { Ping = 301, Sprite = 3 } };
            using (var rig = new LobbyRig())
            {
                rig.lobby.ShowRoomList();
                var rooms = new RoomInfo[pings.Length];
                for (int i = 0; i < pings.Length; ++i)
                    rooms[i] = LobbyRig.Room((short)(i + 1), "R" + i, (byte)(i % 3), 7, 0, (short)pings[i].Ping);
                rig.List(rooms);
                for (int i = 0; i < pings.Length; ++i)
                {
                    RoomListItem row = rig.Row((short)(i + 1));
                    Assert.Equal(GameLiterals.Sprites.SignalSprites[pings[i].Sprite], row.signalSprite.spriteName, "ping " + pings[i].Ping);
                    Assert.Equal(i % 3 == 1, row.lockIcon.activeSelf, "lock flag " + i % 3);
                }
            }
        }

        public static void TapsSelectExpandAndCollapseButNotWhileAnimating()
        {
            using (var rig = new LobbyRig())
            {
                rig.lobby.ShowRoomList();
                rig.List(LobbyRig.Room(1, "A"), LobbyRig.Room(2, "B"));
                rig.Sent();
                RoomListItem b = rig.Row(2);
                b.Tap();
                Assert.True(rig.list.selectedId == 2 && !b.busy, "a first tap selects and asks, without details nothing moves");
                Assert.Equal("8", rig.SentOpcodes(), "the details request");
                rig.list.ShowDetails(LobbyRig.Details(2, "Ann"));
                Assert.True(b.busy && b.detailsReady, "the details expand the selected row");
                b.Tap();
                rig.Row(1).Tap();
                Assert.True(rig.list.selectedId == 1, "another row's tap selects it");
                rig.list.selectedId = 2;
                b.Tap();
                Assert.Equal(2, rig.list.selectedId, "a tap while B animates changes nothing");
                rig.Frames(3);
                Assert.True(!b.busy && b.state == RoomListItemState.Expanded && !b.summaryObject.activeSelf, "expanded");
                b.Tap();
                Assert.Equal(-1, rig.list.selectedId, "tapping the expanded row clears the selection");
                rig.Frames(3);
                Assert.True(b.state == RoomListItemState.Collapsed && b.summaryObject.activeSelf, "and collapses it");
            }
        }
    }
}
