using TarneEngine;

namespace TarneGame
{
    // The map's control points as rows with the links between neighbours, and the banner of a
    // point the local player's stand helped take. The HUD refreshes it each frame of versus play.
    public class VersusPointsPanel : MonoBehaviour
    {
        // The row the one-point maps keep.
        const int kOnePointRow = 2;
        // Seconds a capture banner stays up: it tells a take, and would otherwise lie over the
        // play until the match ends.
        public const float BannerSeconds = 3f;

        public GameObject RowsRoot;
        public GameObject LinksRoot;
        public GameObject CaptureBannerA;
        public GameObject CaptureBannerB;
        [System.NonSerialized] public ControlPointRow[] Rows = new ControlPointRow[0];
        [System.NonSerialized] public PointLink[] Links = new PointLink[0];
        // Time.time at which the shown capture banner hides; below 0 while none is up.
        [System.NonSerialized] public float BannerHidesAt = -1f;

        public void Start()
        {
            Rows = RowsRoot != null ? RowsRoot.GetComponentsInChildren<ControlPointRow>(true) : new ControlPointRow[0];
            Links = LinksRoot != null ? LinksRoot.GetComponentsInChildren<PointLink>(true) : new PointLink[0];
            SetShown(CaptureBannerA, false);
            SetShown(CaptureBannerB, false);
            WorldState world = GameApp.Instance.worldState;
            if (world == null || !world.InLevelSetB())
                return;
            for (int i = 0; i < Rows.Length; ++i)
                if (i != kOnePointRow)
                    Rows[i].Hidden = true;
            foreach (PointLink link in Links)
                link.Hidden = true;
        }

        static void SetShown(GameObject o, bool shown)
        {
            if (o != null)
                o.SetActive(shown);
        }

        // Points past the rows or links the prefab has are not shown.
        public void Refresh()
        {
            UserStateHUD state = UserStateHUD.Instance;
            VersusState versus = state.VersusState;
            int count = versus.Points.Count;
            for (int i = 0; i < count; ++i)
            {
                if (i < Rows.Length)
                    Rows[i].Refresh(versus.Points[i], versus.Visible);
                if (i < count - 1 && i < Links.Length)
                    Links[i].Refresh(versus.Points[i], versus.Points[i + 1]);
            }
            int banner = state.TakeDialogState();
            if (banner == 0 || banner == 1)
            {
                SetShown(banner == 0 ? CaptureBannerA : CaptureBannerB, true);
                SetShown(banner == 0 ? CaptureBannerB : CaptureBannerA, false);
                BannerHidesAt = Time.time + BannerSeconds;
            }
            else if (BannerHidesAt >= 0f && Time.time >= BannerHidesAt)
            {
                SetShown(CaptureBannerA, false);
                SetShown(CaptureBannerB, false);
                BannerHidesAt = -1f;
            }
        }
    }
}
