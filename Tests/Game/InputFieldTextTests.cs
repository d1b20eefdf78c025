using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;
using TarneKits.Widgets;

namespace TarneGame.Tests
{
    // A text field selected by a tap; characters arrive as the camera hands them over ("OnInput").
    public static class InputFieldTextTests
    {
        static void Type(UiInput input, string typed)
        {
            input.gameObject.SendMessage("OnInput", typed, SendMessageOptions.DontRequireReceiver);
        }

        static UiInput Make(WidgetRig rig, out UiLabel label)
        {
            GameObject go = rig.Box("Name", 60, 20, 100, 20);
            var text = new GameObject("NameLabel");
            text.transform.parent = go.transform;
            label = text.AddComponent<UiLabel>();
            label.text = "Your name";
            label.color = Color.grey;
            UiInput input = go.AddComponent<UiInput>();
            input.activeColor = Color.white;
            return input;
        }

        public static void TypingEditingAndSubmitting()
        {
            using (var rig = new WidgetRig())
            {
                rig.runScripts = true;
                UiLabel label;
                UiInput input = Make(rig, out label);
                var submitted = new List<string>();
                var changes = new List<string>();
                input.onSubmit = t => submitted.Add(t);
                input.onChange = (t, c) => changes.Add(t);
                rig.Step();
                Assert.Equal("Your name", label.text, "the default text, taken from the label");
                rig.Tap(20, 20);
                Assert.True(input.selected, "selected by a tap");
                Assert.Equal(UiInput.Caret, label.text, "an empty field with its caret");
                Assert.Equal(Color.white, label.color, "the active colour");
                Type(input, "Heroo\b\u0001");
                Assert.Equal("Hero", input.text, "typed, a backspace, a control character dropped");
                Assert.Equal("Hero" + UiInput.Caret, label.text, "the caret after the text");
                Assert.Equal("H,He,Her,Hero,Heroo,Hero", string.Join(",", changes.ToArray()), "a change a keystroke");
                Type(input, "\r");
                Assert.Equal("Hero", string.Join(",", submitted.ToArray()), "return submits");
                Assert.True(WidgetRig.TakeLog().Contains("Name:Submit(Hero)"), "the message to its own object");
                Assert.True(!input.selected && WidgetCamera.selectedObject == null, "and leaves the field");
                Assert.Equal("Hero", label.text, "no caret once left");
                Assert.Equal(Color.grey, label.color, "the label's own colour again");
                Type(input, "x");
                Assert.Equal("Hero", input.text, "nothing typed while not selected");
                input.text = "";
                Assert.Equal("Your name", label.text, "empty and unselected: the default text");
                input.selected = true;
                Assert.True(input.selected && WidgetCamera.selectedObject == input.gameObject, "selected from code");
                input.selected = false;
            }
        }

        public static void LimitsAndValidator()
        {
            using (var rig = new WidgetRig())
            {
                rig.runScripts = true;
                UiLabel label;
                UiInput input = Make(rig, out label);
                input.maxChars = 12;
                rig.Step();
                input.selected = true;
                const string face = "\U0001F600";
                Type(input, "abcdefghijk" + face);
                Assert.Equal("abcdefghijk", input.text, "a pair that would pass the limit is dropped whole");
                Type(input, "lm");
                Assert.Equal("abcdefghijkl", input.text, "characters past 12 are dropped");
                input.text = "abcdefghij" + face + "zz";
                Assert.Equal("abcdefghij" + face, input.text, "a set text is cut to the limit");
                input.text = "abcdefghijk" + face;
                Assert.Equal("abcdefghijk", input.text, "and never between the halves of a pair");
                Type(input, "\b");
                Assert.Equal("abcdefghij", input.text, "backspace");
                Type(input, face + "\b");
                Assert.Equal("abcdefghij", input.text, "backspace takes a whole pair");

                input.text = "";
                input.maxChars = 0;
                input.validator = (t, c) => char.IsDigit(c) ? '\0' : char.ToUpperInvariant(c);
                Type(input, "a1b2c");
                Assert.Equal("ABC", input.text, "the validator drops and maps characters");
                input.inputType = UiInput.InputType.Password;
                Type(input, "d");
                Assert.Equal("****" + UiInput.Caret, label.text, "a password shows stars");
                input.selected = false;
            }
        }
    }
}
