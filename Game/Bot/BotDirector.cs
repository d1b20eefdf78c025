using TarneEngine;

namespace TarneGame.Bot
{
    // The demo's bots in a project that carries them (the content tool's boot object of the demo
    // and test projects; the shipped project has neither it nor this assembly). It outlives the
    // level loads and gives each level the steps that play in it: the launch's own steps once, on
    // itself, and the walks of the World hub and of Area1 on an object of the level's, which goes
    // with the level. Each step stays idle unless its demo setting is on.
    public sealed class BotDirector : MonoBehaviour
    {
        public const string LevelBotsName = "DemoBots";

        void Awake()
        {
            DontDestroyOnLoad(gameObject);
            // The steps that follow the whole run: the co-op room, the online world gate, the rescues, the versus match and
            // its respawn, the veteran, the fighter, the equipping, the shop's tabs, the skills, the newcomer's
            // lesson, the character menu's row of slots and the title's cloud restore; the tour's
            // co-op room in the lobby from Start.
            gameObject.AddComponent<CoopDemoStep>();
            gameObject.AddComponent<GateNetDemoStep>();
            gameObject.AddComponent<JoinDemoStep>();
            gameObject.AddComponent<LinkLossDemoStep>();
            gameObject.AddComponent<LobbyDemoStep>();
            gameObject.AddComponent<PartyMatchDemoStep>();
            gameObject.AddComponent<RescueDemoStep>();
            gameObject.AddComponent<VersusDemoStep>();
            gameObject.AddComponent<RespawnDemoStep>();
            gameObject.AddComponent<VeteranDemoStep>();
            gameObject.AddComponent<BattleDemoStep>();
            gameObject.AddComponent<GiveUpDemoStep>();
            gameObject.AddComponent<ReviveDemoStep>();
            gameObject.AddComponent<EquipDemoStep>();
            gameObject.AddComponent<ArsenalDemoStep>();
            gameObject.AddComponent<ShopsDemoStep>();
            gameObject.AddComponent<UnlockDemoStep>();
            gameObject.AddComponent<SkillsDemoStep>();
            gameObject.AddComponent<NewcomerDemoStep>();
            gameObject.AddComponent<SlotRowWatch>();
            gameObject.AddComponent<CloudDemoStep>();
            gameObject.AddComponent<StageEntryWatch>();
            gameObject.AddComponent<SoloHudLint>();
        }

        // The settings are read once they are loaded.
        void Start()
        {
            if (OnlineDemoLobby.Enabled)
                OnlineDemoLobby.Begin();
        }

        // Every load, a level loaded again too (the co-op room loads Area1 once more, online).
        void OnLevelWasLoaded(int level)
        {
            string name = Application.loadedLevelName;
            if (name == GameLiterals.LevelKinds.Kind0)
            {
                GameObject bots = new GameObject(LevelBotsName);
                bots.AddComponent<PortalDemoStep>();
                bots.AddComponent<NpcDemoStep>();
                bots.AddComponent<QuestLogDemoStep>();
                bots.AddComponent<MapDemoStep>();
                bots.AddComponent<GateDemoStep>();
                bots.AddComponent<GateVisitDemoStep>();
                bots.AddComponent<QuestTalkDemoStep>();
                bots.AddComponent<SagaDemoStep>();
                bots.AddComponent<StageDemoStep>();
                bots.AddComponent<LotteryDemoStep>();
                bots.AddComponent<MithrilDemoStep>();
                bots.AddComponent<TierDemoStep>();
                bots.AddComponent<PropsDemoStep>();
                bots.AddComponent<ArenaReturnWalk>();
                bots.AddComponent<YardPortalWalk>();
                bots.AddComponent<ReviveArenaWalk>();
                bots.AddComponent<CatacombPortalWalk>();
                bots.AddComponent<SearchDemoStep>();
                bots.AddComponent<BoardMouseDemoStep>();
            }
            else if (name == BossYardDemoStep.Level)
                new GameObject(LevelBotsName).AddComponent<BossYardDemoStep>();
            else if (name == CatacombDemoStep.Level)
                new GameObject(LevelBotsName).AddComponent<CatacombDemoStep>();
            else if (name == GameLiterals.LevelKinds.Kind1)
            {
                GameObject bots = new GameObject(LevelBotsName);
                bots.AddComponent<QuestFieldDemoStep>();
                bots.AddComponent<ExploreDemoStep>();
                bots.AddComponent<SearchDemoStep>();
                bots.AddComponent<TopicLeaveDemoStep>();
                bots.AddComponent<DefeatDemoStep>();
                bots.AddComponent<BossFallDemoStep>();
                bots.AddComponent<KeysDemoStep>();
                bots.AddComponent<SummonsDemoStep>();
                bots.AddComponent<ReentryDemoStep>();
                bots.AddComponent<PickupDemoStep>();
                bots.AddComponent<BruiserDemoStep>();
                bots.AddComponent<HomeDemoStep>();
                bots.AddComponent<BagDemoStep>();
                bots.AddComponent<ScrollDemoStep>();
            }
        }
    }
}
