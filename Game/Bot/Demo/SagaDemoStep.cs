using TarneEngine;

namespace TarneGame.Bot
{
    // The sage's saga in the World hub (setting demo.saga, scripts/play's saga leg): the hero walks
    // up to the sage by the west wall, near the shrines, whose topic menu offers the level action and his quests.
    // The level action opens the level's action dialog, left by its Cancel; then his question is
    // taken, answered and handed in, whose box asks once more; the chain's next part, the shrines'
    // blessing, is offered at once, taken and handed in at the next talk. With it done she walks to
    // the quest shrine and the sealed shrine, whose taps now open the lottery, each closed again.
    // The sage's zone takes a talk again only after the hero has been out of it: between two talks
    // she steps out east of it. Each step is a flow line; the dialog, the box and the lottery are
    // photographed.
    public class SagaDemoStep : HubDemoWalk
    {
        const string kSetting = "demo.saga";
        const string kSage = "WorldSage";
        const string kLog = "saga: ";
        public const string ActionShot = "Saga-action.png";
        public const string BoxShot = "Saga-box.png";
        public const string LotteryShot = "Saga-lottery.png";
        static readonly string[] kShrines = { "QuestShrine", "SealedShrine" };
        const string kStandSuffix = "Stand";
        // Metres from the sage past the edge of his zone (4.5 m square), and the walk's way out (the
        // wall is behind him).
        const float kOutOfZone = 4.5f;
        static readonly Vector3 kStepOut = new Vector3(6f, 0f, 0f);
        const float kAtStand = 2.5f;
        // Seconds after a shrine's tap with no lottery that mean it answered nothing.
        const float kShrineSeconds = 6f;

        bool actionDone;
        bool talkSeen;
        bool steppingOut;
        int shrine;
        float tappedAt = -1f;
        bool lotterySeen;
        bool tapping;
        bool done;

        protected override bool On { get { return GameSettings.Get(kSetting, "0") == "1"; } }

        protected override string Line
        {
            get { return kLog + (GateDone ? "walking to the " + kShrines[shrine] : "walking to the sage"); }
        }

        static QuestLog Log { get { return GameApp.Instance.playerData.questLog; } }

        static bool GateDone { get { return Log.IsCompleted(QuestGatedPanelAction.GateQuest); } }

        protected override GameObject Target()
        {
            if (done)
                return null;
            if (!GateDone)
                return GameObject.Find(kSage);
            if (shrine < kShrines.Length)
                return GameObject.Find(kShrines[shrine] + kStandSuffix);
            done = true;
            LocalHero hero = Hero;
            bool locked = hero == null || hero.controller == null || hero.controller.paused;
            FlowLog.Write(kLog + "both shrines opened the lottery; quests 53 and 101 " +
                          (Log.IsCompleted(53) && Log.IsCompleted(101) ? "handed in" : "not handed in") +
                          "; the hero's input " + (locked ? "still locked" : "free"));
            return null;
        }

        protected override float Reach(GameObject target)
        {
            return target.GetComponent<TriggerZone>() != null ? BodyReach : PlaceReach;
        }

        LocalHero Hero
        {
            get { return GameApp.Instance.worldState == null ? null : GameApp.Instance.worldState.LocalPlayer; }
        }

        protected override bool Busy()
        {
            LocalHero hero = Hero;
            if (hero == null || hero.gameObject == null)
                return false;
            if (talkSeen)
            {
                talkSeen = false;
                steppingOut = !GateDone;
            }
            if (steppingOut)
                return StepOut(hero);
            if (!GateDone || shrine >= kShrines.Length)
                return false;
            return AtTheShrine(hero);
        }

        // Out of the sage's zone, that the next walk up to him opens a new talk.
        bool StepOut(LocalHero hero)
        {
            GameObject sage = GameObject.Find(kSage);
            if (sage == null)
                return steppingOut = false;
            if (StickWalk.Flat(hero.Position - sage.transform.position).magnitude > kOutOfZone)
            {
                FlowLog.Write(kLog + "out of the sage's zone; back to him");
                steppingOut = false;
                return false;
            }
            if (!Thumbs.Walking)
                Thumbs.WalkTo(sage.transform.position + kStepOut, PlaceReach);
            return true;
        }

        bool AtTheShrine(LocalHero hero)
        {
            if (tapping)
                return true;
            GameObject prop = GameObject.Find(kShrines[shrine]);
            GameObject stand = GameObject.Find(kShrines[shrine] + kStandSuffix);
            if (Thumbs.Walking || prop == null || stand == null || StickWalk.Flat(stand.transform.position - hero.Position).magnitude > kAtStand)
                return false;
            if (lotterySeen)
            {
                FlowLog.Write(kLog + "the lottery closed, back at the " + kShrines[shrine]);
                lotterySeen = false;
                tappedAt = -1f;
                ++shrine;
                return false;
            }
            if (tappedAt >= 0f)
            {
                if (Time.time - tappedAt < kShrineSeconds)
                    return true;
                FlowLog.Write(kLog + "failed: the " + kShrines[shrine] + " opened nothing");
                tappedAt = -1f;
                ++shrine;
                return false;
            }
            if (!PropsDemoStep.Facing(Thumbs, prop, hero))
                return true;
            StartCoroutine(TapOn(prop));
            return true;
        }

        System.Collections.IEnumerator TapOn(GameObject prop)
        {
            tapping = true;
            yield return null;
            Vector2 at;
            if (BotScreen.CentreOf(prop, out at))
            {
                FlowLog.Write(kLog + "the " + prop.name + " tapped with quest 101 done");
                tappedAt = Time.time;
                yield return StartCoroutine(BotGestures.Tap(at));
            }
            else
                FlowLog.Write(kLog + "failed: the " + prop.name + " is not on the screen");
            tapping = false;
        }

        protected override void UnderAScreen()
        {
            if (NpcTalkScreen.Current != null || NpcDialogScreen.Instance != null || Dialog() != null)
                talkSeen = true;
            if (Lottery() != null)
                lotterySeen = true;
            TapOnce(Next);
        }

        static LotteryScreen Lottery()
        {
            return (LotteryScreen)Object.FindObjectOfType(typeof(LotteryScreen));
        }

        static LevelActionDialog Dialog()
        {
            var dialog = (LevelActionDialog)Object.FindObjectOfType(typeof(LevelActionDialog));
            return dialog != null && dialog.AutoClose ? dialog : null;
        }

        // The next tap of the screen that is up, told in a flow line; false while there is none.
        bool Next(out Vector2 at)
        {
            at = Vector2.zero;
            MessageBox box = MessageBox.Instance;
            if (box != null && box.Exists() && box.Current != null)
            {
                // A question's Yes, or a notice's OK.
                Transform button = box.Current.transform.Find("Yes") ?? box.Current.transform.Find("OK");
                if (button == null || !BotScreen.CentreOf(button.gameObject, out at))
                    return false;
                Application.CaptureScreenshot(BoxShot);
                FlowLog.Write(kLog + "box " + (int)box.Current.MessageId + " says \"" + box.Current.Label.text + "\"; " + button.name + " tapped (" + BoxShot + ")");
                return true;
            }
            LevelActionDialog dialog = Dialog();
            if (dialog != null)
            {
                if (!BotScreen.CentreOf(dialog.cancelButton, out at))
                    return false;
                actionDone = true;
                Application.CaptureScreenshot(ActionShot);
                FlowLog.Write(kLog + "the level action dialog for level " + LevelActionDialog.PendingLevel + "; Cancel tapped (" + ActionShot + ")");
                return true;
            }
            LotteryScreen lottery = Lottery();
            if (lottery != null)
            {
                if (lottery.State != LotteryScreen.IdleState || !BotScreen.CentreOf(lottery.CloseButton, out at))
                    return false;
                Application.CaptureScreenshot(LotteryShot);
                FlowLog.Write(kLog + "the lottery opened by the " + kShrines[shrine] + "; its Close tapped (" + LotteryShot + ")");
                return true;
            }
            NpcTalkScreen talk = NpcTalkScreen.Current;
            if (talk != null)
            {
                NpcDialogPanel page = talk.dialogPanel == null ? null : talk.dialogPanel.GetComponent<NpcDialogPanel>();
                if (page != null && talk.dialogPanel.activeInHierarchy && BotScreen.CentreOf(page.backdrop, out at))
                {
                    FlowLog.Write(kLog + "the sage says \"" + NpcTalkScreen.DialogText + "\"; a tap ends the talk");
                    return true;
                }
                int topic = actionDone ? NpcTalkScreen.QuestDialog : NpcTalkScreen.LevelAction;
                if (OfferTalk.TopicAt(talk, topic, out at))
                {
                    FlowLog.Write(kLog + "the topic menu with " + talk.Topics.Count + " topics; " + (actionDone ? "the quests" : "the level action") + " tapped");
                    return true;
                }
            }
            return QuestPanelTap(out at);
        }

        // In the sage's quest dialog: the reward summary, then Complete, then Accept.
        static bool QuestPanelTap(out Vector2 at)
        {
            at = Vector2.zero;
            NpcDialogScreen screen = NpcDialogScreen.Instance;
            NpcQuestPanel offers = screen == null || screen.OfferPanel == null ? null : screen.OfferPanel.GetComponent<NpcQuestPanel>();
            if (offers == null || !offers.gameObject.activeInHierarchy)
                return false;
            if (screen.Popup != null && screen.Popup.gameObject.activeInHierarchy)
            {
                at = BotInput.Canvas(480f, 200f);
                FlowLog.Write(kLog + "the reward summary of quest " + offers.selectedId + " tapped");
                return true;
            }
            if (offers.completeButton != null && offers.completeButton.activeInHierarchy && BotScreen.CentreOf(offers.completeButton, out at))
            {
                FlowLog.Write(kLog + "Complete tapped for quest " + offers.selectedId);
                return true;
            }
            if (offers.acceptButton != null && offers.acceptButton.activeInHierarchy && BotScreen.CentreOf(offers.acceptButton, out at))
            {
                FlowLog.Write(kLog + "Accept tapped for quest " + offers.selectedId);
                return true;
            }
            return false;
        }
    }
}
