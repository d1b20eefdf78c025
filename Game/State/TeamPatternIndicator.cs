using TarneEngine;

namespace TarneGame
{
    // Shows its first child while the capture points form one of the pattern rows its mask names,
    // to the side whose team value it has; checked once a second.
    public class TeamPatternIndicator : MonoBehaviour
    {
        public const float CheckInterval = 1f;

        // 1 marks a pattern row this indicator shows for.
        public byte[] rowMask = new byte[TeamState.PointCount];
        public GameObject indicator;
        public float lastCheck;
        public int teamValue;

        void Update()
        {
            GameApp app = GameApp.Instance;
            WorldState world = app.worldState;
            if (world == null || world.LocalPlayer == null)
                return;
            if (indicator == null && transform.childCount > 0)
                indicator = transform.GetChild(0).gameObject;
            if (indicator == null)
                return;
            if (world.LocalPlayer.team != teamValue)
            {
                indicator.SetActive(false);
                return;
            }
            if (Time.time - lastCheck < CheckInterval)
                return;
            lastCheck = Time.time;
            for (int row = 0; row < rowMask.Length; ++row)
                if (rowMask[row] == 1 && MatchesRow(row))
                {
                    indicator.SetActive(true);
                    return;
                }
            indicator.SetActive(false);
        }

        public bool MatchesRow(int row)
        {
            TeamState state = GameApp.Instance.teamState;
            return state != null && state.MatchesPattern(row);
        }

        void OnEnable()
        {
        }

        void OnDisable()
        {
        }
    }
}
