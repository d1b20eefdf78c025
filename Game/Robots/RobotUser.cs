using TarneEngine;

namespace TarneGame
{
    // The robot's session work its states call for: logging in, the room action, walking, the pose,
    // the scene and combat traffic. The robot's own parts implement it; a test may count it.
    public interface IRobotActions
    {
        void RunLogin(RobotUser robot);
        void StepRoom(RobotUser robot, int eventCode);
        void StepWalkPattern(RobotUser robot);
        void SendPose(RobotUser robot);
        void ResetNavigator(RobotUser robot);
        void UpdateNavigator(RobotUser robot);
        void UpdateCombat(RobotUser robot);
    }

    // A simulated player that runs a whole client session against the game server's robot port:
    // its state machine cycles between logging in, entering a room and playing. The login, room,
    // walk, pose, scene and combat work go to its actions.
    public class RobotUser : MonoBehaviour
    {
        public const int CreateStateId = 0;
        public const int LoginStateId = 1;
        public const int RoomStateId = 2;
        public const int PlayingStateId = 3;

        // Posted by the handlers of server messages 12, 4, 5 and 9.
        public const int LoggedInEvent = 1;
        public const int RoomListEvent = 3;
        public const int RoomJoinedEvent = 4;
        public const int GameStartEvent = 5;

        public int RobotNumber;
        public RobotUserState State;
        public RobotUserState PendingState;
        public int PendingEvent;
        public NetworkConnection Connection;
        // The room action's step; 0 is its start.
        public int RoomStep;
        public IRobotActions Actions;
        public string CharacterName;
        public int CharacterClass;
        public int CharacterFlag;

        public void Start()
        {
            ChangeState(CreateStateId);
        }

        public static RobotUserState CreateState(int id)
        {
            switch (id)
            {
                case CreateStateId: return new RobotCreateState();
                case LoginStateId: return new RobotLoginState();
                case RoomStateId: return new RobotRoomState();
                case PlayingStateId: return new RobotPlayingState();
                default: return null;
            }
        }

        // The switch happens on the next tick; an unknown id changes nothing.
        public void ChangeState(int id)
        {
            RobotUserState next = CreateState(id);
            if (next == null)
                return;
            next.Owner = this;
            PendingState = next;
        }

        public void Update()
        {
            Tick();
        }

        public void Tick()
        {
            if (PendingState != null)
            {
                if (State != null)
                    State.Exit();
                State = PendingState;
                PendingState = null;
                State.Enter();
            }
            else if (State != null)
            {
                State.Update(PendingEvent);
            }
            PendingEvent = 0;
            if (Connection != null)
                Poll();
        }

        public void CreateCharacter(string name, int characterClass, int flag)
        {
            CharacterName = name;
            CharacterClass = characterClass;
            CharacterFlag = flag;
        }

        // Back to logging in; without a connection there is nothing to close, but the robot still
        // goes back rather than play on unconnected.
        public void Disconnect()
        {
            if (Connection != null)
            {
                Connection.CloseStream();
                Connection = null;
            }
            ResetNavigator();
            ChangeState(LoginStateId);
        }

        protected virtual void Poll() { }

        public void RunLogin() { if (Actions != null) Actions.RunLogin(this); }

        public void StepRoom(int eventCode)
        {
            if (Actions != null)
                Actions.StepRoom(this, eventCode);
            ++RoomStep;
        }

        public void StepWalkPattern() { if (Actions != null) Actions.StepWalkPattern(this); }
        public void SendPose() { if (Actions != null) Actions.SendPose(this); }
        public void ResetNavigator() { if (Actions != null) Actions.ResetNavigator(this); }
        public void UpdateNavigator() { if (Actions != null) Actions.UpdateNavigator(this); }
        public void UpdateCombat() { if (Actions != null) Actions.UpdateCombat(this); }
    }
}
