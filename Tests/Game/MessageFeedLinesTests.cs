using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;
using TarneKits.Widgets;
using Object = TarneEngine.Object;

namespace TarneGame.Tests
{
    // The message feed: lines entering at the bottom and gliding up, a full stack pushing its
    // oldest line out over the top, waiting messages kept in order, no panel, no lines, a flood.
    public static class MessageFeedLinesTests
    {
        // A feed of `count` lines under a panel clipping 300 x 200 around (0, 0): top edge 100.
        static MessageFeed Feed(int count, bool withPanel)
        {
            var go = new GameObject("Feed");
            if (withPanel)
            {
                UiPanel panel = go.AddComponent<UiPanel>();
                panel.clipRange = new Vector4(0, 0, 300, 200);
            }
            for (int i = 0; i < count; ++i)
            {
                var line = new GameObject("Line" + i);
                line.transform.parent = go.transform;
                line.transform.localPosition = new Vector3(-140, 0, 0);
                line.AddComponent<UiLabel>();
                line.AddComponent<MessageFeedLine>();
            }
            MessageFeed feed = go.AddComponent<MessageFeed>();
            feed.spacing = 40f;
            return feed;
        }

        static void Frames(int count)
        {
            HostClock.Frames(count, 1f / 30f);
        }

        static List<string> ShownTexts(MessageFeed feed)
        {
            var texts = new List<string>();
            foreach (MessageFeedLine line in feed.shown)
                texts.Add(line.label.text);
            return texts;
        }

        public static void EightNoticesArriveInOrderTheOldestLeavingOverTheTop()
        {
            MessageFeed feed = Feed(5, true);
            try
            {
                Frames(1);
                Assert.True(feed.top == 100f && feed.bottom == -100f && feed.left == -150f && feed.right == 150f && feed.capacity == 5, "edges and capacity");
                for (int i = 1; i <= 8; ++i)
                    feed.Post("notice " + i);
                Frames(5);
                Assert.Equal("notice 1,notice 2,notice 3,notice 4,notice 5", string.Join(",", ShownTexts(feed).ToArray()), "five entries over five frames, in order");
                Assert.Equal(3, feed.queue.Count, "three wait");
                Assert.Near(101f, feed.shown[0].transform.localPosition.y, 1e-4f, "full with the fifth: the oldest starts up from the top");
                Assert.Near(100f - 4 * 40f + 1f, feed.shown[4].transform.localPosition.y, 1e-4f, "the newest entered at the bottom and every line started up");
                Frames(1);
                Assert.Near(102f, feed.shown[0].transform.localPosition.y, 1e-4f, "a unit a frame");
                Assert.Equal(3, feed.queue.Count, "none enters while the stack is full");
                Frames(36);
                Assert.True(ShownTexts(feed)[0] == "notice 1" && feed.queue.Count == 3, "still gliding out: none enters");
                Frames(4);
                Assert.True(!ShownTexts(feed).Contains("notice 1") && feed.queue.Count == 2, "the oldest left over the top, and the next entered");
                Frames(400);
                // A full stack always pushes its oldest out: the stack comes to rest one short.
                Assert.Equal("notice 5,notice 6,notice 7,notice 8", string.Join(",", ShownTexts(feed).ToArray()), "the last four, in order");
                Assert.True(feed.queue.Count == 0 && feed.dropped == 0, "none dropped");
                for (int i = 0; i < 4; ++i)
                    Assert.Exactly(100f - i * 40f, feed.shown[i].transform.localPosition.y, "line " + i + " at rest in its slot");
            }
            finally
            {
                Object.DestroyImmediate(feed.gameObject);
            }
        }

        public static void WithoutAPanelLinesStackDownFromZero()
        {
            MessageFeed feed = Feed(3, false);
            try
            {
                feed.Post("a");
                feed.Post("b");
                Frames(3);
                Assert.True(feed.top == 0f && feed.bottom == 0f, "edges 0");
                Assert.True(feed.shown.Count == 2 && feed.shown[0].transform.localPosition.y == 0f && feed.shown[1].transform.localPosition.y == -40f, "from y = 0 down");
                Assert.True(feed.shown[0].transform.localPosition.x == -140f, "x kept");
            }
            finally
            {
                Object.DestroyImmediate(feed.gameObject);
            }
        }

        public static void AFeedWithoutLinesKeepsAtMost256QueuedDroppingTheOldest()
        {
            MessageFeed feed = Feed(0, true);
            try
            {
                for (int i = 0; i < 300; ++i)
                    feed.Post("m" + i);
                Frames(2);
                Assert.True(feed.queue.Count == MessageFeed.MaxQueued && feed.dropped == 44, "256 kept, 44 dropped");
                Assert.True(feed.queue[0] == "m44" && feed.queue[255] == "m299", "the oldest went");
            }
            finally
            {
                Object.DestroyImmediate(feed.gameObject);
            }
        }
    }
}
