namespace TarneGame
{
    // A message from the game server. The receive thread creates it by opcode and reads its
    // payload; the main thread handles it.
    public abstract class NetReply
    {
        public short opcode;

        // Handling on behalf of the second client driver; most kinds do nothing there.
        public virtual void HandleFor(NetDriver driver)
        {
        }

        // Handling for the game, on the main thread.
        public virtual void Handle()
        {
        }

        // Reads the payload (null when the frame has none) on the receive thread. A payload
        // shorter than the kind's fields throws, and the frame is dropped.
        public virtual void Deserialize(byte[] payload)
        {
        }

        protected static ByteBuffer Reader(byte[] payload)
        {
            return new ByteBuffer(payload ?? NoBytes);
        }

        static readonly byte[] NoBytes = new byte[0];

        public override string ToString()
        {
            return GetType().Name + " (" + opcode + ")";
        }

        // A new, empty reply of the kind the opcode names, or null for an opcode without a kind.
        public static NetReply Create(short opcode)
        {
            switch (opcode)
            {
                case 1: return new LoginReply();
                case 4: return new RoomCreatedReply();
                case 5: return new RoomJoinReply();
                case 7: return new RoomListReply();
                case 8: return new Reply8();
                case 9: return new GameStartReply();
                case 10: return new LeaderReply();
                case 12: return new AccountReply();
                case 13: return new Reply13();
                case 14: return new CurrencyReply();
                case 20: return new Reply20();
                case 23: return new RecordListReply();
                case 27: return new RecordReply();
                case 30: return new Reply30();
                case 31: return new GameResumeReply();
                case 50: return new Reply50();
                case 100: return new HeartbeatReply();
                case 101: return new RoomRosterResponse();
                case 102: return new UnitMoveResponse();
                case 103: return new UnitFlagsResponse();
                case 104: return new LevelValueResponse();
                case 105: return new EnemyTargetResponse();
                case 106: return new EnemyActionResponse();
                case 108: return new EnemyHitResponse();
                case 110: return new UnitVitalsResponse();
                case 111: return new UnitActionResponse();
                case 113: return new PlayerLeaveResponse();
                case 114: return new ProjectileSpawnResponse();
                case 115: return new UnitDamageResponse();
                case 116: return new RemoteProjectileResponse();
                case 117: return new UnitNoticeResponse();
                case 119: return new DropSpawnResponse();
                case 120: return new DropTakenResponse();
                case 121: return new UnitTimedStatsResponse();
                case 122: return new UnitAttributesResponse();
                case 123: return new SilentNoticeResponse();
                case 124: return new UnitFloatValueResponse();
                case 125: return new UnitReviveResponse();
                case 126: return new KillReportResponse();
                case 129: return new UnitGradeResponse();
                case 132: return new PlayerJoinResponse();
                case 133: return new ServerRateResponse();
                case 134: return new PartyStateResponse();
                case 135: return new PlayerLoadoutResponse();
                case 137: return new EnemyGroupResetResponse();
                case 138: return new SceneStateResponse();
                case 139: return new EnemyGroupQueryResponse();
                case 140: return new EnemyTrackAddResponse();
                case 141: return new EnemyTrackRemoveResponse();
                case 142: return new QuestEventResponse();
                case 143: return new UnitWeaponsResponse();
                case 151: return new RemoteQuestsResponse();
                case 152: return new QuestSyncResponse();
                case 153: return new QuestDoneResponse();
                case 154: return new RemoteQuestProgressResponse();
                case 155: return new RemoteCompletedQuestsResponse();
                case 156: return new RescueStateResponse();
                case 157: return new UnitRevivedResponse();
                case 158: return new UnitDiedResponse();
                case 159: return new ChatLineResponse();
                case 160: return new QuestGroupResponse();
                case 162: return new InvitationResponse();
                case 164: return new SceneNoticeResponse();
                case 165: return new SceneNoticeResponse();
                case 166: return new ExploreGroupApplyResponse();
                case 167: return new ExploreGroupStatesResponse();
                case 168: return new ExploreGroupSyncResponse();
                case 169: return new ItemGainResponse();
                case 170: return new UnitAppearanceResponse();
                case 171: return new SummonSpawnResponse();
                case 172: return new SummonCommandResponse();
                case 173: return new SummonHitResponse();
                case 174: return new SummonTargetResponse();
                case 175: return new SummonDeathResponse();
                case 176: return new UnitHealthResponse();
                case 177: return new CompanionResetResponse();
                case 178: return new ExploreItemStateResponse();
                case 179: return new AreaStateResponse();
                case 180: return new EmblemResponse(true);
                case 181: return new EmblemResponse(false);
                case 182: return new EnemyEffectResponse();
                case 183: return new EnemyRosterSyncResponse();
                case 184: return new SummonPoseResponse();
                case 185: return new ExploreItemActivateResponse();
                case 186: return new UnitEffectShowResponse();
                case 187: return new UnitEnergyResponse();
                case 188: return new UnitLookValueResponse();
                case 189: return new PlayerNoticeResponse();
                case 190: return new QuestCounterResponse();
                case 191: return new ExploreGroupStatesResponse();
                case 192: return new PlayerEffectResponse();
                case 193: return new ReadyReply();
                case 195: return new UnitMarkerResponse(true);
                case 196: return new UnitMarkerResponse(false);
                case 197: return new OwnDamageResponse();
                case 198: return new SummonAttackResponse();
                case 199: return new UnitPopupResponse();
                case 200: return new UnitDownedResponse();
                case 300: return new MatchStartResponse();
                case 302: return new TeamScoreUpdateResponse();
                case 303: return new TeamScoreInitResponse();
                case 304: return new MatchResultResponse();
                case 305: return new UnitModeStatsResponse();
                default: return null;
            }
        }
    }
}
