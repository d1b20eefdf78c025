using TarneEngine;

namespace TarneGame
{
    // One entry of the topic menu: a tap performs its topic.
    public class TopicButton : MonoBehaviour
    {
        public int topicIndex;

        public void SetIndex(int index)
        {
            topicIndex = index;
        }

        void OnClick()
        {
            NpcTalkScreen talk = NpcTalkScreen.Current;
            if (talk == null)
                return;
            talk.SelectTopic(topicIndex);
            talk.PerformTopic();
        }
    }
}
