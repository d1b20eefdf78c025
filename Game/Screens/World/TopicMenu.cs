using System.Collections.Generic;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The character's topics as buttons, one prefab per kind of topic, stacked in the kit's grid
    // over a background sized for three that grows or shrinks with the count.
    public class TopicMenu : MonoBehaviour
    {
        const string kLog = "TopicMenu: ";
        const float kAuthoredButtons = 3f;
        const int kFieldScene = 6;

        public GameObject questTopicPrefab;
        public GameObject mainScreenTopicPrefab;
        public GameObject smallTalkTopicPrefab;
        public GameObject levelActionTopicPrefab;
        public GameObject buttonRoot;
        public GameObject background;
        public GameObject frame;
        public GameObject backdrop;
        public readonly List<GameObject> buttons = new List<GameObject>();

        void Start()
        {
            if (backdrop != null)
            {
                var box = backdrop.GetComponent<BoxCollider>();
                if (box != null)
                {
                    box.center = Vector3.zero;
                    box.size = new Vector3(Screen.width, Screen.height, 0f);
                }
                UiEventListener.Get(backdrop).onClick += Leave;
            }
            if (frame != null)
                UiEventListener.Get(frame).onClick += Leave;
        }

        void OnEnable()
        {
            if (NpcTalkScreen.Current != null)
                BuildMenu();
        }

        void OnDisable()
        {
            ClearButtons();
        }

        public void Leave(GameObject go)
        {
            GameScreenManager.RequestScene(kFieldScene, true, false, false);
            ClearButtons();
        }

        public void ClearButtons()
        {
            foreach (GameObject button in buttons)
            {
                if (button != null)
                    Destroy(button);
            }
            buttons.Clear();
        }

        GameObject PrefabFor(int topic)
        {
            switch (topic)
            {
                case NpcTalkScreen.QuestDialog: return questTopicPrefab;
                case NpcTalkScreen.MainScreen: return mainScreenTopicPrefab;
                case NpcTalkScreen.LevelAction: return levelActionTopicPrefab;
                default: return smallTalkTopicPrefab;
            }
        }

        public void BuildMenu()
        {
            ClearButtons();
            List<QuestIdBox> topics = NpcTalkScreen.Current.Topics;
            Debug.Log(kLog + "topics " + topics.Count);
            for (int i = 0; i < topics.Count; ++i)
            {
                GameObject prefab = PrefabFor(topics[i].value);
                if (prefab == null)
                    continue;
                var button = (GameObject)Instantiate(prefab);
                WidgetTools.SetActiveState(button, true);
                TopicButton topic = button.transform.childCount > 0 ? button.transform.GetChild(0).GetComponent<TopicButton>() : null;
                if (topic != null)
                    topic.SetIndex(i);
                Transform t = button.transform;
                if (buttonRoot != null)
                    t.parent = buttonRoot.transform;
                t.localPosition = Vector3.zero;
                t.localRotation = Quaternion.identity;
                t.localScale = Vector3.one;
                buttons.Add(button);
            }
            Layout(buttons.Count);
        }

        void Layout(int n)
        {
            UiGrid grid = buttonRoot != null ? buttonRoot.GetComponent<UiGrid>() : null;
            if (background != null)
            {
                Vector3 s = background.transform.localScale;
                background.transform.localScale = new Vector3(s.x, s.y / kAuthoredButtons * n, s.z);
            }
            if (buttonRoot != null && grid != null)
            {
                Vector3 p = buttonRoot.transform.localPosition;
                buttonRoot.transform.localPosition = new Vector3(p.x, p.y + grid.cellHeight * (n - 1) * 0.5f, p.z);
            }
            if (frame != null && background != null && frame.transform.childCount > 0)
            {
                Vector3 c = frame.transform.GetChild(0).localScale;
                Vector3 p = background.transform.localPosition;
                Vector3 q = background.transform.localScale;
                frame.transform.localPosition = new Vector3(p.x + q.x / 2f - c.x * 1.5f, p.y + q.y / 2f - c.y, 0f);
            }
            if (grid != null)
                grid.repositionNow = true;
        }
    }
}
