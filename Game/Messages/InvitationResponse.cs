using System;
using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // 162: one step of an invitation to follow another player: the invitation (kind 0), its
    // acceptance (1) and its end (2), for one of four invitation types. The message keeps what it
    // read; Handle copies it into the type's shared handler on the main thread, so that a second
    // message read meanwhile cannot change the first one's data.
    public sealed class InvitationResponse : NetReply
    {
        static readonly InvitationHandler[] s_Handlers =
        {
            new PanelInvitationHandler(), new MapInvitationHandler(), new LevelInvitationHandler(), new ReturnInvitationHandler(),
        };

        public byte kind;
        public byte typeIndex;
        public InvitationHandler handler;
        public int inviterId;
        public byte area;
        public byte level;
        public short position;
        public readonly List<int> memberIds = new List<int>();

        public static InvitationHandler HandlerFor(byte typeIndex)
        {
            return typeIndex < s_Handlers.Length ? s_Handlers[typeIndex] : null;
        }

        public override void Deserialize(byte[] payload)
        {
            ByteBuffer reader = Reader(payload);
            kind = reader.ReadByte();
            typeIndex = reader.ReadByte();
            handler = HandlerFor(typeIndex);
            if (kind > 2)
                return;
            if (handler == null)
                throw new ArgumentOutOfRangeException("typeIndex", typeIndex, "invitation: no type " + typeIndex);
            if (kind == 0)
            {
                inviterId = reader.ReadInt32();
                handler.ReadFields(reader, this);
                return;
            }
            reader.ReadInt32();
            int count = reader.ReadInt32();
            // Each id takes four bytes: a count beyond what is left cannot be read.
            if (count > (reader.buffer.Length - reader.position) / 4)
                throw new ArgumentOutOfRangeException("count", count, "invitation: more ids than bytes");
            for (int i = 0; i < count; ++i)
                memberIds.Add(reader.ReadInt32());
        }

        public override void Handle()
        {
            Debug.Log(InvitationHandler.kLog + "kind " + kind + ", type " + typeIndex);
            if (handler == null || kind > 2)
                return;
            handler.Take(this);
            if (kind == 0)
                handler.OnInvite();
            else if (kind == 1)
                handler.OnAccepted();
            else
                handler.OnClosed();
        }

        public override void HandleFor(NetDriver driver)
        {
            if (handler == null || kind > 1)
                return;
            handler.Take(this);
            if (kind == 0)
                handler.AutoAnswerForRobot(driver);
            else
                handler.OnAcceptedForRobot(driver);
        }
    }

    // The steps of one invitation type; it keeps the data of the latest invitation of its type and
    // listens to the question's message box.
    public abstract class InvitationHandler : IMessageBoxHandler
    {
        public const string kLog = "invitation: ";
        public const MessageId QuestionBox = MessageId.Message4;
        public const MessageId NoticeBox = MessageId.StatusNotice;
        public const byte QuestionButtons = 6;
        public const byte WaitingButtons = 4;
        public const byte NoticeButtons = 2;
        // State reports: declined for a player who could take it, for one who could not, by choice.
        public const byte DeclinedUnshown = 0;
        public const byte DeclinedUnable = 1;
        public const byte DeclinedByChoice = 3;

        public const string WaitText = "invite.wait";
        public const string SeparatorText = "invite.separator";
        public const string NoticeText = "invite.notice";

        public readonly List<int> MemberIds = new List<int>();
        public int InviterId;

        protected abstract string InviteText { get; }

        protected static GameApp App { get { return GameApp.Instance; } }

        public int OwnPlayerId { get { return GameFlags.Instance.playerId; } }

        protected bool IsInviter { get { return OwnPlayerId == InviterId; } }

        protected static string Text(string key)
        {
            return LocalizationManager.Instance.GetText(key);
        }

        // The type's own fields of an invitation, read into the message.
        public virtual void ReadFields(ByteBuffer reader, InvitationResponse message)
        {
        }

        // The message's data becomes the handler's: a new invitation starts a new member list.
        public virtual void Take(InvitationResponse message)
        {
            if (message.kind == 0)
            {
                MemberIds.Clear();
                InviterId = message.inviterId;
                TakeFields(message);
            }
            else
                MemberIds.AddRange(message.memberIds);
        }

        protected virtual void TakeFields(InvitationResponse message)
        {
        }

        public abstract void OnInvite();
        public abstract void OnAccepted();

        public virtual void OnClosed()
        {
            MessageBox box = MessageBox.Instance;
            if (box != null && (box.GetMessageId() == QuestionBox || box.IsShowing() == 7 || box.IsShowing() == WaitingButtons))
                box.Hide();
            if (CanPrompt())
                SetBusy(false);
        }

        public virtual void OnAcceptedForRobot(NetDriver robot)
        {
        }

        // A robot answers yes nine times in ten.
        public virtual void AutoAnswerForRobot(NetDriver robot)
        {
            robot.OnInvited(-1);
            AnswerForRobot(robot);
        }

        protected static void AnswerForRobot(NetDriver robot)
        {
            if (robot.Roll() >= 90)
            {
                robot.Send(new InviteReplyRequest(robot.ownId, false));
                robot.Send(new InviteStateRequest(robot.ownId, DeclinedByChoice));
            }
            else
                robot.Send(new InviteReplyRequest(robot.ownId, true));
        }

        public void OnMessageBoxButton(MessageBoxPanel panel, int value)
        {
            if (panel == null || panel.MessageId != QuestionBox)
                return;
            if (value == 0)
            {
                Reply(true);
                ShowWaiting(Text(WaitText));
            }
            else if (value == 1)
            {
                Reply(false);
                Report(DeclinedByChoice);
            }
        }

        // Asks the player when a question can be shown; otherwise declines on the player's behalf
        // and lets the flag go, so that the next invitation is not refused as busy.
        public void ShowPrompt(string text)
        {
            MessageBox box = MessageBox.Instance;
            if (CanPrompt() && box != null)
            {
                box.Show(this, text, QuestionButtons, QuestionBox);
                return;
            }
            Reply(false);
            // Said, with the kind of the box that stood in the way, since the player sees nothing.
            FlowLog.Write(kLog + "not asked, declined: " + (box != null && box.IsShowing() != 0 ? "a box of kind " + box.IsShowing() + " is up" : "no question can show"));
            LocalHero hero = Hero;
            // Without the world's flow or a local player nobody could have been asked.
            bool askable = App.MainController is WorldSceneController && hero != null;
            if (askable && hero.CanReceiveInvite())
            {
                Report(DeclinedUnshown);
                // Over another box the notice would take the place of the question the player
                // is answering.
                PlayerStatusBar notice = InvitationNotice;
                if (box != null && box.Exists() == false && notice != null)
                    notice.ShowNotice();
            }
            else
                Report(DeclinedUnable);
            SetBusy(false);
        }

        // The screen that tells the player an invitation could not be shown: the status bar, over
        // the screens where no question can show; none in a scene without one.
        public static PlayerStatusBar InvitationNotice { get { return PlayerStatusBar.Instance; } }

        protected bool CanPrompt()
        {
            var flow = App.MainController as WorldSceneController;
            LocalHero hero = Hero;
            return flow != null && hero != null && flow.CanShowPopup() && hero.CanReceiveInvite();
        }

        protected static LocalHero Hero
        {
            get
            {
                WorldState world = App.GetWorldState();
                return world != null ? world.LocalPlayer : null;
            }
        }

        protected static void SetBusy(bool busy)
        {
            LocalHero hero = Hero;
            if (hero != null && hero.controller != null)
                hero.controller.InviteBusy = busy;
        }

        protected void Reply(bool accepted)
        {
            Send(new InviteReplyRequest(OwnPlayerId, accepted));
        }

        protected void Report(byte state)
        {
            Send(new InviteStateRequest(OwnPlayerId, state));
        }

        protected static void ShowWaiting(string text)
        {
            MessageBox box = MessageBox.Instance;
            if (box != null)
                box.ShowSimple(NetMessageBoxes.Listener, text, WaitingButtons);
        }

        // The inviter follows its own invitation at once; the others are asked.
        protected void AnswerOrAsk()
        {
            if (IsInviter)
            {
                Reply(true);
                ShowWaiting(Text(WaitText));
            }
            else
                ShowPrompt(Text(InviteText));
        }

        static void Send(NetMessage message)
        {
            if (App.netClient != null)
                App.netClient.Send(message);
        }

        protected static void Hide()
        {
            if (MessageBox.Instance != null)
                MessageBox.Instance.Hide();
        }
    }

    // The shared panel is the room's encounter: the switcher's exit fades out (choice 0), its
    // entry fades back in with the player at the level's start, joined to it (choice 1).
    public sealed class PanelInvitationHandler : InvitationHandler, ITransitionListener
    {
        public const int FadedOut = 0;
        public const int Entered = 1;
        const int kEnteredAchievement = 40;

        public byte Area;

        protected override string InviteText { get { return "invite.panel"; } }

        public override void ReadFields(ByteBuffer reader, InvitationResponse message)
        {
            message.area = reader.ReadByte();
        }

        protected override void TakeFields(InvitationResponse message)
        {
            Area = message.area;
        }

        public override void OnInvite()
        {
            Debug.Log(kLog + "panel " + Area + " from " + InviterId);
            GameFlags.Instance.InviteArea = Area;
            SetBusy(true);
            AnswerOrAsk();
        }

        public override void OnAccepted()
        {
            Hide();
            SetBusy(false);
            PanelSwitcher.Instance.ShowWithData(PanelSwitcher.ExitPanel, this);
        }

        public void OnTransitionDone(bool entered)
        {
            OnPanelResult(entered ? Entered : FadedOut);
        }

        public void OnPanelResult(int choice)
        {
            if (choice == FadedOut)
            {
                PanelSwitcher.Instance.ShowWithData(PanelSwitcher.EntryPanel, this);
                return;
            }
            if (choice != Entered)
                return;
            WorldState world = App.GetWorldState();
            if (world != null)
                world.InviteEntered = 1;
            FlowLog.Write(kLog + "entered the shared panel " + Area);
            AchievementManager.Instance.AddProgress(AchievementProgress.Create(kEnteredAchievement, 0));
            LocalHero hero = Hero;
            if (hero != null)
            {
                if (hero.collider != null)
                    hero.collider.enabled = false;
                hero.PlaceAtSpawn();
            }
            EncounterDirector.EnterFollowUp();
        }
    }

    public sealed class MapInvitationHandler : InvitationHandler
    {
        public byte Area;
        public byte Level;
        public short Position;

        protected override string InviteText { get { return "invite.map"; } }

        public override void ReadFields(ByteBuffer reader, InvitationResponse message)
        {
            message.area = reader.ReadByte();
            message.level = reader.ReadByte();
            message.position = reader.ReadInt16();
        }

        protected override void TakeFields(InvitationResponse message)
        {
            Area = message.area;
            Level = message.level;
            Position = message.position;
        }

        public override void OnInvite()
        {
            Debug.Log(kLog + "map " + Area + "/" + Level + " from " + InviterId);
            GameFlags.Instance.InviteArea = Area;
            SetBusy(true);
            AnswerOrAsk();
        }

        public override void OnAccepted()
        {
            Hide();
            SetBusy(false);
            MapProgressTracker.Instance.Start(GameFlags.Instance.InviteArea, Level, Position);
            Debug.Log(kLog + "map accepted: " + GameFlags.Instance.InviteArea + "/" + Level + " at " + Position);
        }

        public override void OnClosed()
        {
            Debug.Log(kLog + "map closed");
            base.OnClosed();
        }
    }

    public sealed class LevelInvitationHandler : InvitationHandler
    {
        public byte Area;
        public byte Level;
        public short Position;

        protected override string InviteText { get { return "invite.level"; } }

        public override void ReadFields(ByteBuffer reader, InvitationResponse message)
        {
            message.area = reader.ReadByte();
            message.level = reader.ReadByte();
            message.position = reader.ReadInt16();
        }

        protected override void TakeFields(InvitationResponse message)
        {
            Area = message.area;
            Level = message.level;
            Position = message.position;
        }

        static bool IsCurrentLevel(byte level)
        {
            WorldState world = App.GetWorldState();
            return world != null && world.LevelId == level;
        }

        public override void OnInvite()
        {
            Debug.Log(kLog + "level " + Level + " from " + InviterId);
            GameFlags.Instance.InviteArea = Area;
            WorldState world = App.GetWorldState();
            if (world != null)
                world.InvitePosition = Position;
            SetBusy(true);
            string name = LevelName();
            string separator = Text(SeparatorText);
            if (!IsInviter && !IsCurrentLevel(Level))
            {
                ShowPrompt(Text(InviteText) + separator + name);
                return;
            }
            Reply(true);
            if (MessageBox.Instance != null && !MessageBox.Instance.Exists())
                ShowWaiting(Text(WaitText) + separator + name);
        }

        string LevelName()
        {
            WorldState world = App.GetWorldState();
            LevelConfig config = world != null ? world.GetLevelConfig(Level) : null;
            return config != null ? config.title : "";
        }

        public override void OnAccepted()
        {
            Debug.Log(kLog + "level " + Level + " accepted");
            Hide();
            SetBusy(false);
            PendingLevelCosts.Instance.Commit();
            if (IsCurrentLevel(Level))
                return;
            if (App.netSession.IsMatchActive())
            {
                if (BattleWaveManager.Instance != null)
                    BattleWaveManager.Instance.EndBattle(Hero, false);
                return;
            }
            var flow = App.MainController as WorldSceneController;
            if (flow != null)
                flow.SelectLevelGroup(Level);
        }

        public override void AutoAnswerForRobot(NetDriver robot)
        {
            robot.OnInvited(Position);
            AnswerForRobot(robot);
        }

        public override void OnAcceptedForRobot(NetDriver robot)
        {
            robot.OnInvitedLevelEntered(Level);
        }

        public override void OnClosed()
        {
            Debug.Log(kLog + "level closed");
            base.OnClosed();
            PendingLevelCosts.Instance.Cancel();
        }
    }

    public sealed class ReturnInvitationHandler : InvitationHandler
    {
        protected override string InviteText { get { return "invite.return"; } }

        public override void OnInvite()
        {
            Debug.Log(kLog + "return from " + InviterId);
            SetBusy(true);
            AnswerOrAsk();
        }

        // The room goes back together: its return scene is the match panel (37 or 38).
        public override void OnAccepted()
        {
            Hide();
            SetBusy(false);
            MatchQueuePanel.RequestReturnState();
            Debug.Log(kLog + "return accepted");
        }

        // The robot leaves its versus entry and asks for a match of either kind.
        public override void OnAcceptedForRobot(NetDriver robot)
        {
            robot.Send(new Message27(-1));
            robot.Send(new Message29((byte)(robot.Roll() < 50 ? 0 : 1)));
        }

        public override void OnClosed()
        {
            Debug.Log(kLog + "return closed");
            base.OnClosed();
        }
    }
}
