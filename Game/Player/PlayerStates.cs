using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // The player's eighteen state classes. The actions of all but the idle state come with the
    // player's control; until then they leave the player where the action that entered them put it.
    public sealed class IdleState : PlayerState
    {
        // Loops the idle clip: a standing player plays it whatever entered the state.
        public override void Execute(Player player, float dt)
        {
            if (player.animationObject != null && !player.IsPlaying(AnimationNames.idle))
                player.PlayAnimationLooped(AnimationNames.idle, WrapMode.Loop);
        }
    }

    public sealed class ScreenState : PlayerState { }
    public sealed class IdleStepState : PlayerState { }
    public sealed class IdleReturnState : PlayerState { }
    public sealed class ReloadState : PlayerState { }

    public sealed class SpecialWeaponState : PlayerState
    {
        public bool fired;
    }

    public sealed class MarkerState : PlayerState
    {
        public readonly List<GameObject> marked = new List<GameObject>();

        // The marker action's start: nothing is marked yet.
        public void Begin()
        {
            marked.Clear();
        }
    }

    public sealed class AimedSpecialState : PlayerState
    {
        public int target;
        public bool done;
    }

    public sealed class DeadState : PlayerState
    {
        // The revival through the dead state: at a checkpoint of the level.
        public void Revive(Player player, int checkpoint)
        {
            player.RespawnAtCheckpoint(checkpoint);
        }
    }

    public sealed class KnockbackState : PlayerState
    {
        public override void Execute(Player player, float dt)
        {
            player.UpdateKnockback();
        }
    }

    public sealed class WaveEntryState : PlayerState { }
    public sealed class WaveHoldState : PlayerState { }
    public sealed class DownState : PlayerState { }
    public sealed class RespawnCountdownState : PlayerState { }
    public sealed class ProtectedState : PlayerState { }
    public sealed class RemoteHoldState : PlayerState { }
    public sealed class WeaponSwapState : PlayerState { }
    public sealed class WeaponSwapEndState : PlayerState { }
}
