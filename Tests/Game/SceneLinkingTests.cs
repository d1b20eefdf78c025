using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // The scene linker over objects made here: endpoints, pairs, group lists and routes.
    public static class SceneLinkingTests
    {
        static readonly List<GameObject> s_Made = new List<GameObject>();

        static GameObject Make(string name, string tag, GameObject parent)
        {
            var go = new GameObject(name);
            if (tag != null)
                go.tag = tag;
            if (parent != null)
                go.transform.parent = parent.transform;
            else
                s_Made.Add(go);
            return go;
        }

        static void Clean()
        {
            foreach (GameObject go in s_Made)
                Object.DestroyImmediate(go);
            s_Made.Clear();
        }

        static int Errors(List<KeyValuePair<LogType, string>> log, string part)
        {
            int n = 0;
            foreach (KeyValuePair<LogType, string> line in log)
                if (line.Key == LogType.Error && line.Value.Contains(part))
                    ++n;
            return n;
        }

        public static void EndpointsAndPairsByLowerCaseNames()
        {
            try
            {
                GameObject bridge = Make("Bridge", TagNames.endpoint, null);
                var link = bridge.AddComponent<EndpointPairLink>();
                GameObject a = Make("End_A", null, bridge);
                GameObject b = Make("end_b_far", null, bridge);
                GameObject pair = Make("Doors", TagNames.pair, null);
                var anchor = pair.AddComponent<PairAnchor>();
                GameObject m1 = Make("Member_A", null, pair);
                GameObject m2 = Make("member_b", null, pair);
                var l1 = m1.AddComponent<PairLink>();
                var l2 = m2.AddComponent<PairLink>();
                GameObject lonely = Make("Lonely", TagNames.pair, null);
                var lonelyAnchor = lonely.AddComponent<PairAnchor>();
                Make("member_a", null, lonely).AddComponent<PairLink>();
                Make("member_b", null, lonely);
                List<KeyValuePair<LogType, string>> log = EngineHost.CaptureLog(SceneLinker.LinkAll);
                Assert.True(link.first == a && link.second == b, "the endpoints by their names, in any case");
                Assert.True(l1.partner == m2 && l2.partner == m1 && anchor.first == m1, "the pair linked both ways");
                Assert.True(lonelyAnchor.first == null && log.Count == 0, "a second member without its link: nothing changes, no message");
            }
            finally
            {
                Clean();
            }
        }

        public static void GroupsAndRoutes()
        {
            try
            {
                GameObject empty = Make("EmptyGroup", TagNames.group, null);
                GameObject group = Make("Group", TagNames.group, null);
                GameObject member = Make("M", TagNames.member, group);
                var groupLink = member.AddComponent<LinkGroup>();
                GameObject p1 = Make("P1", TagNames.pair, group);

                GameObject route = Make("Route", TagNames.route, null);
                foreach (string name in new[] { "q", "p", "p" })
                    Make(name, TagNames.firstPoint, route);
                var start = Make("S", TagNames.start, route).AddComponent<RouteStart>();
                var path = Make("Y", TagNames.path, route).AddComponent<RoutePath>();
                GameObject c1 = Make("C", TagNames.pair, route);

                GameObject onlyB = Make("OnlyB", TagNames.route, null);
                Make("b1", TagNames.secondPoint, onlyB);
                var startB = Make("S", TagNames.start, onlyB).AddComponent<RouteStart>();
                var pathB = Make("Y", TagNames.path, onlyB).AddComponent<RoutePath>();

                GameObject noPath = Make("NoPath", TagNames.route, null);
                Make("a1", TagNames.firstPoint, noPath);

                List<KeyValuePair<LogType, string>> log = EngineHost.CaptureLog(SceneLinker.LinkAll);
                Assert.True(groupLink.pairs.Count == 1 && groupLink.pairs[0] == p1, "the group's pairs on its first member");
                Assert.True(start.path == path && path.pairs.Count == 1 && path.pairs[0] == c1, "the route's start, path and pairs");
                Assert.Equal("p p q", path.firstPoints[0].name + " " + path.firstPoints[1].name + " " + path.firstPoints[2].name, "points by name");
                Assert.Equal(1, Errors(log, "first points named p"), "p, p, q: one duplicate error, for the second p");
                Assert.True(startB.path == pathB && pathB.secondPoints.Count == 1, "second points alone are linked");
                int messages = 0;
                foreach (KeyValuePair<LogType, string> line in log)
                    if (line.Key == LogType.Log && (line.Value.Contains(empty.name) || line.Value.Contains(noPath.name)))
                        ++messages;
                Assert.Equal(2, messages, "one line for the group without members and one for the route without its path");
            }
            finally
            {
                Clean();
            }
        }
    }
}
