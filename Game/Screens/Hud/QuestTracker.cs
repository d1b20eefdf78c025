using TarneEngine;

namespace TarneGame
{
    // What the tracker reads of the quest log: the current quest's text, whether an update came
    // and how many quests the log holds. The quests provide it.
    public interface IQuestTrackerSource
    {
        string GetQuestText();
        // True once per update.
        bool HasQuestUpdate();
        int GetQuestLogEntry();
    }

    // The current quest's text in the HUD, checked every 0.2 s: a changed quest is announced after
    // the quest timer; an update blinks the tracker and plays the library's quest effect.
    public class QuestTracker : MonoBehaviour
    {
        const float kCheckSeconds = 0.2f;

        // Null until the quests provide theirs: the tracker then shows nothing.
        public static IQuestTrackerSource source;

        public DelayedHintPanel hint;
        public WidgetBlinker blinkA;
        public WidgetBlinker blinkB;
        public GameObject moreMarker;
        public float lastCheck = float.NegativeInfinity;

        void Update()
        {
            if (!(Time.time - lastCheck > kCheckSeconds))
                return;
            lastCheck = Time.time;
            Check();
        }

        public void Check()
        {
            string text = source != null ? source.GetQuestText() : null;
            if (string.IsNullOrEmpty(text))
            {
                if (hint != null && hint.gameObject.activeSelf)
                {
                    hint.Reset();
                    if (blinkA != null)
                        blinkA.ShowSolid();
                    if (blinkB != null)
                        blinkB.ShowSolid();
                    hint.gameObject.SetActive(false);
                }
                return;
            }
            if (source.HasQuestUpdate())
            {
                UIEffectLibrary.Instance.PlaceEffectOne();
                if (blinkA != null)
                    blinkA.Blink(4);
                if (blinkB != null)
                    blinkB.Blink(4);
            }
            if (hint != null)
            {
                if (hint.IsEmpty())
                {
                    if (!hint.gameObject.activeSelf)
                        hint.gameObject.SetActive(true);
                    hint.Reset();
                    hint.SetText(text);
                }
                else if (UserStateHUD.Instance.TakeQuestChanged())
                    hint.Arm(text);
                else if (!hint.IsShowing(text))
                {
                    hint.Reset();
                    hint.SetText(text);
                }
            }
            if (moreMarker != null)
                moreMarker.SetActive(source.GetQuestLogEntry() > 1);
        }
    }
}
