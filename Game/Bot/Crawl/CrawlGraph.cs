using System;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Text;
using TarneEngine;

namespace TarneGame.Bot
{
    // A screen of the crawl: its signature, the controls seen on it and the lint found on it.
    public sealed class CrawlScreen
    {
        public string signature;
        public string title;
        // Controls tried since the level last changed on the way here: the crawl goes no deeper
        // than its limit within one level.
        public int depth;
        public bool visited;
        // Name to the control as last seen; rectangles in screen pixels.
        public readonly SortedDictionary<string, CrawlControlSeen> controls = new SortedDictionary<string, CrawlControlSeen>(StringComparer.Ordinal);
        public readonly SortedDictionary<string, bool> lint = new SortedDictionary<string, bool>(StringComparer.Ordinal);
        // The controls of its last visit not tried yet, in the crawl's order.
        public readonly List<string> untried = new List<string>();
    }

    public sealed class CrawlControlSeen
    {
        public CrawlGesture gesture;
        public Rect rect;
        public bool hidden;
    }

    // A control operated: where it led and what changed.
    public sealed class CrawlEdge
    {
        public string from;
        public string control;
        public string to;
        public bool dead;
        // Nothing new shown: the flow's state moved within the level, and what changed on screen
        // is only what went away.
        public bool blank;
        // Mithril went down with no box asking first.
        public bool unasked;
        // No widget of the control shows, yet operating it did something.
        public bool hidden;
        public List<string> changes = new List<string>();
        // Replays that led elsewhere: past one the crawl stops planning through it.
        public int strays;
    }

    // Everything the crawl learned, kept across its legs (each a first launch of its own) in one
    // file, and written at the end as crawl.json and crawl.dot.
    public sealed class CrawlGraph
    {
        public int leg;
        public string root;
        public readonly Dictionary<string, CrawlScreen> screens = new Dictionary<string, CrawlScreen>();
        public readonly Dictionary<string, CrawlEdge> edges = new Dictionary<string, CrawlEdge>();
        // The names of the controls tried on some screen.
        public readonly HashSet<string> triedControls = new HashSet<string>();
        // Error text to the screen it was first seen on.
        public readonly SortedDictionary<string, string> errors = new SortedDictionary<string, string>(StringComparer.Ordinal);

        public static string Key(string from, string control)
        {
            return from + "\n" + control;
        }

        public CrawlEdge Edge(string from, string control)
        {
            CrawlEdge e;
            return edges.TryGetValue(Key(from, control), out e) ? e : null;
        }

        public CrawlScreen Screen(string signature)
        {
            CrawlScreen s;
            return screens.TryGetValue(signature, out s) ? s : null;
        }

        // A screen whose every control was tried (or that has none) and none of them led off it.
        public bool Stuck(CrawlScreen s)
        {
            if (!s.visited || s.untried.Count > 0)
                return false;
            foreach (CrawlEdge e in edges.Values)
                if (e.from == s.signature && e.to != s.signature)
                    return false;
            return true;
        }

        // The findings, each a line of its own: what CrawlKnown.txt lists.
        public SortedDictionary<string, string> Findings()
        {
            var found = new SortedDictionary<string, string>(StringComparer.Ordinal);
            // A control is dead when it did nothing on every screen it was tried on: one that a
            // state of the game locks (a hint, a box) and that works elsewhere is not.
            var alive = new HashSet<string>();
            foreach (CrawlEdge e in edges.Values)
                if (!e.dead)
                    alive.Add(e.control);
            foreach (CrawlEdge e in edges.Values)
            {
                string where = Title(e.from);
                if (e.dead && !alive.Contains(e.control))
                    Add(found, "dead " + e.control, "nothing changed on " + where);
                if (e.blank)
                    Add(found, "blank " + e.control, "the flow's state moved to " + StateOf(e.to) + ", and nothing new shows, on " + where);
                if (e.unasked)
                    Add(found, "unasked " + e.control, "spends Mithril without a box asking first, on " + where);
                if (e.hidden)
                    Add(found, "hidden " + e.control, "nothing of it shows, yet a tap on it acts (" + string.Join("; ", e.changes.ToArray()) + "), on " + where);
            }
            foreach (CrawlScreen s in screens.Values)
            {
                if (Stuck(s))
                    Add(found, "stuck " + s.title, s.controls.Count + " controls and none leads off it; entered by " + EnteredBy(s.signature));
                foreach (string l in s.lint.Keys)
                    Add(found, l, "on " + s.title);
            }
            foreach (KeyValuePair<string, string> kv in errors)
                Add(found, "error " + kv.Key, "first on " + kv.Value);
            return found;
        }

        static void Add(SortedDictionary<string, string> found, string key, string why)
        {
            if (!found.ContainsKey(key))
                found.Add(key, why);
        }

        string Title(string signature)
        {
            CrawlScreen s = Screen(signature);
            return s != null ? s.title : signature;
        }

        static string StateOf(string signature)
        {
            string[] parts = signature.Split('|');
            return parts.Length > 1 ? parts[1].Trim() : signature;
        }

        string EnteredBy(string signature)
        {
            var by = new List<string>();
            foreach (CrawlEdge e in edges.Values)
                if (e.to == signature && e.from != signature)
                    by.Add(e.control);
            by.Sort(StringComparer.Ordinal);
            return by.Count > 0 ? string.Join(", ", by.ToArray()) : "the start";
        }

        public int ControlCount()
        {
            int n = 0;
            foreach (CrawlScreen s in screens.Values)
                n += s.controls.Count;
            return n;
        }

        // The summary line's counts.
        public string Summary()
        {
            int dead = 0, stuck = 0, lint = 0;
            foreach (string key in Findings().Keys)
            {
                if (key.StartsWith("dead ", StringComparison.Ordinal))
                    ++dead;
                else if (key.StartsWith("stuck ", StringComparison.Ordinal))
                    ++stuck;
                else if (key.StartsWith("lint ", StringComparison.Ordinal))
                    ++lint;
            }
            return "crawl: " + screens.Count + " screens, " + ControlCount() + " controls, " + dead + " dead, " + stuck + " stuck, " +
                   errors.Count + " errors, " + lint + " lint";
        }

        // --- the file kept between legs: one record a line, fields split by tabs ---

        public void Save(string path)
        {
            var b = new StringBuilder();
            Line(b, "leg", leg.ToString(CultureInfo.InvariantCulture), root ?? "");
            foreach (CrawlScreen s in Sorted(screens))
            {
                Line(b, "screen", s.signature, s.title, s.depth.ToString(CultureInfo.InvariantCulture), s.visited ? "1" : "0",
                     string.Join("\u001f", s.untried.ToArray()));
                foreach (KeyValuePair<string, CrawlControlSeen> c in s.controls)
                    Line(b, "control", s.signature, c.Key, c.Value.gesture.ToString(), F(c.Value.rect.x), F(c.Value.rect.y),
                         F(c.Value.rect.width), F(c.Value.rect.height), c.Value.hidden ? "1" : "0");
                foreach (string l in s.lint.Keys)
                    Line(b, "lint", s.signature, l);
            }
            var keys = new List<string>(edges.Keys);
            keys.Sort(StringComparer.Ordinal);
            foreach (string k in keys)
            {
                CrawlEdge e = edges[k];
                Line(b, "edge", e.from, e.control, e.to, (e.dead ? "d" : "") + (e.blank ? "b" : "") + (e.unasked ? "u" : "") + (e.hidden ? "h" : "") + "-",
                     e.strays.ToString(CultureInfo.InvariantCulture), string.Join("\u001f", e.changes.ToArray()));
            }
            foreach (KeyValuePair<string, string> kv in errors)
                Line(b, "error", kv.Key, kv.Value);
            File.WriteAllText(path, b.ToString());
        }

        public static CrawlGraph Load(string path)
        {
            var g = new CrawlGraph();
            if (!File.Exists(path))
                return g;
            foreach (string line in File.ReadAllLines(path))
            {
                string[] f = line.Split('\t');
                switch (f[0])
                {
                    case "leg":
                        g.leg = int.Parse(f[1], CultureInfo.InvariantCulture);
                        g.root = f[2].Length > 0 ? f[2] : null;
                        break;
                    case "screen":
                        var s = new CrawlScreen { signature = f[1], title = f[2], depth = int.Parse(f[3], CultureInfo.InvariantCulture), visited = f[4] == "1" };
                        if (f[5].Length > 0)
                            s.untried.AddRange(f[5].Split('\u001f'));
                        g.screens[s.signature] = s;
                        break;
                    case "control":
                        g.screens[f[1]].controls[f[2]] = new CrawlControlSeen {
                            gesture = (CrawlGesture)Enum.Parse(typeof(CrawlGesture), f[3]),
                            rect = new Rect(P(f[4]), P(f[5]), P(f[6]), P(f[7])), hidden = f[8] == "1" };
                        break;
                    case "lint":
                        g.screens[f[1]].lint[f[2]] = true;
                        break;
                    case "edge":
                        var e = new CrawlEdge { from = f[1], control = f[2], to = f[3], dead = f[4].Contains("d"), blank = f[4].Contains("b"),
                                                unasked = f[4].Contains("u"), hidden = f[4].Contains("h"), strays = int.Parse(f[5], CultureInfo.InvariantCulture) };
                        if (f[6].Length > 0)
                            e.changes.AddRange(f[6].Split('\u001f'));
                        g.edges[Key(e.from, e.control)] = e;
                        g.triedControls.Add(e.control);
                        break;
                    case "error":
                        g.errors[f[1]] = f[2];
                        break;
                }
            }
            return g;
        }

        static List<CrawlScreen> Sorted(Dictionary<string, CrawlScreen> screens)
        {
            var list = new List<CrawlScreen>(screens.Values);
            list.Sort((a, b) => string.CompareOrdinal(a.signature, b.signature));
            return list;
        }

        static void Line(StringBuilder b, params string[] fields)
        {
            for (int i = 0; i < fields.Length; ++i)
            {
                if (i > 0)
                    b.Append('\t');
                b.Append(fields[i].Replace('\t', ' ').Replace('\n', ' '));
            }
            b.Append('\n');
        }

        static string F(float v)
        {
            return v.ToString("0.#", CultureInfo.InvariantCulture);
        }

        static float P(string s)
        {
            return float.Parse(s, CultureInfo.InvariantCulture);
        }

        // --- the outputs ---

        List<CrawlScreen> Numbered(out Dictionary<string, int> ids)
        {
            List<CrawlScreen> list = Sorted(screens);
            // The start first, the rest in signature order.
            list.Sort((a, b) => a.signature == root ? -1 : b.signature == root ? 1 : string.CompareOrdinal(a.signature, b.signature));
            ids = new Dictionary<string, int>();
            for (int i = 0; i < list.Count; ++i)
                ids[list[i].signature] = i;
            return list;
        }

        public string Json()
        {
            Dictionary<string, int> ids;
            List<CrawlScreen> list = Numbered(out ids);
            var b = new StringBuilder();
            b.Append("{\n  \"summary\": ").Append(J(Summary())).Append(",\n  \"legs\": ").Append(leg).Append(",\n  \"screens\": [");
            for (int i = 0; i < list.Count; ++i)
            {
                CrawlScreen s = list[i];
                b.Append(i > 0 ? "," : "").Append("\n    {\"id\": ").Append(i).Append(", \"title\": ").Append(J(s.title))
                 .Append(", \"signature\": ").Append(J(s.signature)).Append(", \"depth\": ").Append(s.depth)
                 .Append(", \"stuck\": ").Append(Stuck(s) ? "true" : "false")
                 .Append(", \"untried\": ").Append(s.untried.Count).Append(", \"controls\": [");
                int n = 0;
                foreach (KeyValuePair<string, CrawlControlSeen> c in s.controls)
                {
                    Rect r = c.Value.rect;
                    b.Append(n++ > 0 ? "," : "").Append("\n      {\"name\": ").Append(J(c.Key)).Append(", \"gesture\": ").Append(J(c.Value.gesture.ToString()))
                     .Append(", \"rect\": [").Append(F(r.x)).Append(", ").Append(F(r.y)).Append(", ").Append(F(r.width)).Append(", ").Append(F(r.height))
                     .Append("], \"hidden\": ").Append(c.Value.hidden ? "true" : "false").Append('}');
                }
                b.Append("], \"lint\": [");
                n = 0;
                foreach (string l in s.lint.Keys)
                    b.Append(n++ > 0 ? ", " : "").Append(J(l));
                b.Append("]}");
            }
            b.Append("\n  ],\n  \"edges\": [");
            var keys = new List<string>(edges.Keys);
            keys.Sort(StringComparer.Ordinal);
            for (int i = 0; i < keys.Count; ++i)
            {
                CrawlEdge e = edges[keys[i]];
                b.Append(i > 0 ? "," : "").Append("\n    {\"from\": ").Append(ids[e.from]).Append(", \"to\": ").Append(ids[e.to])
                 .Append(", \"control\": ").Append(J(e.control)).Append(", \"dead\": ").Append(e.dead ? "true" : "false")
                 .Append(", \"blank\": ").Append(e.blank ? "true" : "false").Append(", \"unasked\": ").Append(e.unasked ? "true" : "false").Append(", \"hidden\": ").Append(e.hidden ? "true" : "false")
                 .Append(", \"changes\": [");
                for (int c = 0; c < e.changes.Count; ++c)
                    b.Append(c > 0 ? ", " : "").Append(J(e.changes[c]));
                b.Append("]}");
            }
            b.Append("\n  ],\n  \"findings\": [");
            int k = 0;
            foreach (KeyValuePair<string, string> f in Findings())
                b.Append(k++ > 0 ? "," : "").Append("\n    {\"finding\": ").Append(J(f.Key)).Append(", \"why\": ").Append(J(f.Value)).Append('}');
            b.Append("\n  ]\n}\n");
            return b.ToString();
        }

        // Graphviz: screens as boxes (stuck ones red), controls that lead elsewhere as arrows
        // labelled with the control's own name; dead controls as a count on their screen.
        public string Dot()
        {
            Dictionary<string, int> ids;
            List<CrawlScreen> list = Numbered(out ids);
            var b = new StringBuilder();
            b.Append("digraph crawl {\n  rankdir=LR;\n  node [shape=box, fontsize=10, fontname=\"DejaVu Sans\"];\n  edge [fontsize=8, fontname=\"DejaVu Sans\"];\n");
            foreach (CrawlScreen s in list)
            {
                int dead = 0;
                foreach (CrawlEdge e in edges.Values)
                    if (e.from == s.signature && e.dead)
                        ++dead;
                bool stuck = Stuck(s);
                b.Append("  s").Append(ids[s.signature]).Append(" [label=").Append(J(ids[s.signature] + ": " + s.title + "\n" + s.controls.Count +
                    " controls" + (dead > 0 ? ", " + dead + " dead" : "") + (s.lint.Count > 0 ? ", " + s.lint.Count + " lint" : "")))
                 .Append(stuck ? ", color=red, fontcolor=red" : "").Append("];\n");
            }
            foreach (CrawlEdge e in edges.Values)
            {
                if (e.from == e.to)
                    continue;
                string control = e.control.Substring(e.control.LastIndexOf('/') + 1);
                b.Append("  s").Append(ids[e.from]).Append(" -> s").Append(ids[e.to]).Append(" [label=").Append(J(control))
                 .Append(e.blank || e.unasked ? ", color=orange" : "").Append("];\n");
            }
            b.Append("}\n");
            return b.ToString();
        }

        static string J(string s)
        {
            var b = new StringBuilder("\"");
            foreach (char c in s)
            {
                if (c == '"' || c == '\\')
                    b.Append('\\').Append(c);
                else if (c == '\n')
                    b.Append("\\n");
                else if (c < ' ')
                    b.Append("\\u").Append(((int)c).ToString("x4"));
                else
                    b.Append(c);
            }
            return b.Append('"').ToString();
        }
    }
}
