using System.Collections.Generic;
using TarneEngine;
using TarneEngine.Tests;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The game's rules on its connection: in-game messages only while in a game, the send
    // statistics, and the driver's own session deciding for SendOn.
    public static class NetConnectionRulesTests
    {
        sealed class Driver : NetDriver
        {
        }

        public static void InGameMessagesWaitForTheGame()
        {
            GameApp app = GameApp.Instance;
            app.netSession.joined = 0;
            var connection = new NetworkConnection();
            connection.Send(new PlayerInfoRequest(0, 0, 0, 0, 0, null, 0));
            Assert.Equal(0, connection.SendQueue.Count, "101 is neither queued");
            connection.Send(new HeartbeatMessage(0, 1));
            connection.Send(new Message50());
            Assert.Equal(2, connection.SendQueue.Count, "100 and below are queued");
            app.netSession.joined = 1;
            connection.Send(new PlayerInfoRequest(0, 0, 0, 0, 0, null, 0));
            Assert.Equal(3, connection.SendQueue.Count, "in a game 101 passes");
            app.netSession.joined = 0;

            var driver = new Driver();
            connection.SendOn(new VersusReadyRequest(), driver);
            Assert.Equal(3, connection.SendQueue.Count, "the driver's own state decides: not in a game");
            driver.SessionState.joined = 1;
            connection.SendOn(new VersusReadyRequest(), driver);
            Assert.Equal(4, connection.SendQueue.Count, "the driver in a game");
        }

        public static void TheSendRatesArePublishedEachSecond()
        {
            GameApp app = GameApp.Instance;
            app.netSession.joined = 0;
            var connection = new NetworkConnection();
            app.sendMessageRate = -1f;
            List<KeyValuePair<LogType, string>> log = EngineHost.CaptureLog(() =>
            {
                for (int i = 0; i < 3; ++i)
                    connection.Send(new Message9());
            });
            Assert.Equal(-1f, app.sendMessageRate, "nothing published within the first second");
            Assert.True(!log.Exists(line => line.Value.Contains("messages a second")), "no warning");
            System.Threading.Thread.Sleep(1100);
            log = EngineHost.CaptureLog(() => connection.Send(new Message9()));
            Assert.True(app.sendMessageRate > 3f / 1.2f && app.sendMessageRate < 4f / 1.1f + 0.01f, "4 messages over the window: " + app.sendMessageRate);
            Assert.True(app.sendByteRate > 7f / 1.2f && app.sendByteRate < 8f / 1.1f + 0.01f, "2 bytes each: " + app.sendByteRate);
            Assert.True(!log.Exists(line => line.Value.Contains("messages a second")), "4 a second is no warning");
            log = EngineHost.CaptureLog(() =>
            {
                for (int i = 0; i < 120; ++i)
                    connection.Send(new Message9());
                System.Threading.Thread.Sleep(1100);
                connection.Send(new Message9());
            });
            Assert.True(log.Exists(line => line.Value.Contains("messages a second")), "over 50 a second is logged");
        }

        public static void AGameEntryInAPlayModeTheGameLacksIsRefused()
        {
            GameApp app = GameApp.Instance;
            WorldState world = app.GetWorldState();
            GameConfig config = GameConfig.Instance;
            // A scene no build lists: the load is asked for and fails, the test host stays put.
            var level = new LevelConfig { levelId = 93, areaId = 4, sceneName = "NoSuchMatchLevel" };
            config.levels[level.sceneName] = level;
            LocalHero hero = new LocalHero();
            LocalHero savedHero = world.LocalPlayer;
            world.LocalPlayer = hero;
            byte savedLevel = world.levelId, savedArea = app.playerData.currentArea;
            try
            {
                app.netSession.joined = 0;
                var refusals = new NetReply[] {
                    new GameStartReply { playMode = 6, levelGroup = 93 },
                    new GameResumeReply { valueB3 = 200, valueB2 = 93 },
                    new GameStartReply { playMode = 1, levelGroup = 94 },
                    new GameResumeReply { valueB3 = 1, valueB2 = 94 },
                };
                foreach (NetReply refused in refusals)
                {
                    NetMessageBoxes.Last = -1;
                    world.enteredByNetwork = false;
                    refused.Handle();
                    Assert.Equal("0 14 False", app.netSession.joined + " " + NetMessageBoxes.Last + " " + world.enteredByNetwork,
                        refused.GetType().Name + ": the in-game flag stays 0, refused as a login of result 9");
                }
                GameFlags.Instance.roomParamA = 9;
                var log = EngineHost.CaptureLog(() => new GameStartReply { playMode = 5, valueC = 2, valueD = 300, levelGroup = 93 }.Handle());
                Assert.True(app.netSession.joined == 1 && app.netSession.playMode == 5, "play mode 5 enters the game");
                Assert.True(NetworkSession.Instance.syncEnabled && Time.timeScale == 1f, "time sync on, the clock running");
                Assert.Equal("93 4 True 2 300 9 2", world.levelId + " " + app.playerData.currentArea + " " + world.enteredByNetwork + " "
                    + world.matchValueC + " " + world.matchValueD + " " + hero.teamSize + " " + hero.teamQuarter,
                    "the group, its area, the marker, C and D, the room's team size and its quarter in versus play");
                Assert.True(log.Exists(line => line.Value.Contains("loading level NoSuchMatchLevel")), "the group's level loads");
                app.EndNetworkSession();
                hero.teamQuarter = 0;
                new GameResumeReply { valueA = 12, valueB1 = 6, valueB2 = 93, valueB3 = 0, valueB5 = 8, flagF = true }.Handle();
                Assert.Equal("1 0 12 True 93 6 8 2", app.netSession.joined + " " + app.netSession.playMode + " " + GameFlags.Instance.roomId + " "
                    + GameFlags.Instance.readyFlag + " " + world.levelId + " " + app.playerData.currentArea + " " + hero.teamSize + " "
                    + hero.teamQuarter, "a resume takes the room, the ready mark, B1 as the area and B5 as the team size, quartered even in co-op");
                EngineHost.RunFrame(0.1f);
            }
            finally
            {
                app.EndNetworkSession();
                NetworkSession.Instance.DisableTimeSync();
                config.levels.Remove(level.sceneName);
                world.LocalPlayer = savedHero;
                world.levelId = savedLevel;
                app.playerData.currentArea = savedArea;
                world.enteredByNetwork = false;
                GameFlags.Instance.readyFlag = false;
                GameFlags.Instance.roomParamA = 0;
            }
        }

        public static void TheDefaultEndpointIsTheLoginSetting()
        {
            var connection = new NetworkConnection();
            Assert.Equal("127.0.0.1:10295", connection.defaultHost + ":" + connection.defaultPort, "net.login");
            Assert.True(connection.streamTransport != null && connection.asyncTransport == null, "stream mode");
            var robot = new NetworkConnection(true);
            Assert.True(robot.asyncTransport != null && robot.defaultHost == NetSettings.AsyncHost, "the asynchronous mode's host");
        }
    }
}
