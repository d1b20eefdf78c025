using System;
using TarneEngine;

namespace TarneGame
{
    // The reward logic of the wheel: each slot's weight; a spin draws the slot that wins before
    // the wheel starts to coast.
    public class RewardWheelLogic
    {
        static RewardWheelLogic s_Instance;

        // One weight per slot; a slot of weight 0 never wins.
        public int[] weights = { 1, 1, 1, 1, 1, 1 };
        // The last pick, for the screen that pays it.
        public int lastSlot = -1;

        public static RewardWheelLogic Instance
        {
            get
            {
                if (s_Instance == null)
                    s_Instance = new RewardWheelLogic();
                return s_Instance;
            }
            set { s_Instance = value; }
        }

        public virtual int PickSlot()
        {
            lastSlot = Pick(weights, TarneEngine.Random.Range(0, Math.Max(1, Total(weights))));
            return lastSlot;
        }

        static int Total(int[] weights)
        {
            int total = 0;
            foreach (int w in weights)
                total += Math.Max(0, w);
            return total;
        }

        // The slot whose share of the total holds the draw (0 .. total - 1); 0 without weights.
        public static int Pick(int[] weights, int draw)
        {
            for (int i = 0; i < weights.Length; ++i)
            {
                int w = Math.Max(0, weights[i]);
                if (draw < w)
                    return i;
                draw -= w;
            }
            return 0;
        }
    }
}
