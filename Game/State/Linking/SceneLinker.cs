using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // Fills the references between the objects a level's designer placed by hand: endpoint pairs,
    // pairs, group lists and routes, found by tag and by the lower-cased names of their children.
    // Missing children or components leave the fields as they were; linking always goes on.
    public static class SceneLinker
    {
        const string kLog = "links: ";
        const string kMessage1 = " has no points to link";
        const string kMessage2 = " has no path to link";
        const string kMessage3 = " has no start to link";
        const string kShared = " (skipped)";
        const string kDuplicateFirst = "links: two first points named ";
        const string kDuplicateSecond = "links: two second points named ";

        static readonly System.Comparison<GameObject> s_ByName = CompareNames;

        public static void LinkAll()
        {
            LinkEndpointPairs();
            LinkPairs();
            LinkGroupLists();
            LinkRoutes();
        }

        static bool Named(Transform child, string part)
        {
            return child.name.ToLowerInvariant().Contains(part);
        }

        static void LinkEndpointPairs()
        {
            foreach (GameObject go in GameObject.FindGameObjectsWithTag(TagNames.endpoint))
            {
                var link = go.GetComponent<EndpointPairLink>();
                if (link == null)
                    continue;
                Transform t = go.transform;
                for (int i = 0; i < t.childCount; ++i)
                {
                    Transform child = t.GetChild(i);
                    if (Named(child, GameLiterals.LinkNames.FirstEndpoint))
                        link.first = child.gameObject;
                    else if (Named(child, GameLiterals.LinkNames.SecondEndpoint))
                        link.second = child.gameObject;
                }
            }
        }

        static void LinkPairs()
        {
            foreach (GameObject go in GameObject.FindGameObjectsWithTag(TagNames.pair))
            {
                var anchor = go.GetComponent<PairAnchor>();
                if (anchor == null)
                    continue;
                PairLink a = null, b = null;
                Transform t = go.transform;
                for (int i = 0; i < t.childCount; ++i)
                {
                    Transform child = t.GetChild(i);
                    if (Named(child, GameLiterals.LinkNames.FirstMember))
                        a = child.GetComponent<PairLink>();
                    else if (Named(child, GameLiterals.LinkNames.SecondMember))
                        b = child.GetComponent<PairLink>();
                }
                if (a == null || b == null)
                    continue;
                a.partner = b.gameObject;
                b.partner = a.gameObject;
                anchor.first = a.gameObject;
            }
        }

        static void LinkGroupLists()
        {
            foreach (GameObject go in GameObject.FindGameObjectsWithTag(TagNames.group))
            {
                var members = new List<GameObject>();
                var pairs = new List<GameObject>();
                Transform t = go.transform;
                for (int i = 0; i < t.childCount; ++i)
                {
                    GameObject child = t.GetChild(i).gameObject;
                    if (child.tag == TagNames.member)
                        members.Add(child);
                    if (child.tag == TagNames.pair)
                        pairs.Add(child);
                }
                if (members.Count == 0)
                {
                    Debug.Log(kLog + go.name + kMessage1 + kShared);
                    continue;
                }
                var group = members[0].GetComponent<LinkGroup>();
                if (group != null)
                    group.pairs = new List<GameObject>(pairs);
            }
        }

        static void LinkRoutes()
        {
            foreach (GameObject go in GameObject.FindGameObjectsWithTag(TagNames.route))
            {
                var a = new List<GameObject>();
                var b = new List<GameObject>();
                var c = new List<GameObject>();
                GameObject x = null, y = null;
                Transform t = go.transform;
                for (int i = 0; i < t.childCount; ++i)
                {
                    GameObject child = t.GetChild(i).gameObject;
                    string tag = child.tag;
                    if (tag == TagNames.firstPoint)
                        a.Add(child);
                    else if (tag == TagNames.secondPoint)
                        b.Add(child);
                    else if (tag == TagNames.start)
                        x = child;
                    else if (tag == TagNames.pair)
                        c.Add(child);
                    else if (tag == TagNames.path)
                        y = child;
                }
                if (a.Count == 0 && b.Count == 0)
                    Debug.Log(kLog + go.name + kMessage1 + kShared);
                else if (y == null)
                    Debug.Log(kLog + go.name + kMessage2 + kShared);
                else if (x == null)
                    Debug.Log(kLog + go.name + kMessage3 + kShared);
                else
                {
                    var start = x.GetComponent<RouteStart>();
                    var path = y.GetComponent<RoutePath>();
                    if (start == null || path == null)
                        continue;
                    start.path = path;
                    path.pairs = new List<GameObject>(c);
                    path.firstPoints = a;
                    path.secondPoints = b;
                    a.Sort(s_ByName);
                    b.Sort(s_ByName);
                    ReportDuplicates(a, kDuplicateFirst);
                    ReportDuplicates(b, kDuplicateSecond);
                }
            }
        }

        // A missing object sorts before any object; otherwise by name in text order.
        static int CompareNames(GameObject p, GameObject q)
        {
            if (p == null || q == null)
                return p == null ? (q == null ? 0 : -1) : 1;
            return string.CompareOrdinal(p.name, q.name);
        }

        static void ReportDuplicates(List<GameObject> points, string message)
        {
            for (int i = 1; i < points.Count; ++i)
                if (points[i] != null && points[i - 1] != null && points[i].name == points[i - 1].name)
                    Debug.LogError(message + points[i].name);
        }
    }
}
