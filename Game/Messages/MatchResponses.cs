using TarneEngine;
using static TarneGame.UnitLookup;

namespace TarneGame
{
    // 300: a versus match starts or restarts: the hero is placed anew, and every player's
    // team-match counters start over, and so do the counters of the match's own mode, which 126
    // counts up.
    public sealed class MatchStartResponse : NetReply
    {
        public byte round;

        public override void Deserialize(byte[] payload)
        {
            round = Reader(payload).ReadByte();
        }

        public override void Handle()
        {
            WorldState world = World;
            if (world != null)
            {
                int entry = ModeStats.EntryFor(App.netSession.playMode);
                LocalHero hero = world.LocalPlayer;
                if (hero != null)
                    StartOver(hero);
                if (hero != null && hero.data != null)
                    ResetFor(hero.data, entry);
                foreach (Player player in world.players)
                    if (player != null && player.data != null)
                        ResetFor(player.data, entry);
            }
            VersusResultDialog.Close();
            Log("match round " + round + " starts");
            CountdownOverlay.ShowTenWithSignal();
        }

        // A round (re)start puts the hero back at her side's spawn with her skills ready, her
        // companion ended and her units let go, as at the level's own start.
        static void StartOver(LocalHero hero)
        {
            if (hero.skillBar != null)
            {
                hero.skillBar.ResetEntries();
                hero.skillBar.Refresh();
            }
            hero.InitForLevel();
            hero.Kill();
            hero.FlushTrackedUnits();
        }

        static void ResetFor(PlayerData data, int entry)
        {
            data.ModeStats[1].Reset();
            data.ModeStats[entry].Reset();
            data.hitTally.Reset();
        }
    }

    // 304: the match's result and its reward.
    public sealed class MatchResultResponse : NetReply
    {
        public byte result;
        public short reward;

        public override void Deserialize(byte[] payload)
        {
            ByteBuffer reader = Reader(payload);
            result = reader.ReadByte();
            reward = reader.ReadInt16();
        }

        public override void Handle()
        {
            GameScreenManager.Instance.LoadScreenDataDefault();
            CountdownOverlay.Close();
            VersusResultDialog.Close();
            Log("match result " + result + ", reward " + reward);
            ShowResult();
            // A reward below 0 would take currency away for a match.
            if (reward < 0)
            {
                Debug.LogWarning("unit messages: a negative match reward " + reward + " is not credited");
                return;
            }
            PlayerData data = App.playerData;
            if (data != null)
                data.AddRecordValue(reward);
        }

        // Result 2 is team B's win; any other result team A's. The scoreboard is rebuilt first:
        // the last kill's 302 comes in the same frame as this, before the HUD's next rebuild.
        void ShowResult()
        {
            VersusState versus = UserStateHUD.Instance.VersusState;
            versus.Rebuild();
            versus.FillResults();
            bool bWon = result == 2;
            versus.ResultA.outcome = bWon ? TeamResult.Lost : TeamResult.Won;
            versus.ResultB.outcome = bWon ? TeamResult.Won : TeamResult.Lost;
            VersusResultDialog.Show(versus.ResultA, versus.ResultB, VersusResultDialog.OnlineEnd);
        }
    }

    // 305: one player's match statistics. The entry follows the play mode when the message is
    // applied: a game start read just before it has changed the mode by then.
    public sealed class UnitModeStatsResponse : NetReply
    {
        public int playerId;
        public readonly ModeStats stats = new ModeStats();

        public override void Deserialize(byte[] payload)
        {
            ByteBuffer reader = Reader(payload);
            playerId = reader.ReadInt32();
            stats.Read(reader);
        }

        public override void Handle()
        {
            Player unit = Resolve(playerId);
            if (unit == null || unit.data == null)
                return;
            unit.data.ModeStats[ModeStats.EntryFor(App.netSession.playMode)].CopyFrom(stats);
        }
    }
}
