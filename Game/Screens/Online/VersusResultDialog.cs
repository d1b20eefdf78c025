using TarneEngine;

namespace TarneGame
{
    // The end-of-match dialog: the two teams side by side. Mode 0 (a local match's end) closes
    // with its close button; mode 1 (the server's end of an online match) continues into the scene.
    // At most one is open.
    public class VersusResultDialog : TouchHandlerBase
    {
        public const int LocalEnd = 0;
        public const int OnlineEnd = 1;

        static TeamResult s_ResultA;
        static TeamResult s_ResultB;
        static GameObject s_Open;
        static int s_Mode;

        public TeamResultCard CardA;
        public TeamResultCard CardB;
        public GameObject CloseButton;
        public GameObject ContinueButton;
        public GameObject LocalHidden;

        public static TeamResult ResultA { get { return s_ResultA; } }
        public static TeamResult ResultB { get { return s_ResultB; } }
        public static int Mode { get { return s_Mode; } }
        public static GameObject Open { get { return s_Open; } }

        public static void Show(TeamResult a, TeamResult b, int mode)
        {
            if (s_Open != null || a == null || b == null)
                return;
            s_ResultA = a;
            s_ResultB = b;
            s_Mode = mode;
            s_Open = VersusPrefabs.Open(VersusPrefabs.ResultDialog);
            if (s_Open == null)
                Debug.LogError("result dialog: no prefab " + VersusPrefabs.Folder + "/" + VersusPrefabs.ResultDialog);
        }

        public static void Close()
        {
            if (s_Open == null)
                return;
            SceneUtil.DestroyTree(s_Open);
            s_Open = null;
        }

        public void CloseLater()
        {
            StartCoroutine(new OverlayHideRoutine());
        }

        public bool Query()
        {
            return false;
        }

        public void Start()
        {
            if (s_Mode == LocalEnd)
            {
                AddListeners(CloseButton);
                SetShown(ContinueButton, false);
                SetShown(LocalHidden, false);
            }
            else if (s_Mode == OnlineEnd)
            {
                AddListeners(ContinueButton);
                SetShown(CloseButton, false);
            }
            if (CardA != null)
                CardA.SetResult(s_ResultA);
            if (CardB != null)
                CardB.SetResult(s_ResultB);
        }

        static void SetShown(GameObject o, bool shown)
        {
            if (o != null)
                o.SetActive(shown);
        }

        public override void OnButtonClick(GameObject button)
        {
            if (button == null)
                return;
            if (button == CloseButton)
            {
                Close();
            }
            else if (button == ContinueButton)
            {
                WorldState world = GameApp.Instance.worldState;
                if (world != null)
                    world.EnterScene();
            }
        }

        public void OnDestroy()
        {
            if (s_Open == gameObject)
                s_Open = null;
        }
    }
}
