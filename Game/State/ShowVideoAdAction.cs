using TarneEngine;
using TarneKits;

namespace TarneGame
{
    // Offline and past the tutorial's first and fifth groups: the video network the advertising
    // manager picks plays (its own screens 35 and 36, or one of the two native networks); it
    // finishes in every case.
    public class ShowVideoAdAction : StateAction
    {
        public const int OwnVideoScene = 35;
        public const int OtherVideoScene = 36;
        const string kLog = "ShowVideoAdAction: video network ";

        public override void OnUpdate()
        {
            Finished = true;
            NetSessionState session = GameApp.Instance.netSession;
            if (!TutorialGates.IsFifthGroupDone() || !TutorialGates.IsFirstGroupDone() || session != null && session.IsOnline())
                return;
            InGameVideoAds kind = AdsManager.Instance.ChooseVideoKind();
            Debug.Log(kLog + (int)kind + " " + kind);
            switch (kind)
            {
                case InGameVideoAds.CrossPromotion:
                    RequestScene(OwnVideoScene);
                    break;
                case InGameVideoAds.FlurryVideo:
                    FlurryScript.PlayFlurryVideo();
                    break;
                case InGameVideoAds.AdcolonyVideo:
                    FlurryScript.PlayAdcolonyVideo();
                    break;
                case InGameVideoAds.QuotaReached:
                    RequestScene(OtherVideoScene);
                    break;
            }
        }

        static void RequestScene(int scene)
        {
            SceneController controller = ActionFlow.Controller;
            if (controller != null)
                controller.Set(scene, false, false, false);
        }
    }
}
