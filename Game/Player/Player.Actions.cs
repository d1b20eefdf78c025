using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // The checks other code asks before it lets the player act, the actions the HUD buttons and the
    // state objects start, the movement step, the timers and the sounds.
    public partial class Player
    {
        // Item kind 8's stock entry: the special ammunition.
        const int kSpecialStock = 7;
        const int kMarkerAchievement = 37;
        // The kinds that have a stock entry: 1-8. Above 8 the reserve is unlimited.
        const int kStockKinds = 8;

        // The weapon kinds whose missing stock entry has been logged, so that a frame loop logs once.
        static readonly HashSet<int> s_LoggedKinds = new HashSet<int>();

        protected static NetSessionState Session
        {
            get { return GameApp.Instance.netSession; }
        }

        protected static bool Online
        {
            get { return GameApp.Instance.netSession.IsOnline(); }
        }

        // A value of a 16-bit field of a message, held inside the field's range instead of wrapping.
        protected static short ToShort(double value)
        {
            return value > short.MaxValue ? short.MaxValue : value < -short.MaxValue ? (short)-short.MaxValue : (short)(int)value;
        }

        protected static void Send(NetMessage message)
        {
            NetworkConnection connection = GameApp.Instance.netClient;
            if (connection != null)
                connection.Send(message);
        }

        bool OutOfPlay
        {
            get
            {
                return state == DeadState || state == DownState || state == RespawnCountdownState || state == WaveEntryState ||
                       state == WaveHoldState;
            }
        }

        bool BusyWithAction
        {
            get { return state == ReloadState || state == SpecialWeaponState || state == MarkerState || state == AimedSpecialState; }
        }

        public override bool CanAct()
        {
            return !OutOfPlay;
        }

        public bool IsActive()
        {
            return !OutOfPlay && state != ProtectedState;
        }

        public bool IsProtected()
        {
            return state == ProtectedState;
        }

        public bool CanStartReload()
        {
            return state != ReloadState && state != ProtectedState && state != DeadState && state != RemoteHoldState;
        }

        public bool CanStartAction()
        {
            return !OutOfPlay && state != ProtectedState && !BusyWithAction && !Blocked;
        }

        public bool CanStartBasicAction()
        {
            return !OutOfPlay && state != ProtectedState && !Blocked;
        }

        public bool CanUseItems()
        {
            return state != DeadState && state != ProtectedState && !Blocked;
        }

        public bool CanControl()
        {
            return !OutOfPlay && state != ProtectedState && !Blocked && !(state == KnockbackState && Health <= 0);
        }

        public bool CanControlAlt()
        {
            return CanControl();
        }

        // Down, defeated or out of health: no heal reaches the player.
        public bool CanBeHealed()
        {
            return !Blocked && state != DeadState && Health > 0;
        }

        public bool IsAlly(Player other)
        {
            NetSessionState session = Session;
            if (session.IsTeamMode())
                return team == other.team;
            return session.IsCoopMode();
        }

        // Null clears the focus: a player coming back into play has none.
        public void SetTarget(GameUnit unit)
        {
            target = unit;
            if (IsLocalPlayer())
                UserStateHUD.Instance.SetCurrentTarget(unit);
        }

        public bool MatchesPlaceOf(Player other)
        {
            return data != null && worldState != null && data.currentArea == other.teamA && worldState.LevelId == other.teamB;
        }

        public bool IsRespawnReady()
        {
            return respawnTimer.IsReady();
        }

        // The stock entry of a weapon kind, or -1: kind 0 or no weapon has none (nothing to do),
        // above 8 the reserve is unlimited. Each kind without an entry is logged once.
        protected static int StockIndex(int kind)
        {
            if (kind >= 1 && kind <= kStockKinds)
                return kind - 1;
            if (s_LoggedKinds.Add(kind))
                Debug.Log(kLog + "weapon kind " + kind + " has no stock entry");
            return -1;
        }

        public void Reload()
        {
            if (!CanStartReload())
                return;
            if (viewMode)
                ResetState(false);
            Weapon weapon = currentWeapon;
            int kind = weapon == null ? 0 : weapon.WeaponType;
            int index = StockIndex(kind);
            if (weapon == null || kind <= 0)
                return;
            if (index >= 0 && data.record.stock[index] <= 0)
                return;
            if (weapon.Clip >= weapon.ClipSize)
                return;
            InterruptAction();
            PlayAnimationOnce(weapon.GetAnimationPrefixA() + GameLiterals.Hero.ReloadSuffix, WrapMode.ClampForever, weapon.ReloadSpeed);
            ChangeState(ReloadState);
            weapon.Reload();
        }

        public void UseSpecialWeapon()
        {
            if (specialWeapon == null || !specialWeaponTimer.IsReady() || !CanAct() || state == SpecialWeaponState ||
                state == AimedSpecialState)
                return;
            if (viewMode)
                ResetState(false);
            if (data.record.stock[kSpecialStock] <= 0)
                return;
            if (state == ReloadState && currentWeapon != null)
                currentWeapon.FinishReloadAnimation();
            else if (state == MarkerState)
                SetMarkerVisible();
            else if (state == WeaponSwapState)
                EquipSpareWeapon();
            Debug.Log(kLog + "special weapon, stock " + data.record.stock[kSpecialStock]);
            StopClip(GameLiterals.Hero.SpecialClip);
            PlayAnimation(GameLiterals.Hero.SpecialClip, WrapMode.ClampForever);
            ChangeState(SpecialWeaponState);
            specialWeaponTimer.Restart();
        }

        // The throw skill's entry: the skill's two parameters scale the throw.
        public void UseSpecialWeaponAt(TriggeredSkill skill)
        {
            if (!CanAct() || state == AimedSpecialState)
                return;
            if (viewMode)
                ResetState(false);
            InterruptAction();
            StopClip(GameLiterals.Hero.SpecialClip);
            PlayAnimation(GameLiterals.Hero.SpecialClip, WrapMode.ClampForever);
            AimedSpecialState.Init(skill);
            ChangeState(AimedSpecialState);
        }

        public void UseMarker()
        {
            if (!markerTimer.IsReady() || !CanAct() || state == MarkerState)
                return;
            if (viewMode)
                ResetState(false);
            if (state == ReloadState && currentWeapon != null)
                currentWeapon.FinishReloadAnimation();
            else if (state == WeaponSwapState)
                EquipSpareWeapon();
            AchievementManager.Instance.AddProgress(AchievementProgress.Create(kMarkerAchievement, 0));
            MarkerState.ClearHits(this);
            if (markerObject != null)
                markerObject.SetActive(true);
            PlayAnimation(GameLiterals.Hero.MarkerClip, WrapMode.ClampForever);
            ChangeState(MarkerState);
            FlowLog.Write("marker: sweep");
            GameSoundManager sounds = GameSoundManager.Current;
            if (sounds != null)
                sounds.Play(GameLiterals.Hero.MarkerSound);
            // The sweep's end hides it with the marker (SetMarkerVisible).
            markerEffect = UIEffectLibrary.Instance.PlaceEffectSix();
            if (Online)
                Send(new MarkerMessage());
            markerTimer.Restart();
        }

        public override void Move(Vector3 direction)
        {
            if (characterController == null)
                return;
            Vector3 motion = direction * (float)((double)moveSpeed * Time.deltaTime);
            motion.y = airborne ? -0.2f : -0.001f;
            characterController.Move(motion);
            airborne = !characterController.isGrounded;
        }

        public void StartJump()
        {
            verticalSpeed = 4f;
        }

        // True when the jump has landed.
        public bool ApplyGravity()
        {
            verticalSpeed += Physics.gravity.y * Time.deltaTime;
            controller.moveVector += new Vector3(0f, verticalSpeed, 0f);
            if (characterController != null && characterController.isGrounded && verticalSpeed < 0f)
            {
                verticalSpeed = 0f;
                return true;
            }
            return false;
        }

        public void StepWeapon()
        {
            actionBusy = true;
            if (currentWeapon != null)
                currentWeapon.Tick(Time.deltaTime);
        }

        public void StopWeaponAction()
        {
            if (currentWeapon != null)
                currentWeapon.OnStopped();
        }

        public string GetWeaponClipPrefix()
        {
            return currentWeapon == null ? "" : currentWeapon.GetAnimationPrefixA();
        }

        // The hand's weapon takes its pose again, as after its selection.
        public void RefreshWeaponPose()
        {
            if (currentWeapon != null)
                currentWeapon.OnSelectedLate();
        }

        public float GetWeaponSecondValue()
        {
            return currentWeapon == null ? 0f : currentWeapon.GetSecondValue();
        }

        public void StartRespawnCountdown()
        {
            respawnTimer = new CooldownTimer();
            respawnTimer.Start(15f, false);
        }

        public int GetRespawnSecondsLeft()
        {
            return (int)(15f - respawnTimer.GetProgress());
        }

        public void StartStatusTimerA()
        {
            statusTimerA.Start(3f, false);
            statusTimerA.Restart();
        }

        public void StartStatusTimerB()
        {
            statusTimerB.Start(3f, false);
            statusTimerB.Restart();
        }

        public void StopStatusTimerB()
        {
            statusTimerB.running = false;
        }

        public void PlayFootstep()
        {
            if (!footstepTimer.IsReady())
                return;
            footstepTimer.Restart();
            GameSoundManager sounds = GameSoundManager.Current;
            if (sounds == null)
                return;
            sounds.PlayAtDefault(footstepSound, Position);
            footstepAudio = sounds.LastPlayed;
        }

        // The last footstep's sound object, which the hero's standing enters again under her.
        public GameObject footstepAudio;

        public void RegisterFootstepAudio()
        {
            GameSoundManager sounds = GameSoundManager.Current;
            if (sounds == null || footstepAudio == null)
                return;
            sounds.RegisterObject(footstepSound, footstepAudio, gameObject);
            // Once entered it stays; standing calls this every frame, and the next step brings a new one.
            footstepAudio = null;
        }

        public void PlayHurtSound()
        {
            if (!hurtSoundTimer.IsReady())
                return;
            hurtSoundTimer.Restart();
            GameSoundManager sounds = GameSoundManager.Current;
            if (sounds != null && transform != null)
                sounds.PlayAtDefault(data != null && data.record.bodyType == 0 ? GameLiterals.Hero.HurtSoundA : GameLiterals.Hero.HurtSoundB, Position);
        }
    }
}
