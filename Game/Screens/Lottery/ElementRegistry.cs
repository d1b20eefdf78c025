using System.Collections.Generic;
using System.IO;
using TarneEngine;

namespace TarneGame
{
    // The game's two lottery machines: Mithril at 0, the balance machine at 1. Ticked, reset and
    // saved by the game state.
    public class ElementRegistry
    {
        public const int kMachines = 2;
        const string kDamaged = "ElementRegistry: damaged save: ";
        // A machine's block: prize count, time, plays, two table counts and its last integer.
        const int kMinMachineBytes = 24;

        static ElementRegistry s_Instance;

        readonly List<LotteryMachine> mMachines = new List<LotteryMachine>();

        public static ElementRegistry Instance
        {
            get
            {
                if (s_Instance == null)
                    s_Instance = new ElementRegistry();
                return s_Instance;
            }
        }

        ElementRegistry()
        {
            mMachines.Add(new MithrilLotteryMachine());
            mMachines.Add(new BalanceLotteryMachine());
        }

        static LotteryMachine NewMachine(int index)
        {
            return index == 0 ? (LotteryMachine)new MithrilLotteryMachine() : new BalanceLotteryMachine();
        }

        public int Count
        {
            get { return mMachines.Count; }
        }

        public LotteryMachine GetElement(int index)
        {
            return mMachines[index];
        }

        public void RefreshAll()
        {
            foreach (LotteryMachine m in mMachines)
                m.Reset();
        }

        public void TickAll()
        {
            foreach (LotteryMachine m in mMachines)
                m.Tick();
        }

        public void PauseTimers()
        {
            foreach (LotteryMachine m in mMachines)
                m.PauseTimer();
        }

        public void ResumeTimers()
        {
            foreach (LotteryMachine m in mMachines)
                m.ResumeTimer();
        }

        public void RerollAllFree()
        {
            foreach (LotteryMachine m in mMachines)
                m.Reroll(0);
        }

        public void Save(BinaryWriter writer)
        {
            writer.Write(mMachines.Count);
            foreach (LotteryMachine m in mMachines)
                m.Save(writer);
        }

        // The block is read to its end into new machines, which replace the registered ones only when
        // every value is within its bounds; otherwise the machines start fresh and what follows in the
        // save still reads. Machines past the second are read and refused.
        public void Load(BinaryReader reader)
        {
            Apply(Stage(reader));
        }

        // The machines a block gives, one per registered machine, touching none of them: Apply
        // registers them once the whole save has read.
        public List<LotteryMachine> Stage(BinaryReader reader)
        {
            int count = SaveStream.ReadCount(reader, kMinMachineBytes, "lottery machines");
            var problems = new List<string>();
            if (count > kMachines)
                problems.Add(count + " machines (at most " + kMachines + ")");
            var loaded = new List<LotteryMachine>(count);
            for (int i = 0; i < count; ++i)
            {
                LotteryMachine m = NewMachine(System.Math.Min(i, kMachines - 1));
                m.Load(reader, problems);
                loaded.Add(m);
            }
            if (problems.Count > 0)
            {
                Debug.LogError(kDamaged + string.Join("; ", problems.ToArray()));
                count = 0;
            }
            // An older save holds fewer machines: the others start fresh.
            var machines = new List<LotteryMachine>(kMachines);
            for (int i = 0; i < kMachines; ++i)
            {
                LotteryMachine m = i < count ? loaded[i] : NewMachine(i);
                if (i >= count)
                    m.Reset();
                machines.Add(m);
            }
            return machines;
        }

        public void Apply(List<LotteryMachine> machines)
        {
            for (int i = 0; i < kMachines; ++i)
                mMachines[i] = machines[i];
        }
    }
}
