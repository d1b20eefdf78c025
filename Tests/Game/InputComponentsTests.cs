using System;
using System.Collections.Generic;
using TarneEngine;
using TarneEngine.Tests;
using TarneEngine.TestSupport;
using TarneKits.Widgets;

namespace TarneGame.Tests
{
    // Writes the kinds of the hold events it receives.
    public class HoldRecorder : MonoBehaviour
    {
        public readonly List<string> heard = new List<string>();
        void OnHold(HoldButtonEvent e) { heard.Add(((int)e.kind).ToString() + (e.parameter != null ? "+" : "")); }
        void OnCountdown() { heard.Add("zero"); }
    }

    // The hold button, countdown, charge gauge, character filter and chat line; 0.1 s frames.
    public static class InputComponentsTests
    {
        static HoldButtonNotifier Notifier(ScreenStage stage, out HoldRecorder recorder)
        {
            GameObject go = stage.Keep(new GameObject("Hold"));
            HoldButtonNotifier hold = go.AddComponent<HoldButtonNotifier>();
            recorder = stage.Keep(new GameObject("Receiver")).AddComponent<HoldRecorder>();
            hold.target = recorder.gameObject;
            hold.messageName = "OnHold";
            hold.parameter = go;
            hold.tapShown = stage.Keep(new GameObject("Shown"));
            hold.tapShown.SetActive(false);
            hold.tapHidden = stage.Keep(new GameObject("Hidden"));
            return hold;
        }

        // The kit's press, release and tap messages as a finger makes them.
        static void Press(HoldButtonNotifier hold, bool down)
        {
            hold.gameObject.SendMessage("OnPress", down, SendMessageOptions.DontRequireReceiver);
            if (!down)
                hold.gameObject.SendMessage("OnClick", SendMessageOptions.DontRequireReceiver);
        }

        public static void AHoldReportsOnceThenItsReleaseAndNoTap()
        {
            using (var stage = new ScreenStage())
            {
                HoldRecorder recorder;
                HoldButtonNotifier hold = Notifier(stage, out recorder);
                Press(hold, true);
                ScreenStage.Frames(20, 0.1f);
                Assert.Equal(0, recorder.heard.Count, "nothing at 2.0 s");
                ScreenStage.Frames(5, 0.1f);
                Assert.Equal("1+", string.Join(" ", recorder.heard.ToArray()), "kind 1 once, just over 2 s, with the parameter");
                Press(hold, false);
                Assert.Equal("1+ 2+", string.Join(" ", recorder.heard.ToArray()), "kind 2 on release, no tap");
                Assert.True(!hold.tapShown.activeSelf && hold.tapHidden.activeSelf, "the tap objects untouched");
            }
        }

        public static void ATapSwitchesItsObjectsAndTheReleaseDelayFollowsUnlessPressedAgain()
        {
            using (var stage = new ScreenStage())
            {
                HoldRecorder recorder;
                HoldButtonNotifier hold = Notifier(stage, out recorder);
                hold.releaseDelay = 1f;
                Press(hold, true);
                ScreenStage.Frames(2, 0.1f);
                Press(hold, false);
                Assert.Equal("0+", string.Join(" ", recorder.heard.ToArray()), "a short tap: kind 0");
                Assert.True(hold.tapShown.activeSelf && !hold.tapHidden.activeSelf, "the tap objects switched");
                ScreenStage.Frames(9, 0.1f);
                Assert.Equal(1, recorder.heard.Count, "not before the delay");
                ScreenStage.Frames(2, 0.1f);
                Assert.Equal("0+ 3+", string.Join(" ", recorder.heard.ToArray()), "kind 3 a second after the release");

                Press(hold, true);
                ScreenStage.Frames(2, 0.1f);
                Press(hold, false);
                ScreenStage.Frames(5, 0.1f);
                Press(hold, true);
                ScreenStage.Frames(10, 0.1f);
                Assert.Equal("0+ 3+ 0+", string.Join(" ", recorder.heard.ToArray()), "pressed again first: no kind 3");
                hold.gameObject.SendMessage("OnDrop", hold.gameObject, SendMessageOptions.DontRequireReceiver);
                Assert.Equal("4+", recorder.heard[recorder.heard.Count - 1], "the widget's one-argument event: kind 4");
                hold.sendEvent = false;
                hold.messageName = "OnCountdown";
                hold.Notify(HoldEventKind.Tap);
                Assert.Equal("zero", recorder.heard[recorder.heard.Count - 1], "without an event the message has no argument");
            }
        }

        // Real time: a paused game still holds.
        public static void HoldsCountUnscaledTime()
        {
            using (var stage = new ScreenStage())
            {
                HoldRecorder recorder;
                HoldButtonNotifier hold = Notifier(stage, out recorder);
                Time.timeScale = 0f;
                try
                {
                    Press(hold, true);
                    ScreenStage.Frames(25, 0.1f);
                    Assert.Equal("1+", string.Join(" ", recorder.heard.ToArray()), "the hold at time scale 0");
                }
                finally
                {
                    Time.timeScale = 1f;
                }
            }
        }

        public static void TheCountdownShowsWholeSecondsAndSendsOnceAtZero()
        {
            using (var stage = new ScreenStage())
            {
                GameObject go = stage.Keep(new GameObject("Countdown"));
                CountdownLabel countdown = go.AddComponent<CountdownLabel>();
                countdown.label = go.AddComponent<UiLabel>();
                HoldRecorder recorder = go.AddComponent<HoldRecorder>();
                countdown.messageName = "OnCountdown";
                ScreenStage.Frames(1, 0.1f);
                Assert.Equal("0", countdown.label.text, "never restarted: the zero date, 0");
                Assert.Equal("zero", string.Join(" ", recorder.heard.ToArray()), "and its message on the first frame, to its own object");
                ScreenStage.Frames(2, 0.1f);
                Assert.Equal(1, recorder.heard.Count, "once");

                countdown.Restart();
                countdown.start = DateTime.Now.AddSeconds(-3.5);
                ScreenStage.Frames(1, 0.1f);
                Assert.Equal("7", countdown.label.text, "10 less the whole seconds gone");
                countdown.start = DateTime.Now.AddSeconds(-12);
                ScreenStage.Frames(1, 0.1f);
                Assert.True(countdown.label.text == "0" && recorder.heard.Count == 2 && countdown.GetRemaining() == -2, "past zero shows 0, sent again");
            }
        }

        public static void TheGaugeClampsAndDecaysByAFifth()
        {
            var gauge = new ChargeGauge();
            gauge.SetValue(1.7f);
            Assert.True(gauge.value == 1f && gauge.IsFull(), "1.7 stores 1");
            Assert.True(gauge.Release(), "released full");
            float[] decays = { 0.8f, 0.64f, 0.512f };
            foreach (float expected in decays)
                Assert.Near(expected, gauge.Decay(), 1e-6f, "decays by a fifth");
            gauge.SetValue(-2f);
            Assert.True(gauge.value == 0f && !gauge.Release() && gauge.Decay() == 0f, "clamped at 0, never below");
            gauge.SetValue(0.5f);
            Assert.Exactly(0.5f, gauge.Decay(), "no decay until released");
        }

        public static void TheFilterStripsWhatANameMayNotHold()
        {
            using (var stage = new ScreenStage())
            {
                GameObject go = stage.Keep(new GameObject("Name"));
                UiInput input = go.AddComponent<UiInput>();
                input.label = go.AddComponent<UiLabel>();
                InputCharacterFilter filter = go.AddComponent<InputCharacterFilter>();
                ScreenStage.Frames(1, 0.1f);
                Assert.True(filter.input == input, "its input looked up");
                input.text = "A ria[ff0000]/..\\x";
                filter.Apply(input.text, 'x');
                Assert.Equal("Ariaff0000..x", input.text, "spaces, brackets and path characters gone");
            }
        }

        static ChatInput Chat(ScreenStage stage, out UiInput input)
        {
            GameObject go = stage.Keep(new GameObject("Chat"));
            input = go.AddComponent<UiInput>();
            input.label = go.AddComponent<UiLabel>();
            ChatInput chat = go.AddComponent<ChatInput>();
            chat.chatPanel = stage.Keep(new GameObject("ChatPanel"));
            ScreenStage.Frames(1, 0.1f);
            return chat;
        }

        public static void AChatLineEmptyAfterStrippingSendsNothingAndKeepsTheText()
        {
            using (var stage = new ScreenStage())
            {
                UiInput input;
                ChatInput chat = Chat(stage, out input);
                input.text = "[ff0000][-]";
                input.selected = true;
                chat.Submit();
                Assert.True(input.text == "[ff0000][-]" && input.selected && chat.justSubmitted, "nothing sent, the text kept, just submitted");
                chat.AppendText("!");
                Assert.Equal("[ff0000][-]!", input.text, "appended");
                chat.SkipNextAppend();
                chat.AppendText("?");
                chat.AppendText(null);
                Assert.Equal("[ff0000][-]!", input.text, "one append skipped, null adds nothing");
            }
        }

        public static void ASentChatLineHoldsAtMost120UnitsAnd255BytesAndNoHalfPair()
        {
            // the typed length before the pair, the expected length
            int[][] cases = { new[] { 200, 120 }, new[] { 119, 119 }, new[] { 118, 120 }, new[] { 10, 22 } };
            foreach (int[] c in cases)
            {
                string text = "[00ff00]" + new string('a', c[0]) + "\ud83d\ude00" + new string('b', 10) + "[-]";
                string sent = ChatInput.ChatLine(text);
                Assert.Equal(c[1], sent.Length, c[0] + " units before the pair");
                Assert.True(sent[0] == 'a' && sent.IndexOf('[') < 0, c[0] + ": the colour codes stripped");
                Assert.True(!char.IsHighSurrogate(sent[sent.Length - 1]), c[0] + ": no high surrogate at the end");
            }
            // Three-byte characters reach the text8's 255 bytes before 120 units: 85 of them; a pair
            // past the bytes goes whole.
            Assert.Equal(85, ChatInput.ChatLine(new string('\u65e5', 120)).Length, "three-byte characters");
            string mixed = ChatInput.ChatLine(new string('\u65e5', 80) + string.Concat(System.Linq.Enumerable.Repeat("\ud83d\ude00", 10)));
            Assert.True(mixed.Length == 86 && System.Text.Encoding.UTF8.GetByteCount(mixed) == 252 && char.IsLowSurrogate(mixed[85]),
                        "80 characters and 3 whole pairs: " + mixed.Length);
            var line = new TextPairMessage(1, "Aria", ChatInput.ChatLine(new string('\u65e5', 120)));
            Assert.True(line.ToBytes().Length > 0, "a line of wide characters builds its frame");
            using (var stage = new ScreenStage())
            {
                UiInput input;
                ChatInput chat = Chat(stage, out input);
                input.text = "hello";
                input.selected = true;
                chat.Submit();
                Assert.True(input.text == "" && !input.selected && chat.justSubmitted, "a line with text: the input cleared and left");
            }
        }
    }
}
