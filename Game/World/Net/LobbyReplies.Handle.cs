using System;
using System.Net;
using TarneEngine;

namespace TarneGame
{
    // What the game does with the replies of the login, lobby and game start, on the main thread.
    // The lobby screens, the scene change and the level entry that some of them go on to come
    // with their own parts of the game.

    public sealed partial class LoginReply
    {
        // Set by an accepted login whose mode counts it as a new login; the time of that login.
        public static bool LoggedIn;
        public static DateTime LoginTime;

        public override void Handle()
        {
            if (!Accepted)
            {
                NetLog.Warning("net: login refused, result " + result);
                Refuse(result);
                return;
            }
            NetLog.Info("net: login accepted");
            LoggedIn = false;
            PlayerProfile profile = GameApp.Instance.profile;
            if (loginMode == 1)
            {
                // A new day's login: the daily reward moves on to the next of its five days.
                profile.AdvanceRotation5(1);
                CoopLobbyScreen.ShowExtraPanelOnJoin = true;
            }
            else if (loginMode >= 2)
            {
                // A new session: the lottery may ask for its link again.
                profile.linkPromptDone = false;
            }
            if (loginMode >= 1)
            {
                LoggedIn = true;
                LoginTime = DateTime.Now;
                // Every lottery machine gets its free reshuffle.
                ElementRegistry.Instance.RerollAllFree();
            }
            string toHost;
            int toPort;
            IPAddress numeric;
            if (!NetSettings.TryParseEndpoint(address, out toHost, out toPort) || !IPAddress.TryParse(toHost, out numeric))
            {
                NetLog.Error("net: login refused: the game server's address \"" + address + "\" is not a numeric host, a colon and a port of 1-65535");
                Refuse(9);
                return;
            }
            if (result == 11)
                toHost = NetSettings.Result11Host;
            GameApp app = GameApp.Instance;
            NetworkConnection connection = app.CreateNetClient(toHost, toPort);
            app.playerData.record.serverId = accountValue;
            connection.Send(new GameLoginMessage(app.playerData.record.name, accountValue, 0));
            NetLog.Info("net: logging in to the game server at " + toHost + ":" + toPort);
        }

        // Back to playing alone, and the box of the result: 3, 4 and 7 one, 5 another, 9 a third.
        // The login is answered, so its wait goes: left up, its time-out would later put a box of
        // its own over the game, for a screen the refusal's box has closed.
        static void Refuse(int result)
        {
            GameApp.Instance.EndNetworkSession();
            ScreenWait.Hide();
            int box = BoxFor(result);
            if (box >= 0)
                NetMessageBoxes.Request(box);
        }

        public static int BoxFor(int result)
        {
            switch (result)
            {
                case 3: case 4: case 7: return 15;
                case 5: return 16;
                case 9: return 14;
                default: return -1;
            }
        }
    }

    public sealed partial class AccountReply
    {
        public override void Handle()
        {
            if (!ok)
            {
                NetLog.Warning("net: the game server refused the account");
                NetMessageBoxes.Request(17);
                return;
            }
            GameApp app = GameApp.Instance;
            NetworkSession.Instance.Heard();
            GameFlags.Instance.playerId = ownId;
            WorldState world = app.worldState;
            app.netClient.Send(new PlayerRecordMessage(app.profile, world != null ? world.LocalPlayer : null, app.playerData));
            SceneChangeRequest flow = app.MainController;
            int scene = flow != null ? flow.Current : -1;
            // The lobby open counts as its state: a screen may show it over another flow state.
            if (scene == CoopLobbyScreen.FlowState || CoopLobbyScreen.Instance != null)
            {
                app.netClient.Send(ItemListMessage.Of(app.playerData.questLog));
                RoomListPanel list = RoomListPanel.Current;
                if (list != null)
                    list.OnSessionJoined();
                app.netSession.joined = 0;
            }
            else if (scene == MatchQueuePanel.PartyState)
            {
                if (MatchQueuePanel.Instance != null)
                    MatchQueuePanel.Instance.OnSessionJoined();
                app.netSession.joined = 0;
            }
            AchievementManager.AddProgress(18, 1, 0);
            app.netSession.connectionMode = 1;
            NetLog.Info("net: online as " + ownId);
        }

        public override void HandleFor(NetDriver driver)
        {
            if (!ok)
                return;
            NetLog.Info("net: driver online as " + ownId);
            driver.Session.Heard();
            driver.ownId = ownId;
            driver.loggedIn = true;
            driver.Send(new PlayerRecordMessage(driver));
            driver.ChangeState(1);
        }
    }

    public sealed partial class RoomCreatedReply
    {
        public override void Handle()
        {
            NetLog.Info("net: room created, code " + code);
            CoopLobbyScreen lobby = CoopLobbyScreen.Instance;
            RoomCreatePanel panel = lobby != null && CoopLobbyScreen.IsActive(lobby.createPanel) ? lobby.createPanel.GetComponent<RoomCreatePanel>() : null;
            if (code == -1)
            {
                if (panel != null)
                {
                    ScreenWait.Hide();
                    RoomListPanel.ShowBox(panel, LocalizationManager.Instance.GetText(GameLiterals.TextKeys.NetBox19), MessageId.RoomRefused);
                }
                else
                {
                    NetMessageBoxes.Request(19);
                }
                return;
            }
            GameFlags flags = GameFlags.Instance;
            flags.roomName = text ?? "";
            flags.roomId = code;
            flags.inRoom = 1;
            flags.leaderId = flags.playerId;
            if (panel != null)
                panel.OnRoomCreated(flags.roomName);
        }

        public override void HandleFor(NetDriver driver)
        {
            driver.waiting = false;
            if (code == -1)
                return;
            driver.roomCode = code;
            driver.hasRoom = true;
            driver.ChangeState(3);
            driver.Send(new Message9());
        }
    }

    public sealed partial class RoomJoinReply
    {
        public override void Handle()
        {
            GameFlags flags = GameFlags.Instance;
            RoomListPanel list = RoomListPanel.Current;
            bool listShown = list != null && list.gameObject.activeInHierarchy;
            if (code == -1)
            {
                NetLog.Info("net: room join refused");
                flags.roomId = -1;
                if (listShown)
                    list.OnJoinRefused();
                return;
            }
            NetLog.Info("net: joined room " + code + " in play mode " + playMode);
            flags.roomId = code;
            flags.roomParamA = valueB;
            flags.roomParamC = value;
            flags.SetMatchMinutes(value);
            flags.roomParamD = valueD;
            flags.roomParamE = valueE;
            flags.sharedChain = valueF;
            flags.shareQuestChain = false;
            GameApp.Instance.netSession.playMode = playMode;
            GameApp.Instance.netClient.Send(new Message19());
            if (listShown)
                list.OnJoined();
        }

        public override void HandleFor(NetDriver driver)
        {
            driver.waiting = false;
            if (code == -1)
                return;
            driver.ChangeState(4);
            driver.Send(new Message19());
        }
    }

    public sealed partial class RoomListReply
    {
        // The last page the server sent, for the lobby.
        public static RoomListReply Last;

        public override void Handle()
        {
            NetLog.Info("net: " + rooms.Count + " rooms on page " + page);
            Last = this;
            RoomListPanel list = RoomListPanel.Current;
            if (list != null)
                list.SetRooms(rooms, page);
        }

        // The driver joins the first room on which its die shows more than 50, or none.
        public override void HandleFor(NetDriver driver)
        {
            foreach (RoomInfo room in rooms)
                if (driver.Roll() > 50)
                {
                    driver.Send(new JoinRoomMessage(room.roomId, driver.joinValueA, driver.joinValueB));
                    return;
                }
            driver.OnNoRoomJoined();
        }
    }

    public sealed partial class Reply8
    {
        public static Reply8 Last;

        public override void Handle()
        {
            Last = this;
            RoomListPanel list = RoomListPanel.Current;
            if (list != null)
                list.ShowDetails(room);
        }
    }

    // A game's start or resume: the checks, then the way into the match's level. A play mode the
    // game lacks or a level group without a level ends the session as a refused login does, and
    // no in-game message passes.
    static class GameEntry
    {
        public const int HighestPlayMode = 5;

        public static bool Admit(int playMode, string what)
        {
            if (playMode <= HighestPlayMode)
                return true;
            Refuse(what + " refused: play mode " + playMode + " is none of the game's");
            return false;
        }

        // The group's level, or null once the entry is refused.
        public static LevelConfig LevelOf(byte group, string what)
        {
            LevelConfig level = GameApp.Instance.GetWorldState().ListFlaggedLevels(group);
            if (level == null)
                Refuse(what + " refused: level group " + group + " has no level");
            return level;
        }

        static void Refuse(string why)
        {
            NetLog.Error("net: " + why);
            GameApp.Instance.EndNetworkSession();
            NetMessageBoxes.Request(14);
        }

        // The driver's unit announced on its connection as the game entry requires.
        public static void AnnounceDriver(NetDriver driver)
        {
            driver.Send(new PlayerInfoRequest(driver.unitByteA, driver.unitByteB, driver.unitValueA, driver.unitValueB, 0,
                driver.weapons, 0));
        }

        public static void Enter(int playMode)
        {
            NetSessionState session = GameApp.Instance.netSession;
            session.playMode = playMode;
            session.joined = 1;
            Time.timeScale = 1f;
            // The game's first level start tells the server the hero's whole record (101); the
            // roster that answers it clears this, and later starts tell only where he stands.
            WorldState.levelEntryAdmitted = true;
        }

        // The scene change, the group and its byte, the hero's team size, then the level loads;
        // its start announces the hero to the server.
        public static void LoadLevel(LevelConfig level, byte area, byte teamSize, bool quarterTeam)
        {
            GameApp app = GameApp.Instance;
            var flow = app.MainController as WorldSceneController;
            if (flow != null)
            {
                // The screen the start came in (the lobby, the mode match) closes now, while the
                // level it covers is still up: the request alone waits for a frame of the
                // controller's that the load leaves none of.
                flow.ClosePanel(flow.Current);
                flow.Set(6, true, false, false);
            }
            WorldState world = app.GetWorldState();
            world.levelId = level.levelId;
            app.playerData.currentArea = area;
            LocalHero hero = world.LocalPlayer;
            if (hero != null)
            {
                hero.teamSize = teamSize;
                if (quarterTeam)
                    hero.teamQuarter = teamSize / 4;
            }
            world.enteredByNetwork = true;
            NetworkSession.Instance.EnableTimeSync();
            if (app.levelContext != null)
                app.levelContext.SetupUnits();
            NetLog.Info("net: loading level " + level.sceneName + " of group " + level.levelId);
            Application.LoadLevel(level.sceneName);
        }
    }

    public sealed partial class GameStartReply
    {
        public override void Handle()
        {
            NetLog.Info("net: the game starts in play mode " + playMode + ", level group " + levelGroup);
            if (!GameEntry.Admit(playMode, "game start"))
                return;
            LevelConfig level = GameEntry.LevelOf(levelGroup, "game start");
            if (level == null)
                return;
            GameEntry.Enter(playMode);
            // A team match started afresh needs its point set as much as a resumed one: without
            // it the server's point list (303) has nowhere to go and no point can be taken.
            GameApp.Instance.CreateTeamState();
            if (MatchQueuePanel.Instance != null)
                MatchQueuePanel.Instance.OnMatchReady();
            WorldState world = GameApp.Instance.GetWorldState();
            world.matchValueC = valueC;
            world.matchValueD = valueD;
            GameEntry.LoadLevel(level, level.areaId, GameFlags.Instance.roomParamA, GameApp.Instance.netSession.IsVersusMode());
        }

        public override void HandleFor(NetDriver driver)
        {
            if (playMode > GameEntry.HighestPlayMode)
            {
                NetLog.Error("net: driver's game start refused: play mode " + playMode);
                return;
            }
            driver.SessionState.playMode = playMode;
            driver.SessionState.joined = 1;
            // The state's change enters the start's scene: its group is set first.
            driver.startValue = valueD;
            driver.levelGroup = levelGroup;
            driver.ChangeState(5);
            GameEntry.AnnounceDriver(driver);
            driver.Session.EnableTimeSync();
            NetLog.Info("net: driver in the game, play mode " + playMode);
        }
    }

    public sealed partial class GameResumeReply
    {
        public override void Handle()
        {
            NetLog.Info("net: the game resumes in play mode " + valueB3 + ", level group " + valueB2);
            if (!GameEntry.Admit(valueB3, "game resume"))
                return;
            LevelConfig level = GameEntry.LevelOf(valueB2, "game resume");
            if (level == null)
                return;
            GameEntry.Enter(valueB3);
            GameApp.Instance.CreateTeamState();
            GameFlags flags = GameFlags.Instance;
            flags.roomId = valueA;
            flags.readyFlag = flagF;
            GameEntry.LoadLevel(level, valueB1, valueB5, true);
        }

        public override void HandleFor(NetDriver driver)
        {
            if (valueB3 > GameEntry.HighestPlayMode)
            {
                NetLog.Error("net: driver's game resume refused: play mode " + valueB3);
                return;
            }
            driver.SessionState.playMode = valueB3;
            driver.SessionState.joined = 1;
            driver.levelGroup = valueB2;
            GameEntry.AnnounceDriver(driver);
            NetLog.Info("net: driver back in the game, play mode " + valueB3);
            driver.OnSceneChanged(valueB2);
        }
    }

    public sealed partial class LeaderReply
    {
        public override void Handle()
        {
            GameFlags flags = GameFlags.Instance;
            flags.leaderId = unitId;
            WorldState world = GameApp.Instance.worldState;
            LocalHero own = world != null ? world.LocalPlayer : null;
            bool leads = unitId == flags.playerId;
            flags.shareQuestChain = leads;
            if (own != null)
                own.partyLeader = leads;
            if (world != null)
                foreach (Player unit in world.players)
                    if (unit != null)
                        unit.partyLeader = !leads && unit.playerId == unitId;
            NetLog.Info("net: unit " + unitId + " leads the room" + (leads ? " (this player)" : ""));
            if (!leads)
                return;
            // The leader's tracked chain is the room's.
            QuestLog log = GameApp.Instance.playerData.questLog;
            log.PublishTrackedChain();
            log.FlashQuestHudDefault();
        }

        public override void HandleFor(NetDriver driver)
        {
            driver.leaderId = unitId;
            driver.isLeader = unitId == driver.ownId;
        }
    }

    public sealed partial class ReadyReply
    {
        public override void Handle()
        {
            GameFlags flags = GameFlags.Instance;
            WorldState world = GameApp.Instance.worldState;
            LocalHero own = world != null ? world.LocalPlayer : null;
            if (unitId != flags.playerId)
            {
                Player unit = world != null ? world.FindUnitById(unitId) : null;
                if (unit != null)
                    unit.readyFlag = true;
                NetLog.Info("net: unit " + unitId + " is ready" + (unit == null ? ", but is none of the room's" : ""));
            }
            else
            {
                if (own != null)
                    own.readyFlag = true;
                NetLog.Info("net: this player is ready");
                if (MatchQueuePanel.Instance != null)
                    MatchQueuePanel.Instance.OnQueueOpened();
            }
            if (AllReady(world) && MatchQueuePanel.Instance != null)
                MatchQueuePanel.Instance.StartMatch();
        }

        // The own unit and every other of the room marked ready.
        public static bool AllReady(WorldState world)
        {
            if (world == null || world.LocalPlayer == null || !world.LocalPlayer.readyFlag)
                return false;
            foreach (Player unit in world.players)
                if (unit != null && !unit.readyFlag)
                    return false;
            return true;
        }
    }

    public sealed partial class CurrencyReply
    {
        public override void Handle()
        {
            GameApp.Instance.profile.AddCapped(amount);
            ItemShopScreen shop = ItemShopScreen.Instance;
            if (shop == null)
                return;
            NetLog.Info("net: " + amount + " currency granted in the shop");
            shop.OnCurrencyGranted(amount);
        }
    }

    public sealed partial class RecordListReply
    {
        public override void Handle()
        {
            VersusRanking.Replace(total, entries);
            NetLog.Info("net: " + entries.Count + " ranking entries of " + total);
            if (RankingPanel.Current != null)
                RankingPanel.Current.Build();
        }
    }

    public sealed partial class RecordReply
    {
        // The player's own entry, as the last 27 gave it.
        public static VersusEntry Own;

        public override void Handle()
        {
            Own = entry;
            PlayerData data = GameApp.Instance.playerData;
            if (data != null)
            {
                data.netRecords = new INetRecord[] { entry };
                data.record.serverId = entry.PlayerId;
            }
            if (RankingPanel.Current != null)
                RankingPanel.Current.Build();
            // The match panel's roster lists the players with an entry: the hero's line comes now.
            if (MatchQueuePanel.Instance != null)
                MatchQueuePanel.Instance.OnRosterChanged();
        }
    }

    public sealed partial class Reply30
    {
        public override void Handle()
        {
            NetLog.Info("net: queue notice " + (flag ? "refused" : "waiting " + value));
            MatchQueuePanel panel = MatchQueuePanel.Instance;
            if (panel == null)
                return;
            if (flag)
                panel.OnQueueRefused();
            else
                panel.OnQueued(value);
        }

        public override void HandleFor(NetDriver driver)
        {
            driver.OnQueueNotice(flag, value);
        }
    }
}
