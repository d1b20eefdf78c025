using TarneEngine;

namespace TarneGame
{
    // Switches every light row under it to one mode: 1 while idle, 2 while the machine spins.
    public class LotterySpinLight : MonoBehaviour
    {
        [System.NonSerialized] public LotteryLightPattern[] rows;

        void Start()
        {
            rows = GetComponentsInChildren<LotteryLightPattern>();
            if (rows.Length == 0)
                Destroy(this);
        }

        public void SetMode(int mode)
        {
            if (rows == null)
                return;
            foreach (LotteryLightPattern row in rows)
                row.SetMode(mode);
        }
    }
}
