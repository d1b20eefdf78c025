using TarneEngine;

namespace TarneGame
{
    // Hands one queued HUD message a frame to the notice feed (style 0) or the banner (style 1);
    // other styles are dropped. The HUD queue's hide text is the banner's own hide text.
    public class MessagePanel : MonoBehaviour
    {
        public MessageFeed noticeList;
        public CounterBanner banner;

        void Update()
        {
            HudMessage m = UserStateHUD.Instance.MessageQueue.Dequeue();
            if (m == null)
                return;
            if (m.Style == HudMessage.Notice)
            {
                if (noticeList != null)
                    noticeList.Post(m.Text);
            }
            else if (m.Style == HudMessage.Banner && banner != null)
                banner.Show(m.Text == GameLiterals.Hud.HideBanner ? GameLiterals.ScreenTexts.BannerHideText : m.Text, m.Number);
        }
    }
}
