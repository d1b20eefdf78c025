using System.Runtime.CompilerServices;
using TarneEngine;

namespace TarneGame
{
    // One state of a robot's session: it reacts to the robot's tick and to the event codes the
    // robot's message handlers post, and calls back into its owner for the work.
    public class RobotUserState
    {
        public RobotUser Owner { get; set; }

        public void Enter() { OnEnter(); }
        public void Exit() { OnExit(); }
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        public void Update(int eventCode) { OnUpdate(eventCode); }

        protected virtual void OnUpdate(int eventCode) { }
        protected virtual void OnExit() { }
        protected virtual void OnEnter() { }
    }

    // State 0: makes the robot's character once, then goes to log in.
    public class RobotCreateState : RobotUserState
    {
        public const string NamePrefix = "Robot";

        protected override void OnEnter()
        {
            Owner.CreateCharacter(NamePrefix + Owner.RobotNumber, Random.Range(1, 5), Random.Range(0, 2));
            Owner.ChangeState(RobotUser.LoginStateId);
        }
    }

    // State 1: logs in once 5-9 s after entry and waits for the answer (event 1). A login that
    // stays unanswered for 30 s disconnects, which starts the state afresh.
    public class RobotLoginState : RobotUserState
    {
        public const float AnswerTimeout = 30f;

        public readonly CooldownTimer LoginTimer = new CooldownTimer();
        public readonly CooldownTimer AnswerTimer = new CooldownTimer();

        protected override void OnEnter()
        {
            LoginTimer.Start(Random.Range(5, 10), false);
            AnswerTimer.Start(AnswerTimeout, false);
        }

        protected override void OnUpdate(int eventCode)
        {
            if (eventCode == RobotUser.LoggedInEvent)
            {
                Owner.ChangeState(RobotUser.RoomStateId);
                return;
            }
            if (LoginTimer.IsReady())
            {
                Owner.RunLogin();
                LoginTimer.Pause();
            }
            if (AnswerTimer.IsReady())
            {
                Debug.LogWarning("robot " + Owner.RobotNumber + ": no login answer in " + AnswerTimeout + " s; logging in afresh");
                AnswerTimer.Pause();
                Owner.Disconnect();
            }
        }
    }

    // State 2: steps the room action every tick until the game starts for the robot (event 5).
    public class RobotRoomState : RobotUserState
    {
        protected override void OnEnter()
        {
            Owner.RoomStep = 0;
            Owner.Room.CurrentStep = 0;
        }

        protected override void OnUpdate(int eventCode)
        {
            if (eventCode == RobotUser.RoomListEvent || eventCode == RobotUser.RoomJoinedEvent)
            {
                Owner.Room.Answered = true;
                return;
            }
            if (eventCode == RobotUser.GameStartEvent)
            {
                Owner.ChangeState(RobotUser.PlayingStateId);
                return;
            }
            Owner.StepRoom(eventCode);
        }
    }

    // State 3: walks twice a second, sends its pose five times a second, runs its combat and scene
    // traffic, and disconnects when the connection is gone or after a 10-15 minute session.
    public class RobotPlayingState : RobotUserState
    {
        public readonly CooldownTimer PoseTimer = new CooldownTimer();
        public readonly CooldownTimer WalkTimer = new CooldownTimer();
        public readonly CooldownTimer SessionTimer = new CooldownTimer();

        protected override void OnEnter()
        {
            Owner.ResetNavigator();
            PoseTimer.Start(0.2f, false);
            WalkTimer.Start(0.5f, false);
            SessionTimer.Start(Random.Range(600f, 900f), false);
        }

        protected override void OnUpdate(int eventCode)
        {
            float now = Owner.Now;
            if (WalkTimer.IsReadyAt(now))
            {
                WalkTimer.Restart();
                Owner.StepWalkPattern();
            }
            if (PoseTimer.IsReadyAt(now))
            {
                PoseTimer.Restart();
                Owner.SendPose();
            }
            Owner.UpdateCombat();
            Owner.UpdateNavigator();
            NetworkConnection connection = Owner.Connection;
            if (connection == null || !connection.HasOpenStream)
                Owner.Disconnect();
            if (SessionTimer.IsReadyAt(now))
            {
                SessionTimer.Restart();
                Owner.Disconnect();
            }
        }
    }
}
