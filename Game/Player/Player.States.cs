using TarneEngine;

namespace TarneGame
{
    // What the player's states read and call beyond the checks and actions: their fields, the
    // firing hooks, the reload's end and the outcome timers.
    public partial class Player
    {
        // -1 while standing.
        public int footstepIndex = -1;
        // flagB under the defeated state's name: set by the death processing and when a revive
        // window ran out; the continue panel shows once for each (its showing clears it).
        public bool wasRevived { get { return flagB; } set { flagB = value; } }
        // Degrees; the defeat panel's spinner.
        public float panelSpin;
        // The scene an offline revival returns to, a respawn request names online.
        public short targetSceneId;
        public CooldownTimer poseTimer = new CooldownTimer();
        // A remote figure's knock-out time stamp.
        public float knockOutTime;

        public void FinishReload()
        {
            if (currentWeapon == null)
                return;
            currentWeapon.ReloadFromReserve();
            currentWeapon.FinishReloadAnimation();
        }

        public void BeginAutoFire()
        {
            if (currentWeapon != null)
                currentWeapon.PlayFireSound();
        }

        public void FireLocal(float dt)
        {
            if (currentWeapon != null)
                currentWeapon.Shoot(dt);
        }

        // Body child offset and the hit timer back after being down.
        public virtual void ResetStance()
        {
        }

        public virtual bool IsVictoryPoseDone() { return IsActionTimerReady(); }
        public virtual bool IsOutcomeDelayOver() { return IsFirstTimerReady(); }

        public virtual void OnDefeatShown()
        {
        }

        public bool IsRemoteKnockOutOver()
        {
            return !IsLocalPlayer() && Time.time - knockOutTime > 0.7f;
        }

        public void SlideBack()
        {
            UpdateKnockback();
        }

        public void FinishWeaponChange()
        {
            EquipSpareWeapon();
        }

        public int GetThrowPower()
        {
            return stat3;
        }

        // Offline: back at the scene's checkpoint with full health.
        public void ReturnToScene(short sceneId)
        {
            RespawnAtCheckpoint(sceneId);
        }

        // Where thrown projectiles leave: the weapon mount, else a hand's height above the feet.
        public Vector3 GetLaunchPoint()
        {
            Transform mount = transform == null ? null : transform.Find(BonePaths.weaponMount);
            if (mount != null)
                return mount.position;
            return Position + Vector3.up * 1.4f;
        }
    }
}
