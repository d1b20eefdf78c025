using TarneEngine;

namespace TarneGame
{
    // Another player of the online session, driven by the server's messages instead of input: its
    // poses come through the motion follower, and it acts only while it is in the local player's
    // area and level.
    public class RemotePlayer : Player
    {
        public NetworkMotionFollower motionFollower;
        public float downTime;

        public RemotePlayer()
        {
            motionFollower = new NetworkMotionFollower(this);
            data = new PlayerData();
            controller = new PlayerInputController();
        }

        public NetworkMotionFollower MotionFollower { get { return motionFollower; } }

        public bool IsInLocalScene()
        {
            GameApp app = GameApp.Instance;
            PlayerData local = app.playerData;
            WorldState world = app.GetWorldState();
            return local != null && world != null && teamA == local.currentArea && teamB == world.LevelId;
        }

        bool IsActiveHere()
        {
            return IsInLocalScene() && gameObject != null && gameObject.activeSelf;
        }

        public override void Update(float dt)
        {
            if (!IsActiveHere())
                return;
            base.Update(dt);
            if (state != null)
                state.Execute(this, dt);
            if (actionGuard != null)
                actionGuard.Execute(this, dt);
            motionFollower.Update();
            aimAngle = Mathf.LerpAngle(aimAngle, aimAngleB, dt * 10f);
        }

        public override void CreateModel()
        {
            base.CreateModel();
            if (gameObject != null)
                gameObject.name = playerId.ToString();
        }

        public void SetLocationAndRegister(byte area, byte level)
        {
            teamA = area;
            teamB = level;
            UserStateHUD.Instance.AddVersusUser(this);
        }

        // The sample counts as running unless the figure's motion stands still; it goes to the
        // front of the follower's samples with the figure's own transform.
        public void QueueMove(Vector3 position, float yaw, int stamp, int mode)
        {
            bool moving = controller != null && controller.command.moveInput != Vector3.zero;
            motionFollower.Transform = transform;
            motionFollower.mode = mode;
            motionFollower.Push(new PoseSample(position, yaw, stamp, moving));
        }

        public override void GoDown()
        {
            if (!IsInLocalScene())
                return;
            ChangeState(ProtectedState);
            PlayAnimationLooped(GetWeaponClipPrefix() + AnimationNames.knockDown, WrapMode.Loop);
            downTime = Time.time;
        }

        public bool IsDownTimeOver()
        {
            return Time.time - downTime > DownSeconds;
        }

        public void ShowMarker()
        {
            PlayAnimationLooped(GameLiterals.Hero.MarkerClip, WrapMode.ClampForever);
            if (aimRoot != null)
                aimRoot.gameObject.SetActive(false);
            if (markerObject != null)
                markerObject.SetActive(true);
            ChangeState(MarkerState);
        }

        public override void SetMarkerVisible()
        {
            if (markerObject != null)
                markerObject.SetActive(false);
            if (aimRoot != null)
                aimRoot.gameObject.SetActive(true);
        }

        public override void InterruptAction()
        {
            if (state == MarkerState)
                SetMarkerVisible();
        }

        public override void OnValuePoolExhausted()
        {
        }

        public override void SelectWeapon(int index)
        {
            if (index < 0 || index >= items.Count || items[index] == null)
                return;
            EquipWeapon(items[index]);
            remoteValue = index;
        }
    }
}
