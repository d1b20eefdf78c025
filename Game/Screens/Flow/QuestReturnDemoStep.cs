using TarneEngine;

namespace TarneGame
{
    // The demo's way back from a field level (setting demo.npc 1): once a quest under way has its
    // objective done, the hero walks to the level's portal to the World hub to hand it in; the
    // portal's question is the demo's own tap.
    public class QuestReturnDemoStep : HubDemoWalk
    {
        const string kHub = "World";

        protected override bool On { get { return NpcDemoStep.Enabled; } }

        protected override GameObject Target()
        {
            QuestLog log = GameApp.Instance.playerData.questLog;
            bool done = false;
            foreach (QuestState state in log.active)
                done |= log.IsActiveAndMet(state.questId);
            if (!done)
                return null;
            foreach (Object o in Object.FindObjectsOfType(typeof(ScenePortalZone)))
            {
                var portal = (ScenePortalZone)o;
                if (portal.TargetLevelName == kHub)
                    return portal.gameObject;
            }
            return null;
        }

        protected override string Line { get { return "level: walking to the portal to the World hub"; } }
    }
}
