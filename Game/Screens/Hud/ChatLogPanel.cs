using System.Collections.Generic;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The online modes' chat log: the HUD state's log lines in a text list, the help lines, and
    // markers that blink when new lines arrive. Slides in and out with its tween group.
    public class ChatLogPanel : MonoBehaviour
    {
        public UiTextList TextList;
        // Its children carry the blink items.
        public Component SpriteHolder;
        public TweenPlayer Tweens;
        public GameObject Arrow;
        public GrowingLineList HelpLines;
        [System.NonSerialized] public BlinkItem[] BlinkItems = new BlinkItem[0];
        [System.NonSerialized] public readonly List<BlinkingSprite> Blinkers = new List<BlinkingSprite>();

        void Start()
        {
            if (SpriteHolder != null)
                BlinkItems = SpriteHolder.GetComponentsInChildren<BlinkItem>(true);
            if (HelpLines != null)
            {
                NetSessionState session = GameApp.Instance.netSession;
                bool coop = session != null && session.IsCoopMode();
                int count = coop ? GameLiterals.Hud.HelpLinesCoop : GameLiterals.Hud.HelpLines;
                string stem = coop ? GameLiterals.Hud.HelpStemCoop : GameLiterals.Hud.HelpStem;
                for (int i = 0; i < count; ++i)
                    HelpLines.AddLine(LocalizationManager.Instance.GetText(stem + i));
            }
            FillList();
        }

        void FillList()
        {
            List<string> lines = UserStateHUD.Instance.MessageLog.TakeLines();
            if (TextList == null)
                return;
            foreach (string line in lines)
                TextList.Add(line);
        }

        void Update()
        {
            HudMessageLog log = UserStateHUD.Instance.MessageLog;
            if (!log.IsRead())
            {
                if (TextList != null)
                    TextList.Clear();
                FillList();
                foreach (BlinkItem item in BlinkItems)
                {
                    var blink = new BlinkingSprite(item);
                    blink.Start();
                    Blinkers.Add(blink);
                }
            }
            if (Blinkers.Count == 0)
                return;
            foreach (BlinkingSprite blink in Blinkers)
                blink.Advance();
            if (!Blinkers[0].IsRunning())
                Blinkers.Clear();
        }

        // Replays the slide by its authored direction and turns the arrow half round.
        public void Toggle()
        {
            if (Tweens != null)
                Tweens.Play();
            if (Arrow != null)
            {
                Vector3 e = Arrow.transform.localEulerAngles;
                Arrow.transform.localEulerAngles = new Vector3(e.x, e.y, e.z + 180f);
            }
        }
    }
}
