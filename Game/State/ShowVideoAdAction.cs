using TarneEngine;
using TarneKits;

namespace TarneGame
{
    // Offline and past the tutorial's first and fifth groups: the video network the advertising
    // manager picks plays (its own screens 35 and 36, opened by the screens themselves so that
    // their Hide leads back to the play, or one of the two native networks); it finishes in every
    // case.
    public class ShowVideoAdAction : StateAction
    {
        public const int OwnVideoScene = CrossPromotionScreen.Screen;
        public const int OtherVideoScene = VideoQuotaScreen.Screen;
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
                    CrossPromotionScreen.Show();
                    break;
                case InGameVideoAds.FlurryVideo:
                    FlurryScript.PlayFlurryVideo();
                    break;
                case InGameVideoAds.AdcolonyVideo:
                    FlurryScript.PlayAdcolonyVideo();
                    break;
                case InGameVideoAds.QuotaReached:
                    VideoQuotaScreen.Show();
                    break;
            }
        }
    }
}
