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
                case 105: return new EnemyTargetResponse();
                case 106: return new EnemyActionResponse();
                case 108: return new EnemyHitResponse();
                case 110: return new UnitVitalsResponse();
                case 113: return new PlayerLeaveResponse();
                case 117: return new UnitNoticeResponse();
                case 122: return new UnitAttributesResponse();
                case 123: return new SilentNoticeResponse();
                case 124: return new UnitFloatValueResponse();
                case 129: return new UnitGradeResponse();
                case 132: return new PlayerJoinResponse();
                case 135: return new PlayerLoadoutResponse();
                case 137: return new EnemyGroupResetResponse();
                case 138: return new SceneStateResponse();
                case 139: return new EnemyGroupQueryResponse();
                case 140: return new EnemyTrackAddResponse();
                case 141: return new EnemyTrackRemoveResponse();
                case 143: return new UnitWeaponsResponse();
                case 162: return new InvitationResponse();
                case 176: return new UnitHealthResponse();
                case 187: return new UnitEnergyResponse();
                case 193: return new ReadyReply();
                case 200: return new UnitDownedResponse();
                case 300: return new MatchStartResponse();
                case 304: return new MatchResultResponse();
                case 305: return new UnitModeStatsResponse();
                default: return null;
            }
        }
    }
}
