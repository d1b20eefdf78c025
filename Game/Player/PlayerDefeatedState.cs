using TarneEngine;

namespace TarneGame
{
    // Out of play after a defeat. The local hero's defeat is announced once his delay is over: in
    // versus as a respawn request, in a wave battle as its end, and after a revive window ran out
    // as the continue panel, which answers through OnPanelChoice.
    public sealed class PlayerDefeatedState : PlayerState
    {
        const int kContinuePanel = 0;
        const int kSecondPanel = 1;
        const int kRevivedAchievement = 39;
        const float kPanelSpinRate = 200f;
        const int kEncounterRunning = 1;

        // The hero whose panel is open; null otherwise.
        public Player owner;

        public override void Execute(Player player, float dt)
        {
            if (!player.IsLocalPlayer())
            {
                player.PlayAnimation(GameLiterals.PlayerClips.Defeated, WrapMode.ClampForever);
                return;
            }
            player.panelSpin += kPanelSpinRate * dt;
            if (!player.IsRespawnTimerReady())
                return;
            player.OnDefeatShown();
            NetSessionState session = GameApp.Instance.netSession;
            if (session.IsOnline() && session.IsVersusMode())
                Send(new ReviveRequest(-1));
            else if (session.IsMatchActive())
            {
                if (BattleWaveManager.Instance != null)
                    BattleWaveManager.Instance.EndBattle(player, false);
            }
            else if (player.wasRevived)
            {
                AchievementManager.Instance.AddProgress(AchievementProgress.Create(kRevivedAchievement, 1));
                player.wasRevived = false;
                owner = player;
                PanelSwitcher.Instance.ShowWithData(kContinuePanel, this);
            }
        }

        // 0 opens the second panel; 1 comes back: online by a respawn request for the target
        // scene, offline at that scene's checkpoint.
        public void OnPanelChoice(int choice)
        {
            // The second panel answers through the switcher, which knows the hero: the state lets
            // him go after either choice.
            if (choice == 0)
            {
                PanelSwitcher.Instance.ShowWithData(kSecondPanel, this);
                owner = null;
                return;
            }
            if (choice != 1 || owner == null)
                return;
            FlowLog.Write("defeat: back to scene " + owner.targetSceneId);
            if (GameApp.Instance.netSession.IsOnline())
                Send(new ReviveRequest(owner.targetSceneId));
            else
            {
                if (owner.collider != null)
                    owner.collider.enabled = false;
                owner.ReturnToScene(owner.targetSceneId);
                // Fallen in the running boss encounter: its way back shows and it may start again.
                WorldState world = GameApp.Instance.worldState;
                if (world != null && world.encounterPhase == kEncounterRunning)
                {
                    world.SendEnterEvent();
                    world.ShowAreaMarkers();
                }
            }
            owner = null;
        }

        // The revival through this state: at a checkpoint of the level.
        public void Revive(Player player, int checkpoint)
        {
            player.RespawnAtCheckpoint(checkpoint);
        }

        static void Send(NetMessage message)
        {
            NetworkConnection connection = GameApp.Instance.netClient;
            if (connection != null)
                connection.Send(message);
        }
    }
}
