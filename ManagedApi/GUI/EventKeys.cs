// Key descriptions ("#^a", "left", "[enter]") turned into key-down events, and the equality the text
// editor's key map compares them by.
using System;
using System.Collections.Generic;

namespace TarneEngine
{
    public sealed partial class Event
    {
        // The special key names, in entry order; the entry number selects the effect below.
        static readonly string[] s_SpecialKeyNames = {
            "[0]", "[1]", "[2]", "[3]", "[4]", "[5]", "[6]", "[7]", "[8]", "[9]",
            "[.]", "[/]", "[-]", "[+]", "[=]", "[equals]", "[enter]",
            "up", "down", "left", "right", "insert", "home", "end", "pgdown", "page up", "pgup", "page down",
            "backspace", "delete", "tab",
            "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f12", "f13", "f14", "f15",
            "esc", "return", "space",
        };
        static readonly int[] s_ArrowAndPageKeys = { 273, 274, 276, 275, 277, 278, 279, 281, 280, 280, 281 };
        static Dictionary<string, int> s_SpecialKeys;

        public bool isKey { get { EventType t = type; return t == EventType.KeyDown || t == EventType.KeyUp; } }

        public bool isMouse
        {
            get
            {
                EventType t = type;
                return t == EventType.MouseMove || t == EventType.MouseDown || t == EventType.MouseUp || t == EventType.MouseDrag;
            }
        }

        public static Event KeyboardEvent(string key)
        {
            Event e = new Event();
            e.type = EventType.KeyDown;
            if (string.IsNullOrEmpty(key))
                return e;
            int start = 0;
            EventModifiers modifiers = EventModifiers.None;
            for (; start < key.Length; ++start)
            {
                char c = key[start];
                if (c == '#')
                    modifiers |= EventModifiers.Shift;
                else if (c == '^')
                    modifiers |= EventModifiers.Control;
                else if (c == '&')
                    modifiers |= EventModifiers.Alt;
                else if (c == '%')
                    modifiers |= EventModifiers.Command;
                else
                    break;
            }
            e.modifiers = modifiers;
            string rest = key.Substring(start).ToLowerInvariant();
            if (s_SpecialKeys == null)
            {
                s_SpecialKeys = new Dictionary<string, int>(s_SpecialKeyNames.Length);
                for (int i = 0; i < s_SpecialKeyNames.Length; ++i)
                    s_SpecialKeys[s_SpecialKeyNames[i]] = i;
            }
            int entry;
            if (s_SpecialKeys.TryGetValue(rest, out entry))
            {
                ApplySpecialKey(e, entry);
                return e;
            }
            if (rest.Length == 1)
            {
                e.character = rest[0];
                e.keyCode = (KeyCode)rest[0];
                if (modifiers != EventModifiers.None)
                    e.character = '\0';
                return e;
            }
            KeyCode code;
            if (Enum.TryParse<KeyCode>(rest, true, out code))
                e.keyCode = code;
            else
                Debug.LogError("Unable to find key name that matches '" + rest + "'");
            return e;
        }

        static void ApplySpecialKey(Event e, int entry)
        {
            const EventModifiers function = EventModifiers.FunctionKey;
            if (entry <= 9)
            {
                e.character = (char)('0' + entry);
                e.keyCode = (KeyCode)(256 + entry);
            }
            else if (entry <= 16)
            {
                char[] characters = { '.', '/', '-', '+', '=', '=', '\n' };
                int[] codes = { 266, 267, 269, 270, 272, 272, 271 };
                e.character = characters[entry - 10];
                e.keyCode = (KeyCode)codes[entry - 10];
            }
            else if (entry <= 27)
            {
                e.keyCode = (KeyCode)s_ArrowAndPageKeys[entry - 17];
                e.modifiers |= function;
            }
            else if (entry == 28 || entry == 29)
            {
                e.keyCode = (KeyCode)(entry == 28 ? 8 : 127);
                e.modifiers |= function;
            }
            else if (entry == 30)
                e.keyCode = (KeyCode)9;
            else if (entry <= 45)
            {
                e.keyCode = (KeyCode)(282 + entry - 31);
                e.modifiers |= function;
            }
            else if (entry == 46)
                e.keyCode = (KeyCode)27;
            else if (entry == 47)
            {
                e.character = '\n';
                e.keyCode = (KeyCode)13;
                e.modifiers &= ~function;
            }
            else
            {
                e.keyCode = (KeyCode)32;
                e.character = ' ';
                e.modifiers &= ~function;
            }
        }

        public override int GetHashCode()
        {
            int hash = 1;
            if (isKey)
                hash = (ushort)keyCode;
            else if (isMouse)
                hash = mousePosition.GetHashCode();
            return hash * 37 | (int)modifiers;
        }

        public override bool Equals(object obj)
        {
            if (obj == null)
                return false;
            if (ReferenceEquals(this, obj))
                return true;
            if (obj.GetType() != GetType())
                return false;
            Event other = (Event)obj;
            if (type != other.type || modifiers != other.modifiers)
                return false;
            if (isKey)
                return keyCode == other.keyCode;
            if (isMouse)
                return mousePosition == other.mousePosition;
            return false;
        }
    }
}
