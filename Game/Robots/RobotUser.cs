using System.Collections.Generic;
using System.Runtime.CompilerServices;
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

    // The robot's own work for its states: its login and room actions, its walk and pose, its
    // scene and combat traffic.
    public sealed class RobotWork : IRobotActions
    {
        public static readonly RobotWork Instance = new RobotWork();

        public void RunLogin(RobotUser robot) { robot.Login.Run(robot); }
        public void StepRoom(RobotUser robot, int eventCode) { robot.Room.Step(robot, eventCode); }
        public void StepWalkPattern(RobotUser robot) { robot.WalkOneStep(); }
        public void SendPose(RobotUser robot) { robot.SendPoseNow(); }
        public void ResetNavigator(RobotUser robot) { robot.Navigator.Reset(); }
        public void UpdateNavigator(RobotUser robot) { robot.Navigator.Update(); }
        public void UpdateCombat(RobotUser robot) { robot.Combat.Update(); }
    }

    // The client driver a robot's connection hands its replies to: the lobby states the replies
    // move it through (1 logged in, 3 room made, 4 room joined, 5 in a game) are the robot's events.
    public sealed class RobotDriver : NetDriver
    {
        public readonly RobotUser Robot;

        public RobotDriver(RobotUser robot)
        {
            Robot = robot;
        }

        public override void ChangeState(int state)
        {
            base.ChangeState(state);
            Robot.PendingEvent = state;
            // The game's start names the scene the robot enters.
            if (state == RobotUser.GameStartEvent)
                Robot.Navigator.EnterScene(levelGroup);
        }

        public override void OnGroupQuery(byte groupKey)
        {
            Robot.Navigator.ApplySceneState(groupKey);
        }

        // The server moved the robot to another scene (31).
        public override void OnSceneChanged(byte scene)
        {
            Robot.Navigator.EnterScene(scene);
        }

        public override void OnNoRoomJoined()
        {
            Robot.Room.Retry(Robot);
        }

        public override void OnInvited(int place)
        {
            RobotNavigator navigator = Robot.Navigator;
            if (place >= 0)
                navigator.SubPosition = place;
            navigator.LastSceneRequest = Robot.Now;
        }

        public override void OnInvitedLevelEntered(byte level)
        {
            Robot.Navigator.EnterSceneAndAnnounce(level);
        }

        public override void OnQueueNotice(bool ended, byte delay)
        {
            if (ended)
                Robot.Navigator.EndBattle();
            else
                Robot.Navigator.StartBattle(delay);
        }
    }

    // A simulated player that runs a whole client session against the game server's robot port:
    // its state machine cycles between logging in, entering a room and playing, on a session,
    // session state and connection of its own (none of the game's singletons).
    public class RobotUser : MonoBehaviour
    {
        // Units a second the walk pattern moves the robot.
        public const float WalkSpeed = 7.5f;
        public const int BaseHealth = 200;
        public const int HealthPerLevel = 40;
        public const int StartEnergy = 200;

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
        public IRobotActions Actions = RobotWork.Instance;
        // The robot's own central state, flags and player data: a detached copy of each, so that
        // no robot writes the game's singletons and many run side by side.
        public readonly GameApp App = new GameApp();
        public readonly GameFlags Flags = new GameFlags();
        public PlayerData Data { get { return App.playerData; } }
        // The four weapons of the character's equipment, rebuilt with it; an empty place is null.
        public readonly List<Weapon> Weapons = new List<Weapon>();
        public string CharacterName { get { return Data.record.name; } set { Data.record.name = value; } }
        public int CharacterClass { get { return Data.record.Job; } }
        public int CharacterFlag { get { return Data.record.BodyType; } }
        public int Level { get { return Data.record.level; } }
        public int MaxHealth, Health, MaxEnergy, Energy;
        RobotDriver m_Driver;
        public readonly RobotLogin Login = new RobotLogin();
        public readonly RobotRoom Room = new RobotRoom();
        public readonly RobotCombat Combat = new RobotCombat();
        // The byte of the robot's own flags its combat side code is made from; a robot keeps no
        // side of its own, so it stays 0.
        public byte SideFlag;
        // The walk pattern's place (0..4), the move it last took and the run flag.
        public int WalkStep;
        // The robot's own movement control: its move vector and the speed its pose reports.
        public readonly PlayerControl Control = new PlayerControl();
        public Vector3 MoveDirection { get { return Control.moveInput; } set { Control.moveInput = value; } }
        public bool Running;
        public int PosesSent;

        RobotNavigator m_Navigator;

        // The robot's scene state, fresh with each session.
        public RobotNavigator Navigator
        {
            [MethodImpl(MethodImplOptions.AggressiveInlining)]
            get { return m_Navigator ?? (m_Navigator = new RobotNavigator(this)); }
        }

        // The driver of the robot's current connection; each disconnect starts a fresh one.
        public RobotDriver Driver
        {
            [MethodImpl(MethodImplOptions.AggressiveInlining)]
            get { return m_Driver ?? (m_Driver = new RobotDriver(this)); }
        }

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

        // The game time of the tick, read once for all the robot's timers.
        public float Now;

        public void Tick()
        {
            Now = Time.time;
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

        // The character, at a level from 1 to 20, with its health and energy.
        public void CreateCharacter(string name, int characterClass, int flag)
        {
            Data.record.SetIdentity(name, characterClass, flag);
            SetLevel(Random.Range(1, 21));
            BuildWeapons();
            Combat.Init(this);
        }

        // A weapon for each equipment place 0..3 that holds an item, with the item's statistics.
        public void BuildWeapons()
        {
            Weapons.Clear();
            ItemBag bag = Data.itemBag;
            for (int i = 0; i < Player.WeaponSlots; ++i)
            {
                SlotEntry entry = bag.occupied[i] ? bag.places[i] : null;
                ItemData item = entry == null ? null : entry.data;
                Weapon weapon = item == null ? null : WeaponFactory.Instance.CreateFromItemCode(item.subKind, item.modelName);
                if (weapon != null)
                    weapon.ApplyRecord(item);
                Weapons.Add(weapon);
            }
        }

        public void SetLevel(int level)
        {
            Data.record.level = (short)level;
            MaxHealth = Health = level * HealthPerLevel + BaseHealth;
            MaxEnergy = Energy = StartEnergy;
        }

        // A fresh connection of the robot's own, in the asynchronous mode; its replies reach the
        // robot's driver.
        public NetworkConnection Connect(string host, int port)
        {
            var connection = new NetworkConnection(true);
            Connection = connection;
            connection.ConnectFor(Driver, host, port);
            return connection;
        }

        // Back to logging in with a fresh driver; without a connection there is nothing to close,
        // but the robot still goes back rather than play on unconnected.
        public void Disconnect()
        {
            if (Connection != null)
            {
                Connection.CloseStream();
                Connection = null;
            }
            m_Driver = new RobotDriver(this);
            m_Navigator = null;
            ResetNavigator();
            ChangeState(LoginStateId);
        }

        public void Send(NetMessage message)
        {
            NetworkConnection connection = Connection;
            if (connection != null)
                connection.SendOn(message, Driver);
        }

        // The heartbeat when due, then the replies received since the last tick.
        protected virtual void Poll()
        {
            NetworkConnection connection = Connection;
            RobotDriver driver = Driver;
            driver.Connection = connection;
            // The heartbeat keeps real time, not the tick's game time.
            driver.Session.TrySendHeartbeat(connection);
            connection.PollReceived();
            connection.DispatchIncomingFor(driver);
        }

        static readonly Vector3[] s_WalkPattern = { Vector3.forward, Vector3.right, Vector3.back, Vector3.left, Vector3.zero };

        // Forward, right, back, left, then a stand, one a call; the move is in the robot's own axes.
        public void WalkOneStep()
        {
            MoveDirection = s_WalkPattern[WalkStep];
            WalkStep = (WalkStep + 1) % s_WalkPattern.Length;
            transform.Translate(MoveDirection * WalkSpeed * Time.deltaTime, Space.Self);
        }

        public void ResetWalk()
        {
            WalkStep = 0;
            MoveDirection = Vector3.zero;
        }

        // A random heading and run flag, then the movement state (103) and the pose (102) at the
        // robot's own server time.
        public void SendPoseNow()
        {
            transform.rotation = Quaternion.Euler(0f, Random.Range(0, 360), 0f);
            Running = Random.Range(0, 100) <= 49;
            bool moving = Control.GetSpeed() != 0f;
            Send(new StateFlagsRequest(Running, moving));
            Send(new PoseRequest(transform.position, transform.eulerAngles, Driver.Session.GetServerTimeMs()));
            ++PosesSent;
        }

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
        // The playing state's calls of every tick, inlined into it.
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        public void UpdateNavigator() { if (Actions != null) Actions.UpdateNavigator(this); }
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        public void UpdateCombat() { if (Actions != null) Actions.UpdateCombat(this); }
    }
}
