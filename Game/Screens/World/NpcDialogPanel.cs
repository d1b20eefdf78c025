using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The talk's text, page by page: a tap (not a drag) on the text or the backdrop turns the
    // page; after the last page, or on the close button, the talk ends and the scene is left.
    public class NpcDialogPanel : MonoBehaviour
    {
        // Texts may write the page break as "||"; one bar is one break.
        const string kPageFind = "||";
        const string kPageReplace = "|";
        public const float DragThreshold = 10f;
        const int kFieldScene = 6;

        public string[] pages = new string[0];
        public UiTextList textList;
        public GameObject backdrop;
        public GameObject closeButton;
        public byte pageIndex;
        public bool dragged;
        bool m_Hooked;

        void Start()
        {
            Hook();
        }

        // Once: Start or the first activation, whichever comes first.
        void Hook()
        {
            if (m_Hooked)
                return;
            m_Hooked = true;
            if (backdrop != null)
            {
                TapCatcher.CoverScreen(backdrop);
                UiEventListener.Get(backdrop).onClick += NextPage;
            }
            if (textList != null)
            {
                UiEventListener listener = UiEventListener.Get(textList.gameObject);
                listener.onPress += OnTextPress;
                listener.onDrag += OnTextDrag;
            }
            if (closeButton != null)
                UiEventListener.Get(closeButton).onClick += Finish;
        }

        void OnEnable()
        {
            Hook();
            dragged = false;
            if (NpcTalkScreen.Current == null)
                return;
            ShowText(NpcTalkScreen.DialogText);
        }

        public int PageCount { get { return pages.Length; } }

        public void ShowText(string text)
        {
            pages = (text ?? "").Replace(kPageFind, kPageReplace).Split('|');
            pageIndex = 0;
            ShowPage(pages[0]);
            if (NpcTalkScreen.Current != null)
                NpcTalkScreen.Current.MarkNpcTalkTime();
        }

        public void ShowPage(string page)
        {
            if (textList == null)
                return;
            textList.Clear();
            textList.Add(page);
            FlowLog.Write("talk: page " + (pageIndex + 1) + " of " + pages.Length);
            if (NpcTalkScreen.Current != null)
                NpcTalkScreen.Current.SetNpcPose(NpcTalkScreen.DialogMode);
        }

        public void NextPage(GameObject go)
        {
            if (pageIndex < pages.Length - 1)
            {
                ++pageIndex;
                ShowPage(pages[pageIndex]);
            }
            else
                Finish(go);
        }

        public void OnTextPress(GameObject go, bool pressed)
        {
            if (pressed)
            {
                dragged = false;
                return;
            }
            if (!dragged)
                NextPage(go);
            dragged = false;
        }

        public void OnTextDrag(GameObject go, Vector2 delta)
        {
            if (!dragged && Mathf.Abs(delta.y) >= DragThreshold)
                dragged = true;
        }

        // Past the tutorial's fifth group the talk goes back to the field, before it to the main
        // screen.
        public void Finish(GameObject go)
        {
            if (NpcTalkScreen.DialogMode == NpcTalkScreen.QuestTalkMode)
                GameApp.Instance.playerData.questLog.OnTargetReached(NpcTalkScreen.NpcId);
            FlowLog.Write("talk: ended");
            GameScreenManager screens = GameScreenManager.Instance;
            if (TutorialGates.IsFifthGroupDone() || screens == null)
                GameScreenManager.RequestScene(kFieldScene, true, false, false);
            else
                screens.ReturnToMain();
            NpcTalkScreen talk = NpcTalkScreen.Current;
            if (talk != null)
            {
                talk.SetNpcPose(NpcTalkScreen.DialogMode);
                talk.RunNpcAction();
            }
        }
    }
}
