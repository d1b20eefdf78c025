using System;
using System.Reflection;
using TarneEngine.TestSupport;

namespace TarneEngine.Tests
{
    // Script-made GUI events over their native records.
    public static class EventTests
    {
        public static void AssigningNullToCurrentRestoresTheMasterEvent()
        {
            // The GUI makes the master event current before every event it dispatches.
            TarneEngine.TestSupport.GUIFixture.Send((int)EventType.MouseMove, 0f, 0f);
            Event master = Event.current;
            Assert.True(master != null, "the master event is current after a dispatch");
            Event mine = new Event();
            Event.current = mine;
            Assert.True(ReferenceEquals(mine, Event.current), "a script's event can be current");
            Event.current = null;
            Assert.True(ReferenceEquals(master, Event.current), "null restores the master event");
        }

        public static void EachModifierPropertyReadsAndWritesOnlyItsBit()
        {
            Event e = new Event();
            e.modifiers = EventModifiers.FunctionKey;
            e.shift = true;
            e.control = true;
            e.alt = true;
            e.command = true;
            e.capsLock = true;
            e.numeric = true;
            Assert.Equal((EventModifiers)127, e.modifiers, "every bit set, the function key bit kept");
            Assert.True(e.functionKey, "function key");
            e.numeric = false;
            Assert.Equal((EventModifiers)(127 & ~16), e.modifiers, "clearing numeric clears only the 16 bit");
            e.shift = false;
            e.capsLock = false;
            Assert.Equal(EventModifiers.Control | EventModifiers.Alt | EventModifiers.Command | EventModifiers.FunctionKey,
                         e.modifiers, "shift and caps lock cleared");
            Assert.True(e.control && e.alt && e.command && !e.shift && !e.capsLock && !e.numeric, "the properties read the word");
        }

        public static void MouseRayIsTheFixedUpRay()
        {
            Event e = new Event();
            e.mouseRay = new Ray(new Vector3(5f, 5f, 5f), Vector3.forward);
            Assert.Equal(Vector3.up, e.mouseRay.origin, "origin");
            Assert.Equal(Vector3.up, e.mouseRay.direction, "direction");
        }

        public static void ToStringNamesWhatEachKindCarries()
        {
            bool enabled = GUI.enabled;
            GUI.enabled = true; // a disabled GUI reads key events as ignored
            Event e = new Event();
            e.type = EventType.KeyDown;
            e.keyCode = KeyCode.A;
            e.modifiers = EventModifiers.Shift;
            string key = e.ToString();
            Assert.True(key.Contains("KeyDown") && key.Contains("Shift") && key.Contains("A"), key);
            e.character = 'a';
            Assert.True(e.ToString().Contains("97"), "the character's code: " + e.ToString());
            e.type = EventType.MouseMove;
            e.mousePosition = new Vector2(3f, 4f);
            string mouse = e.ToString();
            Assert.True(mouse.Contains("MouseMove") && mouse.Contains(new Vector2(3f, 4f).ToString()), mouse);
            e.type = EventType.ExecuteCommand;
            e.commandName = "Copy";
            string command = e.ToString();
            Assert.True(command.Contains("ExecuteCommand") && command.Contains("Copy"), command);
            e.type = EventType.Layout;
            Assert.Equal(e.type.ToString(), e.ToString(), "any other event: its type");
            GUI.enabled = enabled;
        }

        public static void FieldsRoundTripAndCopiesOwnTheirCommandName()
        {
            Event e = new Event();
            Assert.Equal(EventType.Ignore, e.rawType, "a new record");
            e.type = EventType.KeyDown;
            e.mousePosition = new Vector2(3f, 4f);
            e.delta = new Vector2(-1f, 2f);
            e.button = 2;
            e.modifiers = EventModifiers.Shift;
            e.pressure = 0.5f;
            e.clickCount = 2;
            e.character = 'x';
            e.keyCode = (KeyCode)97;
            e.commandName = "Copy";
            Event copy = new Event(e);
            e.commandName = "Paste";
            Assert.Equal(EventType.KeyDown, copy.rawType, "type");
            Assert.Equal(new Vector2(3f, 4f), copy.mousePosition, "position");
            Assert.Equal(new Vector2(-1f, 2f), copy.delta, "delta");
            Assert.Equal(2, copy.button, "button");
            Assert.True(copy.shift, "shift");
            Assert.Equal(0.5f, copy.pressure, "pressure");
            Assert.Equal(2, copy.clickCount, "click count");
            Assert.Equal('x', copy.character, "character");
            Assert.Equal((KeyCode)97, copy.keyCode, "key code");
            Assert.Equal("Copy", copy.commandName, "the copy's own name");
            e.commandName = null;
            Assert.Equal("", e.commandName, "a null name stores none");
            e.Use();
            Assert.Equal(EventType.Used, e.rawType, "used");
        }

        public static void ADisabledGUIHidesInputButNotRepaintOrLayout()
        {
            Event e = new Event();
            GUI.enabled = false;
            e.type = EventType.MouseDown;
            Assert.Equal(EventType.Ignore, e.type, "mouse down reads ignore");
            Assert.Equal(EventType.MouseDown, e.rawType, "raw type kept");
            Assert.Equal(EventType.Ignore, e.GetTypeForControl(5), "for a control too");
            e.type = EventType.Repaint;
            Assert.Equal(EventType.Repaint, e.type, "repaint passes");
            e.type = EventType.Layout;
            Assert.Equal(EventType.Layout, e.type, "layout passes");
            GUI.enabled = true;
        }

        public static void CleanupClearsTheHandleAndACopyOfNullIsRefused()
        {
            Event e = new Event();
            MethodInfo cleanup = typeof(Event).GetMethod("Cleanup", BindingFlags.NonPublic | BindingFlags.Instance);
            FieldInfo ptr = typeof(Event).GetField("m_Ptr", BindingFlags.NonPublic | BindingFlags.Instance);
            cleanup.Invoke(e, null);
            Assert.Equal(IntPtr.Zero, (IntPtr)ptr.GetValue(e), "let go");
            cleanup.Invoke(e, null);
            Assert.Throws<NullReferenceException>(() => { int unused = e.button; }, "no record");
            Assert.Throws<ArgumentException>(() => new Event(null), "copy of null");
        }
    }
}
