using TarneEngine;

namespace TarneGame
{
    // One state of a player's state machine: a player is in a state when its state member holds
    // that very object. The objects are shared by every player and keep no per-player data; a
    // change only stores the new object, and whoever asks for it does the start-up work. The
    // shared steps the states name are here.
    public abstract class PlayerState
    {
        public abstract void Execute(Player player, float dt);

        // The weapon's two frame hooks.
        protected static void WeaponTick(Player player, float dt)
        {
            Weapon weapon = player.currentWeapon;
            if (weapon == null)
                return;
            weapon.Tick(dt);
            weapon.LateTick();
        }

        protected static void HideMarker(Player player)
        {
            if (player.markerObject != null && player.markerObject.activeSelf)
                player.SetMarkerVisible();
        }

        // The local hero's view, walk and footsteps; other players are moved by their reports.
        protected static void LocalDrive(Player player, float dt)
        {
            if (!player.IsLocalPlayer())
                return;
            LevelContext context = GameApp.Instance.levelContext;
            FirstPersonCamera view = context == null ? null : context.cameraController;
            if (view != null)
                view.UpdateView();
            PlayerControl control = player.controller.command;
            player.Move(control.moveInput);
            if (control.HasMoveInput() && !player.actionGuard.active)
                player.PlayFootstep();
        }

        protected static void Standing(Player player)
        {
            player.footstepIndex = -1;
            if (player.IsLocalPlayer())
                player.RegisterFootstepAudio();
        }

        // The clip name: the weapon prefix, the stance infix for the local hero in his aiming
        // stance, then the suffix.
        protected static string Clip(Player player, string suffix)
        {
            string prefix = player.GetWeaponClipPrefix();
            if (player.IsLocalPlayer() && player.viewMode)
                return prefix + GameLiterals.PlayerClips.StanceInfix + suffix;
            return prefix + suffix;
        }

        // Other devices' players: prefix, the directional part, the separator, the move direction.
        protected static string DirectionalClip(Player player, string part)
        {
            string[] names = GameLiterals.PlayerClips.Directions;
            int direction = player.controller.command.moveDirection;
            string name = direction >= 0 && direction < names.Length ? names[direction] : names[0];
            return player.GetWeaponClipPrefix() + part + GameLiterals.PlayerClips.DirectionSeparator + name;
        }

        protected static void PlayIdle(Player player)
        {
            if (player.IsLocalPlayer())
                player.PlayAnimationLooped(Clip(player, GameLiterals.PlayerClips.Idle), WrapMode.Loop);
            else if (player.actionGuard.active)
                player.PlayAnimationLooped(GameLiterals.PlayerClips.KnockedDownIdle, WrapMode.Loop);
            else
                player.PlayAnimationLooped(Clip(player, GameLiterals.PlayerClips.Idle), WrapMode.Loop);
        }

        // The run clip while moving with the window closed, else the standing step and idle.
        protected static void RunOrIdle(Player player)
        {
            if (player.controller.command.HasMoveInput() && !player.actionGuard.active)
            {
                if (player.IsLocalPlayer())
                    player.PlayAnimationLooped(Clip(player, GameLiterals.PlayerClips.Run), WrapMode.Loop);
                else
                    player.PlayAnimationLooped(DirectionalClip(player, GameLiterals.PlayerClips.DirectionalRun), WrapMode.Loop);
            }
            else
            {
                Standing(player);
                PlayIdle(player);
            }
        }

        protected static bool Finished(Player player, string clip)
        {
            return player.GetAnimationProgress(clip, 1f);
        }

        protected static bool PlayingAndFinished(Player player, string clip)
        {
            return player.IsPlaying(clip) && Finished(player, clip);
        }

        // The five attack clips: one still playing and not at its end holds the hero in the attack.
        protected static bool AttackClipRunning(Player player)
        {
            return Running(player, GameLiterals.PlayerClips.Attack) || Running(player, GameLiterals.PlayerClips.AttackRun) ||
                   Running(player, GameLiterals.PlayerClips.ComboFirst) || Running(player, GameLiterals.PlayerClips.ComboSecond) ||
                   Running(player, GameLiterals.PlayerClips.ComboThird);
        }

        static bool Running(Player player, string suffix)
        {
            string clip = Clip(player, suffix);
            return player.IsPlaying(clip) && !Finished(player, clip);
        }
    }
}
