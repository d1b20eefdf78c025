using TarneKits;

namespace TarneGame
{
    // Past the tutorial's first, third and fifth groups: alone, back to the return scene; in a
    // session, the server is told the hero leaves the level (message 162, status 3). Finishes in
    // every case.
    public class ReturnOrReportAction : StateAction
    {
        public const byte LeaveStatus = 3;

        public override void OnUpdate()
        {
            Finished = true;
            if (!TutorialGates.IsFirstGroupDone() || !TutorialGates.IsThirdGroupDone() || !TutorialGates.IsFifthGroupDone())
                return;
            GameApp app = GameApp.Instance;
            if (app.netSession == null || app.netSession.connectionMode == 0)
            {
                GameScreenManager.Instance.RequestReturnScene();
                return;
            }
            WorldState world = app.worldState;
            LocalHero hero = world != null ? world.LocalPlayer : null;
            if (hero == null || app.netClient == null)
                return;
            app.netClient.Send(new SceneStatusRequest(hero.playerId, LeaveStatus, 0, world.levelId, 0));
        }
    }
}
