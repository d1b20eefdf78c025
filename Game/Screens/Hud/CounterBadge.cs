using TarneEngine;

namespace TarneGame
{
    // A badge over the player data's protected counter: a pulse each time it grows, and two loops
    // that run exactly while it is above 0.
    public class CounterBadge : MonoBehaviour
    {
        public TweenPlayer pulse;
        public TweenPlayer loopA;
        public TweenPlayer loopB;
        public bool looping;
        public int lastValue;

        void Start()
        {
            lastValue = 0;
        }

        void Update()
        {
            PlayerData data = GameApp.Instance.playerData;
            if (data != null)
                Show(data.ProtectedCounter);
        }

        public void Show(int v)
        {
            if (v > lastValue)
            {
                Play(pulse, true);
                lastValue = v;
            }
            else if (v < lastValue)
                lastValue = v;
            if (v > 0 && !looping)
            {
                looping = true;
                Play(loopA, true);
                Play(loopB, true);
            }
            else if (v == 0 && looping)
            {
                looping = false;
                Play(loopA, false);
                Play(loopB, false);
            }
        }

        static void Play(TweenPlayer player, bool forward)
        {
            if (player == null)
                return;
            if (forward)
                player.PlayForward();
            else
                player.PlayReverse();
        }
    }
}
