using System.Collections;
using TarneEngine;

namespace TarneGame.Bot
{
    // The longwaves leg's battle (setting demo.battle.drop 1): the Arena's long stage, won, pays a
    // drop for any draw. Its pop-up is photographed under its own name, the drop its icon holds is
    // told, the pop-up's OK is tapped, and the leg ends itself once back in the hub: its frames only
    // bound the waves, whose length the fights decide.
    public sealed partial class BattleDemoStep
    {
        public const string DropShot = "LongWaves-drop.png";
        const string kDropSetting = "demo.battle.drop";
        bool dropTold;

        // Read once: the fighter asks every frame.
        static int s_DropLeg = -1;

        static bool DropLeg
        {
            get
            {
                if (s_DropLeg < 0)
                    s_DropLeg = GameSettings.Get(kDropSetting, "0") == "1" ? 1 : 0;
                return s_DropLeg == 1;
            }
        }

        // Read a frame after the pop-up's start, as its shot is: the icon is under its anchor then.
        void TellTheDrop()
        {
            dropTold = true;
            ItemIcon icon = WaveRewardPopup.ItemObject == null ? null : WaveRewardPopup.ItemObject.GetComponent<ItemIcon>();
            if (icon == null || icon.item == null)
            {
                FlowLog.Write("battle: failed: the long battle's pop-up shows no drop (" + DropShot + ")");
                return;
            }
            ItemData item = icon.item;
            if (icon.pictureSprite == null || !icon.pictureSprite.gameObject.activeInHierarchy || icon.pictureSprite.spriteName != item.iconName)
                FlowLog.Write("battle: failed: the drop's icon draws no picture " + item.iconName);
            bool bagged = GameApp.Instance.playerData.pendingWaveDrop == null;
            FlowLog.Write("battle: the reward pop-up shows the drop's icon " + item.iconName + ": item kind " + item.kind + ", quality " + item.quality
                          + ", level " + item.level + ", " + (bagged ? "in the bag" : "waiting beside her, the bag full") + " (" + DropShot + ")");
        }

        IEnumerator LeaveWithTheDrop()
        {
            bool[] back = new bool[1];
            yield return StartCoroutine(ReadAndLeave("battle: ", back));
            if (!back[0])
                yield break;
            FlowLog.Write("battle: the long battle over, frame " + Time.frameCount);
            Application.Quit();
        }

        // The battle's prompt asks whenever she stands by it: as she arrives, since the Arena places
        // no arrival and the world gate's place is by the prompt, or as she chases a foe past it.
        // Its question stands, modal, until it is answered: a player fighting on says no, or the
        // reward pop-up would come up over it and take no touch. The fighter stands aside for the tap.
        const string kPrompt = "BattlePrompt";
        const int kNoValue = 1;
        BattlePromptZone prompt;
        bool answering;

        bool AnswerThePromptNo()
        {
            if (answering)
                return true;
            if (!DropLeg)
                return false;
            if (prompt == null)
            {
                GameObject go = GameObject.Find(kPrompt);
                prompt = go == null ? null : go.GetComponent<BattlePromptZone>();
            }
            Vector2 at;
            if (prompt == null || !prompt.PromptOpen || !DefeatDemoStep.ShownButtonAt(kNoValue, out at))
                return false;
            StartCoroutine(TapTheNo(at));
            return true;
        }

        IEnumerator TapTheNo(Vector2 at)
        {
            answering = true;
            yield return null;
            yield return StartCoroutine(BotGestures.Tap(at));
            yield return null;
            LocalHero hero = GameApp.Instance.worldState == null ? null : GameApp.Instance.worldState.LocalPlayer;
            string where = hero == null || hero.transform == null ? "" : " at " + hero.transform.position;
            FlowLog.Write("battle: the battle's prompt asked with her" + where + ": its No tapped");
            if (prompt != null && prompt.PromptOpen)
                FlowLog.Write("battle: failed: the battle's prompt still open after its No");
            answering = false;
        }

        void OnApplicationQuit()
        {
            if (carrier && DropLeg && !dropTold)
                FlowLog.Write("battle: failed: the leg ended before the long battle's pop-up showed");
        }
    }
}
