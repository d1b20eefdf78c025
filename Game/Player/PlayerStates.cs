using TarneEngine;

namespace TarneGame
{
    // Walking and standing; the default state. Holding the attack moves on to the attack.
    public sealed class PlayerMoveState : PlayerState
    {
        public override void Execute(Player player, float dt)
        {
            WeaponTick(player, dt);
            HideMarker(player);
            LocalDrive(player, dt);
            RunOrIdle(player);
            if (!player.controller.command.attackHeld)
                return;
            Weapon weapon = player.currentWeapon;
            if (!player.IsLocalPlayer())
                player.ChangeState(Player.IdleStepState);
            else if (weapon == null || !weapon.CanFire())
                return;
            else if (weapon.IsClipEmpty() && weapon.IsAutomatic)
                player.Reload();
            else
                player.ChangeState(Player.IdleStepState);
        }
    }

    // The attack input held: fires whenever the weapon is ready.
    public sealed class PlayerAttackState : PlayerState
    {
        public override void Execute(Player player, float dt)
        {
            HideMarker(player);
            LocalDrive(player, dt);
            PlayerControl control = player.controller.command;
            bool moving = control.HasMoveInput() && !player.actionGuard.active;
            if (!moving)
                Standing(player);
            bool local = player.IsLocalPlayer();
            Weapon weapon = player.currentWeapon;
            if (weapon == null)
            {
                player.ChangeState(Player.IdleState);
                return;
            }
            if (local && weapon.IsClipEmpty())
            {
                if (!weapon.CanFire())
                    player.ChangeState(Player.IdleState);
                else if (weapon.IsAutomatic || weapon.IsReady())
                    player.Reload();
                return;
            }
            bool automatic = weapon.IsAutomatic;
            if (automatic)
                player.BeginAutoFire();
            weapon.RecoverSpread(dt);
            weapon.LateTick();
            WrapMode wrap = automatic ? WrapMode.Loop : WrapMode.ClampForever;
            if (weapon.IsReady())
            {
                if (local)
                    player.FireLocal(dt);
                else if (!player.actionGuard.active)
                    weapon.ShowRemoteShot();
                // A skill the shot fired may have taken the body (the throw): its clip stays.
                if (player.state != this)
                    return;
                PlayAttackClip(player, moving, wrap);
            }
            else if (!automatic)
            {
                player.ChangeState(Player.IdleReturnState);
                return;
            }
            bool released = !control.attackHeld || local && !weapon.CanFire();
            if (!released || weapon.FlagK && AttackClipRunning(player))
                return;
            player.ChangeState(Player.IdleState);
            PlayIdle(player);
        }

        static void PlayAttackClip(Player player, bool moving, WrapMode wrap)
        {
            bool local = player.IsLocalPlayer();
            string clip;
            if (moving)
                clip = local ? Clip(player, GameLiterals.PlayerClips.AttackRun) : DirectionalClip(player, GameLiterals.PlayerClips.DirectionalAttackRun);
            else if (local || !player.actionGuard.active)
                clip = Clip(player, GameLiterals.PlayerClips.Attack);
            else
                clip = GameLiterals.PlayerClips.KnockedDownIdle;
            player.PlayAnimationLooped(clip, wrap);
        }
    }

    // After a shot of a weapon that is not automatic: waits for the next shot's interval.
    public sealed class PlayerAttackEndState : PlayerState
    {
        public override void Execute(Player player, float dt)
        {
            LocalDrive(player, dt);
            Weapon weapon = player.currentWeapon;
            bool local = player.IsLocalPlayer();
            if (weapon == null || weapon.IsAutomatic)
            {
                PlayIdle(player);
                player.ChangeState(Player.IdleState);
                return;
            }
            if (local && weapon.IsClipEmpty())
            {
                if (weapon.CanFire())
                    player.Reload();
                else
                    player.ChangeState(Player.IdleState);
                return;
            }
            bool released = !player.controller.command.attackHeld || local && !weapon.CanFire();
            if (weapon.FlagK && released && AttackClipRunning(player))
                return;
            if (weapon.IsReady())
            {
                player.ChangeState(Player.IdleState);
                return;
            }
            string attack = Clip(player, GameLiterals.PlayerClips.Attack);
            if (!player.IsPlaying(attack) || Finished(player, attack))
                RunOrIdle(player);
        }
    }

    // Until the reload clip has played to its end; a clip that is not playing at all holds it.
    public sealed class PlayerReloadState : PlayerState
    {
        public override void Execute(Player player, float dt)
        {
            WeaponTick(player, dt);
            LocalDrive(player, dt);
            if (PlayingAndFinished(player, player.GetWeaponClipPrefix() + GameLiterals.PlayerClips.Reload))
            {
                player.FinishReload();
                player.ChangeState(Player.IdleState);
            }
        }
    }

    // Sliding back from a knock for 0.5 s.
    public sealed class PlayerKnockbackState : PlayerState
    {
        public override void Execute(Player player, float dt)
        {
            player.UpdateKnockback();
        }
    }

    // The level won: the outcome once the victory pose is done.
    public sealed class PlayerClearedState : PlayerState
    {
        public override void Execute(Player player, float dt)
        {
            LevelContext context = GameApp.Instance.levelContext;
            if (player.IsLocalPlayer() && player.IsVictoryPoseDone() && context != null)
                context.outcome = LevelContext.OutcomeWon;
        }
    }

    // The level lost: the outcome once its delay is over.
    public sealed class PlayerFailedState : PlayerState
    {
        public override void Execute(Player player, float dt)
        {
            LevelContext context = GameApp.Instance.levelContext;
            if (player.IsLocalPlayer() && player.IsOutcomeDelayOver() && context != null)
                context.outcome = LevelContext.OutcomeLost;
        }
    }

    // A pose the quest content holds the hero in until his pose timer is ready.
    public sealed class PlayerHoldPoseState : PlayerState
    {
        public override void Execute(Player player, float dt)
        {
            if (player.IsLocalPlayer() && player.poseTimer.IsReady())
                player.ChangeState(Player.IdleState);
            player.PlayAnimationLooped(player.GetWeaponClipPrefix() + GameLiterals.PlayerClips.HoldPose, WrapMode.Loop);
        }
    }

    // Kneeling by a downed player: the local rescuer stands up when his rescue time is over,
    // another player's figure when the server says the rescue ended.
    public sealed class PlayerRescueState : PlayerState
    {
        public override void Execute(Player player, float dt)
        {
            if (player.IsLocalPlayer() && player.rescueTimer.IsReady())
                player.ChangeState(Player.IdleState);
            player.PlayAnimationLooped(GameLiterals.PlayerClips.KnockedDownIdle, WrapMode.Loop);
        }
    }

    // The old weapon put away; then the new one becomes current and is drawn.
    public sealed class PlayerWeaponStowState : PlayerState
    {
        public override void Execute(Player player, float dt)
        {
            if (!PlayedToEnd(player, dt, GameLiterals.PlayerClips.WeaponStow))
                return;
            player.FinishWeaponChange();
            player.PlayAnimationNow(player.GetWeaponClipPrefix() + GameLiterals.PlayerClips.WeaponDraw, WrapMode.ClampForever);
            player.ChangeState(Player.WeaponSwapEndState);
        }

        // The local hero only (other players do nothing here): his drive, and the prefixed clip
        // held at its end; true once it is there.
        public static bool PlayedToEnd(Player player, float dt, string suffix)
        {
            if (!player.IsLocalPlayer())
                return false;
            LocalDrive(player, dt);
            string clip = player.GetWeaponClipPrefix() + suffix;
            player.PlayAnimation(clip, WrapMode.ClampForever);
            return Finished(player, clip);
        }
    }

    public sealed class PlayerWeaponDrawState : PlayerState
    {
        public override void Execute(Player player, float dt)
        {
            if (!PlayerWeaponStowState.PlayedToEnd(player, dt, GameLiterals.PlayerClips.WeaponDraw))
                return;
            PlayIdle(player);
            player.ChangeState(Player.IdleState);
        }
    }

    // Knocked out: slides while knocked, then the revive window opens and he is back on the move
    // state (down, with the window running).
    public sealed class PlayerKnockedOutState : PlayerState
    {
        public override void Execute(Player player, float dt)
        {
            WeaponTick(player, dt);
            bool knockOver = player.IsKnockbackOver();
            if (!knockOver)
                player.SlideBack();
            string reload = player.GetWeaponClipPrefix() + GameLiterals.PlayerClips.Reload;
            if (player.IsLocalPlayer())
            {
                if (player.IsDownTimerReady() && knockOver)
                {
                    if (!player.actionGuard.active)
                        player.actionGuard.Open();
                    if (player.IsPlaying(reload))
                    {
                        if (!Finished(player, reload))
                            return;
                        player.FinishReload();
                    }
                    player.ChangeState(Player.IdleState);
                }
                else if (PlayingAndFinished(player, reload))
                {
                    player.FinishReload();
                    PlayIdle(player);
                }
            }
            else if (player.IsRemoteKnockOutOver() && knockOver)
            {
                player.actionGuard.Open();
                player.ChangeState(Player.IdleState);
            }
        }
    }

    // The states that do nothing of their own.
    public sealed class ScreenState : PlayerState
    {
        public override void Execute(Player player, float dt) { }
    }

    public sealed class DownState : PlayerState
    {
        public override void Execute(Player player, float dt) { }
    }

    public sealed class RespawnCountdownState : PlayerState
    {
        public override void Execute(Player player, float dt) { }
    }
}
