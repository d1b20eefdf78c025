using System;
using System.Text;
using TarneEngine;
using TarneEngine.TestSupport;
using TarneKits.Widgets;

namespace TarneGame.Tests
{
    // The listener turns the camera's messages into its delegates.
    public static class WidgetEventListenerTests
    {
        public static void TheCamerasMessagesReachTheDelegates()
        {
            using (var rig = new WidgetRig())
            {
                GameObject a = rig.Box("A", 60, 20, 100, 20);
                GameObject b = rig.Box("B", 160, 20, 20, 20);
                UiEventListener listener = UiEventListener.Get(a);
                Assert.Equal(listener, UiEventListener.Get(a), "one listener an object");
                var log = new StringBuilder();
                listener.onPress = (go, down) => log.Append(go.name + " press " + down + "; ");
                listener.onClick = go => log.Append("click; ");
                listener.onDoubleClick = go => log.Append("double; ");
                listener.onSelect = (go, selected) => log.Append("select " + selected + "; ");
                listener.onDrag = (go, delta) => log.Append("drag " + delta.x + "; ");
                UiEventListener.Get(b).onDrop = (go, other) => log.Append(go.name + " drop " + other.name + "; ");
                rig.Tap(20, 20);
                rig.Tap(20, 20);
                rig.Down(100, 20);
                rig.Move(160, 20);
                rig.Up(160, 20);
                Assert.Equal("A press True; select True; A press False; click; A press True; A press False; click; double; " +
                             "A press True; drag 60; A press False; B drop A; ", log.ToString(), "the delegates in order");
            }
        }

        public static void KeysGoToTheSelection()
        {
            using (var rig = new WidgetRig())
            {
                GameObject a = rig.Box("A", 60, 20, 100, 20);
                var log = new StringBuilder();
                UiEventListener listener = UiEventListener.Get(a);
                listener.onSubmit = go => log.Append("submit; ");
                listener.onKey = (go, key) => log.Append("key " + key + "; ");
                rig.Tap(20, 20);
                TarneEngine.Tests.EngineHost.SetKey((int)KeyCode.Return, true);
                rig.Step();
                TarneEngine.Tests.EngineHost.SetKey((int)KeyCode.Return, false);
                TarneEngine.Tests.EngineHost.SetKey((int)KeyCode.Escape, true);
                rig.Step();
                TarneEngine.Tests.EngineHost.SetKey((int)KeyCode.Escape, false);
                rig.Step();
                Assert.Equal("submit; key Escape; ", log.ToString(), "submit and a key");
            }
        }
    }
}
