using System.Collections.Generic;
using System.IO;
using TarneEngine;

namespace TarneGame
{
    // A board of prizes in shuffled order that reshuffles itself every ten minutes of game time,
    // takes payment for plays and reshuffles, and turns a won card into an item. The subclasses
    // decide the prizes, the prices and the winner.
    public class LotteryMachine
    {
        public const float kReshuffleSeconds = 600f;
        // Bounds of a saved board: no machine deals more cards, no card holds more kinds.
        public const int kMaxPrizes = 12;
        public const int kMaxKinds = 16;
        protected const string kLog = "lottery: ";

        public List<LotteryPrize> Prizes = new List<LotteryPrize>();
        public List<int> GeneratedIndex = new List<int>();
        public CooldownTimer ReshuffleTimer = new CooldownTimer();
        public int PlaysOnBoard;

        internal static int PlayerLevel
        {
            get { return GameApp.Instance.playerData.record.level; }
        }

        protected static PlayerData Data
        {
            get { return GameApp.Instance.playerData; }
        }

        protected static LotteryResult Succeeded()
        {
            return new LotteryResult { Success = true };
        }

        protected static LotteryResult Failed(string textKey)
        {
            return new LotteryResult { Message = LocalizationManager.Instance.GetText(textKey) };
        }

        public virtual int PickGeneratedIndex() { return 0; }
        public virtual LotteryResult PayPlay() { return Succeeded(); }
        public virtual string PlayPriceText() { return GameLiterals.ScreenTexts.LotteryNoPrice; }
        public virtual string RerollPriceText() { return GameLiterals.ScreenTexts.LotteryNoPrice; }
        public virtual void TickExtra() { }
        public virtual List<LotteryPrize> GeneratePrizes() { return new List<LotteryPrize>(); }
        public virtual LotteryResult PayReroll() { return Succeeded(); }
        public virtual LotteryResult PayFreeReroll() { return Succeeded(); }
        public virtual void LoadExtra(BinaryReader reader, List<string> problems) { }
        public virtual void SaveExtra(BinaryWriter writer) { }
        public virtual void ResetTiers() { }

        public void StartReshuffleTimer()
        {
            ReshuffleTimer.Start(kReshuffleSeconds, false);
            ReshuffleTimer.Restart();
        }

        public void Shuffle()
        {
            List<LotteryPrize> generated = GeneratePrizes();
            if (generated == null)
                return;
            Prizes.Clear();
            GeneratedIndex.Clear();
            var positions = new List<int>(generated.Count);
            for (int i = 0; i < generated.Count; ++i)
                positions.Add(i);
            while (generated.Count > 0)
            {
                int k = Random.Range(0, generated.Count);
                GeneratedIndex.Add(positions[k]);
                Prizes.Add(generated[k]);
                generated.RemoveAt(k);
                positions.RemoveAt(k);
            }
        }

        // Mode 0 is the free reshuffle, 1 the paid one; any other is refused without a message.
        public LotteryResult Reroll(int mode)
        {
            var result = new LotteryResult();
            if (mode == 0)
                result = PayFreeReroll();
            else if (mode == 1)
                result = PayReroll();
            else
                return result;
            if (result.Success)
            {
                StartReshuffleTimer();
                PlaysOnBoard = mode;
                Shuffle();
                GameApp.Instance.SaveAll();
            }
            return result;
        }

        public void Tick()
        {
            if (ReshuffleTimer.IsReady())
            {
                StartReshuffleTimer();
                Shuffle();
                Debug.Log(kLog + "the board reshuffles");
            }
            TickExtra();
        }

        // A timer of 0 seconds: the next Tick deals at once.
        public void Reset()
        {
            PlaysOnBoard = 0;
            ReshuffleTimer.Start(0f, false);
            ReshuffleTimer.Restart();
            ResetTiers();
        }

        public void PauseTimer() { ReshuffleTimer.Pause(); }
        public void ResumeTimer() { ReshuffleTimer.Resume(); }

        public LotteryResult Play()
        {
            LotteryResult result = PayPlay();
            if (result.Success)
            {
                PlaysOnBoard += 1;
                GameApp.Instance.SaveAll();
            }
            return result;
        }

        // The board position of the winning generated position; a position no card carries is
        // returned as it is.
        public int PickWinningPosition()
        {
            int picked = PickGeneratedIndex();
            int position = GeneratedIndex.IndexOf(picked);
            if (position < 0)
                position = picked;
            Debug.Log(kLog + "generated position " + picked + " wins board position " + position);
            return position;
        }

        // The player's level or one below, never below 1. A board not yet dealt has no card to give.
        public ItemPickup CreatePrizeItem(int position)
        {
            if (Prizes.Count == 0)
            {
                Debug.LogError(kLog + "no prize: the board is not dealt");
                return null;
            }
            LotteryPrize prize = Prizes[((position % Prizes.Count) + Prizes.Count) % Prizes.Count];
            return CreateCardItem(prize.Kinds, prize.Counts, prize.Grade);
        }

        // A won card's item: one of its kinds with its count, at the player's level or one below.
        internal static ItemPickup CreateCardItem(List<int> kinds, List<byte> counts, int grade)
        {
            int level = PlayerLevel;
            int d = Random.Range(0, 2);
            if (level <= d)
                d = level - 1;
            int k = Random.Range(0, kinds.Count);
            return CreateItem(level - d, kinds[k], counts[k], grade);
        }

        internal static ItemPickup CreateItem(int level, int kind, int count, int grade)
        {
            DropGenerator drops = GameApp.Instance.DropGenerator;
            if (drops == null)
            {
                Debug.LogError(kLog + "no drop generator: no item made");
                return null;
            }
            return drops.CreateDetachedPickup((byte)level, kind, (byte)count, grade, 0);
        }

        // 1-9; kind 7 needs level 9 and is re-drawn from 1-6 below it.
        protected static int RollKind()
        {
            int a = Random.Range(1, 10);
            if (a == 7 && PlayerLevel <= 8)
                a = Random.Range(1, 7);
            return a;
        }

        // The time to the next reshuffle as the save keeps it, 0 to the timer's length: a board
        // already due (a reset one's 0-second timer, or one due while no level ticks it) saves
        // as due, and a paused one as of its pause. The raw remaining time falls below 0 once
        // due and keeps falling while paused, which a load refuses as damaged.
        public float RemainingToSave()
        {
            return Mathf.Max(0f, ReshuffleTimer.data.duration - ReshuffleTimer.GetProgress());
        }

        public void Save(BinaryWriter writer)
        {
            writer.Write(Prizes.Count);
            for (int i = 0; i < Prizes.Count; ++i)
            {
                LotteryPrize prize = Prizes[i];
                writer.Write(prize.IsBonus);
                writer.Write(prize.Index);
                writer.Write((byte)prize.Grade);
                writer.Write(prize.Kinds.Count);
                for (int k = 0; k < prize.Kinds.Count; ++k)
                {
                    writer.Write((byte)prize.Kinds[k]);
                    writer.Write(prize.Counts[k]);
                }
                writer.Write(i < GeneratedIndex.Count ? GeneratedIndex[i] : 0);
            }
            writer.Write(RemainingToSave());
            writer.Write(PlaysOnBoard);
            SaveExtra(writer);
        }

        // Reads the whole block, so that what follows it still reads; a value past its bound is
        // added to problems and the caller discards the machine. Counts past the stream's end throw.
        public void Load(BinaryReader reader, List<string> problems)
        {
            Prizes.Clear();
            GeneratedIndex.Clear();
            // A bonus flag, index, grade, kind count and generated position at least.
            int count = SaveStream.ReadCount(reader, 14, "lottery prizes");
            if (count > kMaxPrizes)
                problems.Add(count + " prizes (at most " + kMaxPrizes + ")");
            for (int i = 0; i < count; ++i)
            {
                var prize = new LotteryPrize();
                prize.IsBonus = reader.ReadBoolean();
                prize.Index = reader.ReadInt32();
                prize.Grade = reader.ReadByte();
                int kinds = SaveStream.ReadCount(reader, 2, "a prize's kinds");
                if (kinds < 1 || kinds > kMaxKinds)
                    problems.Add("a prize of " + kinds + " kinds (1 to " + kMaxKinds + ")");
                for (int k = 0; k < kinds; ++k)
                {
                    prize.Kinds.Add(reader.ReadByte());
                    prize.Counts.Add(reader.ReadByte());
                }
                Prizes.Add(prize);
                GeneratedIndex.Add(reader.ReadInt32());
            }
            float remaining = reader.ReadSingle();
            if (!(remaining >= 0f && remaining <= kReshuffleSeconds))
                problems.Add("a reshuffle time of " + remaining + " s (0 to " + kReshuffleSeconds + ")");
            ReshuffleTimer.Start(remaining, false);
            PlaysOnBoard = reader.ReadInt32();
            LoadExtra(reader, problems);
        }
    }
}
