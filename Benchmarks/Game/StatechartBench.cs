using System.Collections.Generic;
using TarneEngine;
using TarneKits;

namespace TarneGame.Benchmarks
{
    // The one running action of the benchmark's machines and behaviours.
    public class CountingAction : StateAction
    {
        public static int Work;

        public override void OnUpdate()
        {
            Work++;
        }
    }

    // The baseline: the same action's OnUpdate called from a plain Update.
    public class ActionBehaviour : MonoBehaviour
    {
        readonly CountingAction m_Action = new CountingAction();

        void Update()
        {
            m_Action.OnUpdate();
        }
    }

    // Called by the benchmark: objects with one machine or one behaviour each.
    public static class StatechartBench
    {
        const string Chart = "machine Bench\nstart Run\nstate Run\n do CountingAction\n";
        static readonly List<GameObject> s_Made = new List<GameObject>();

        public static void MakeCharts(int count)
        {
            ChartDefinition definition = ChartParser.Parse("bench.chart", Chart,
                new[] { typeof(StateAction).Assembly, typeof(CountingAction).Assembly });
            for (int i = 0; i < count; ++i)
            {
                var go = new GameObject("chart");
                go.SetActive(false);
                go.AddComponent<StatechartFSM>().Define(definition);
                go.SetActive(true);
                s_Made.Add(go);
            }
        }

        public static void MakeBehaviours(int count)
        {
            for (int i = 0; i < count; ++i)
            {
                var go = new GameObject("behaviour");
                go.AddComponent<ActionBehaviour>();
                s_Made.Add(go);
            }
        }

        public static void DestroyAll()
        {
            foreach (GameObject go in s_Made)
                Object.DestroyImmediate(go);
            s_Made.Clear();
        }
    }
}
