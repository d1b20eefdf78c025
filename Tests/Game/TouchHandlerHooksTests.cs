using System.Collections.Generic;
using TarneEngine;
using TarneEngine.Tests;
using TarneEngine.TestSupport;
using TarneKits.Widgets;

namespace TarneGame.Tests
{
    // A handler that writes which hook ran for which object.
    public class HookRecorder : TouchHandlerBase
    {
        public readonly List<string> heard = new List<string>();
        public override void OnButtonPress(GameObject b, bool pressed) { heard.Add("press " + b.name + " " + pressed); }
        public override void OnButtonDrag(GameObject b, Vector2 delta) { heard.Add("drag " + b.name); }
        public override void OnButtonHover(GameObject b, bool over) { heard.Add("hover " + b.name); }
        public override void OnButtonDoubleClick(GameObject b) { heard.Add("double " + b.name); }
        public override void OnButtonClick(GameObject b) { heard.Add("click " + b.name); }
    }

    // A handler that overrides the click alone.
    public class ClickOnly : TouchHandlerBase
    {
        public int clicks;
        public override void OnButtonClick(GameObject b) { ++clicks; }
    }

    // The five hooks through the kit's listener, raised as the kit raises them.
    public static class TouchHandlerHooksTests
    {
        static void Raise(GameObject go)
        {
            UiEventListener l = UiEventListener.Get(go);
            if (l.onClick != null) l.onClick(go);
            if (l.onDoubleClick != null) l.onDoubleClick(go);
            if (l.onHover != null) l.onHover(go, true);
            if (l.onDrag != null) l.onDrag(go, Vector2.one);
            if (l.onPress != null) l.onPress(go, true);
        }

        public static void AddTwiceRunsTwiceAndRemoveLeavesOthers()
        {
            var made = new List<Object>();
            try
            {
                var a = new GameObject("ButtonA");
                var b = new GameObject("ButtonB");
                var host = new GameObject("Screen");
                made.AddRange(new Object[] { a, b, host });
                HookRecorder rec = host.AddComponent<HookRecorder>();
                ClickOnly other = host.AddComponent<ClickOnly>();
                rec.AddListeners(a);
                rec.AddListeners(a);
                Raise(a);
                Assert.Equal("click ButtonA,click ButtonA,double ButtonA,double ButtonA,hover ButtonA,hover ButtonA,drag ButtonA,drag ButtonA,press ButtonA True,press ButtonA True",
                    string.Join(",", rec.heard.ToArray()), "added twice: every hook twice");
                rec.heard.Clear();
                rec.RemoveListeners(a);
                rec.RemoveListeners(a);
                other.AddListeners(a);
                Raise(a);
                Assert.True(rec.heard.Count == 0 && other.clicks == 1, "removed: silent; another handler's click still runs and its other hooks are empty");
                rec.RemoveListeners(b);
                string nameB;
                rec.RegisterButton(b, out nameB);
                other.AddListeners(b);
                Raise(b);
                Assert.Equal("ButtonB", nameB, "the registered name");
                Assert.True(rec.heard.Contains("click ButtonB") && other.clicks == 2, "two handlers on one button, one handler on two buttons");
                Assert.True(TouchHandlerBase.IsNamed(b, nameB) && !TouchHandlerBase.IsNamed(b, "buttonb") && !TouchHandlerBase.IsNamed(b, null), "IsNamed: ordinal, never null");

                var log = EngineHost.CaptureLog(() =>
                {
                    string none;
                    rec.AddListeners(null);
                    rec.RegisterButton(null, out none);
                    Assert.True(none == null, "no name for no button");
                });
                Assert.Equal(2, log.FindAll(m => m.Value.Contains("Screen") && m.Value.Contains("HookRecorder") && m.Value.Contains("unassigned")).Count, "an unassigned button is logged with the handler and skipped");
            }
            finally
            {
                foreach (Object o in made)
                    Object.DestroyImmediate(o);
            }
        }
    }
}
