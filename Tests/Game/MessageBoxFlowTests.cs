using System.Collections.Generic;
using TarneEngine;
using TarneEngine.Tests;
using TarneEngine.TestSupport;
using TarneKits.Widgets;

namespace TarneGame.Tests
{
    // Records a box's button presses and hides on value 0 when asked to.
    public sealed class BoxAnswers : IMessageBoxHandler
    {
        public readonly List<string> heard = new List<string>();
        public void OnMessageBoxButton(MessageBoxPanel panel, int value) { heard.Add((int)panel.MessageId + ":" + value); }
    }

    // Counts the timer's messages.
    public class TimeoutCounter : MonoBehaviour
    {
        public int heard;
        void OnTimeout() { ++heard; }
    }

    // A box of three panels (kind 3 with a timer aimed at a counter), built in code, 0.1 s frames.
    public static class MessageBoxFlowTests
    {
        sealed class Box
        {
            public MessageBox box;
            public MessageBoxPanel[] panels;
            public MessageBoxTimer timer;
            public TimeoutCounter counter;
        }

        static Box Make(List<Object> made)
        {
            var rig = new Box();
            rig.box = MessageBoxRig.Make(panels =>
            {
                MessageBoxTimer timer = panels[2].gameObject.AddComponent<MessageBoxTimer>();
                timer.FillSprite = panels[2].gameObject.AddComponent<UiSprite>();
                TimeoutCounter counter = panels[2].gameObject.AddComponent<TimeoutCounter>();
                timer.Target = counter.gameObject;
                timer.MessageName = "OnTimeout";
                rig.panels = panels;
                rig.timer = timer;
                rig.counter = counter;
            });
            made.Add(rig.box.gameObject);
            return rig;
        }

        static void Run(System.Action<Box> test)
        {
            HostClock.WarmUp();
            var made = new List<Object>();
            try
            {
                test(Make(made));
            }
            finally
            {
                foreach (Object o in made)
                    if (o != null)
                        Object.DestroyImmediate(o);
            }
        }

        static void Frames(int n)
        {
            for (int i = 0; i < n; ++i)
                EngineHost.RunFrame(0.1f);
        }

        public static void ModalBoxesStayAndKindsReplace()
        {
            Run(b =>
            {
                MessageBox box = b.box;
                Assert.True(MessageBox.Instance == box && !box.gameObject.activeSelf && !b.panels[0].gameObject.activeSelf, "awake: closed");
                var first = new BoxAnswers();
                MessageBoxPanel modal = box.ShowModal(first, "Question", 3, MessageId.Message5);
                Assert.True(box.gameObject.activeSelf && b.panels[2].gameObject.activeSelf, "shown");
                var second = new BoxAnswers();
                Assert.True(box.Show(second, "Other", 2, MessageId.Message10) == modal, "a modal box is not replaced");
                Assert.True(box.GetMessageId() == MessageId.Message5 && modal.Handler == first && !b.panels[1].gameObject.activeSelf, "its id and handler stay");
                box.Hide();
                Assert.True(!box.Exists() && box.IsShowing() == 0 && box.GetMessageId() == MessageId.None && !box.gameObject.activeSelf, "hidden: closed");
                box.Hide();

                MessageBoxPanel three = box.Show(second, "Three", 3, MessageId.Message11);
                MessageBoxPanel two = box.Show(null, "Two", 2, MessageId.Message12);
                Assert.True(!three.gameObject.activeSelf && two.gameObject.activeSelf && box.IsShowing() == 2, "kind 2 replaces kind 3");
                Assert.True(two.Handler is NullMessageBoxHandler, "no handler: the do-nothing one");
                two.NotifyHandler(1);
                Assert.True(two.gameObject.activeSelf && box.IsShowing() == 2 && second.heard.Count == 0, "its press changes nothing");
                foreach (byte kind in new byte[] { 0, 4 })
                {
                    box.Show(second, "Two", 2, MessageId.Message12);
                    Assert.True(box.Show(second, "None", kind, MessageId.Message13) == null, "kind " + kind + " opens nothing");
                    Assert.True(!box.Exists() && !b.panels[1].gameObject.activeSelf, "and the open box is hidden");
                }

                MessageBoxPanel shown = box.Show(second, "Tap", 2, MessageId.Message10);
                var button = new GameObject("Ok");
                try
                {
                    MessageBoxButton ok = button.AddComponent<MessageBoxButton>();
                    ok.Panel = shown;
                    ok.Value = 1;
                    button.SendMessage("OnClick");
                    Assert.Equal("10:1", string.Join(",", second.heard.ToArray()), "the press reaches the handler with its value");
                    Assert.True(box.Exists(), "the box stays until the handler hides it");
                }
                finally
                {
                    Object.DestroyImmediate(button);
                }
                box.Hide();
            });
        }

        public static void TimedBoxesSendTheirMessageOnceAndKeepTheDuration()
        {
            Run(b =>
            {
                MessageBox box = b.box;
                box.ShowTimed(null, "Wait", 2, MessageId.Message11, 5f);
                Assert.True(box.Exists(), "a timed box without a timer opens");
                box.ShowTimed(null, "Wait", 3, MessageId.Message11, 5f);
                Assert.Exactly(5f, b.timer.Duration, "the timer's duration");
                Frames(49);
                Assert.True(b.counter.heard == 0 && b.timer.FillSprite.fillAmount > 0f, "still counting at 4.9 s");
                Frames(3);
                Assert.True(b.counter.heard == 1 && b.timer.FillSprite.fillAmount == 0f && b.timer.Fired, "run out: sent once");
                Frames(5);
                Assert.Equal(1, b.counter.heard, "only once");
                box.Show(null, "Again", 3, MessageId.Message12);
                Assert.True(!b.timer.Fired && b.timer.Duration == 5f, "shown again: the countdown restarts with the last duration");
                box.Hide();
            });
        }

        public static void NetworkRefusalsAndTheStatusNoticeUseTheBox()
        {
            Run(b =>
            {
                NetMessageBoxes.Request(14);
                Assert.True(b.box.IsShowing() == 2 && b.box.GetMessageId() == MessageId.LoginRefused && b.box.Current.IsModal, "the network's box: modal kind 2 with its number");
                b.box.Hide();
                var go = new GameObject("Bar");
                try
                {
                    PlayerStatusBar bar = go.AddComponent<PlayerStatusBar>();
                    MessageBoxPanel panel = b.box.Show(bar, "Notice", 2, MessageId.StatusNotice);
                    bar.OnMessageBoxButton(panel, 1);
                    Assert.True(b.box.Exists(), "the notice stays on another value");
                    bar.OnMessageBoxButton(panel, 0);
                    Assert.True(!b.box.Exists(), "and closes on 0");
                }
                finally
                {
                    Object.DestroyImmediate(go);
                }
            });
        }
        // The content's box on a UI root: per kind its buttons' captions and values, the one timer
        // aimed at kind 7's OK, a blocker (sized to the screen when shown: SpineMessageBox's tap
        // behind it), the panel nearer the camera.
        public static void ThePrefabHasSevenPanelsWithTheirButtons()
        {
            HostClock.WarmUp();
            var root = (GameObject)Object.Instantiate(Resources.Load(GameLiterals.ResourcePaths.UiRoot));
            MessageBox previous = MessageBox.Instance;
            try
            {
                Assert.True(root.GetComponent<ScreenFitter>() != null, "the kit's root carries its fitter");
                MessageBox box = MessageBoxBuilder.Build(root);
                Assert.True(box != null && MessageBox.Instance == box && box.transform.parent == root.transform, "built on the root");
                Assert.True(box.transform.localPosition.z < 0f, "nearer the camera than the screens");
                Assert.Equal(MessageBoxBuilder.PanelCount, box.Panels.Length, "seven panels");
                string[] expected = { "OK:0", "OK:0", "Yes:0,No:1", "", "OK:0", "Yes:0,No:1", "OK:0" };
                for (int kind = 1; kind <= MessageBoxBuilder.PanelCount; ++kind)
                {
                    MessageBoxPanel panel = box.Panels[kind - 1];
                    var buttons = new List<string>();
                    foreach (MessageBoxButton button in panel.gameObject.GetComponentsInChildren<MessageBoxButton>(true))
                    {
                        Assert.True(button.Panel == panel && button.GetComponent<Collider>() != null, "kind " + kind + "'s " + button.name + " answers its panel and takes touches");
                        buttons.Add(button.name + ":" + button.Value);
                    }
                    Assert.Equal(expected[kind - 1], string.Join(",", buttons.ToArray()), "kind " + kind + "'s buttons");
                    Assert.True(panel.Label != null && panel.Label.font != null && panel.GetComponent<BoxCollider>() != null, "kind " + kind + ": a label and a blocker");
                    MessageBoxTimer timer = panel.GetComponent<MessageBoxTimer>();
                    Assert.Equal(kind == MessageBoxBuilder.TimedKind, timer != null, "kind " + kind + "'s timer");
                    if (timer != null)
                        Assert.True(timer.Target != null && timer.Target.name == "OK" && timer.FillSprite != null && timer.MessageName == "OnClick", "the countdown answers OK");
                }
            }
            finally
            {
                Object.DestroyImmediate(root);
                MessageBox.Instance = previous;
            }
        }

        // A finger's tap reaches a button only through a ray along the view: on the content's box,
        // shown kind by kind, each button is the first collider met at its centre, and the panel's
        // blocker, not a collider behind the box, is met beside the buttons.
        public static void RaysAlongTheViewMeetEveryButtonAndTheBlocker()
        {
            HostClock.WarmUp();
            // The blocker is sized to the screen: the host's surface stands for the canvas.
            ScreenFixture.Install(960, 640);
            var root = (GameObject)Object.Instantiate(Resources.Load(GameLiterals.ResourcePaths.UiRoot));
            MessageBox previous = MessageBox.Instance;
            var behind = new GameObject("Behind");
            try
            {
                MessageBox box = MessageBoxBuilder.Build(root);
                behind.AddComponent(typeof(BoxCollider));
                for (byte kind = 1; kind <= MessageBoxBuilder.PanelCount; ++kind)
                {
                    MessageBoxPanel panel = box.Show(null, "Rays", kind, MessageId.None);
                    HostClock.Frames(1, 0.1f);
                    Vector3 text = panel.Label.transform.position;
                    behind.transform.position = text + Vector3.forward * 2f;
                    foreach (MessageBoxButton button in panel.gameObject.GetComponentsInChildren<MessageBoxButton>())
                    {
                        Collider met = ViewRays.FirstMet(button.transform.position);
                        Assert.True(met == button.GetComponent<Collider>(), "kind " + kind + "'s " + button.name + " is met first: " + (met != null ? met.name : "nothing"));
                    }
                    Collider blank = ViewRays.FirstMet(text);
                    Assert.True(blank == panel.Blocker, "kind " + kind + "'s blocker is met off its buttons: " + (blank != null ? blank.name : "nothing"));
                    box.Hide();
                }
            }
            finally
            {
                Object.DestroyImmediate(behind);
                Object.DestroyImmediate(root);
                MessageBox.Instance = previous;
                ScreenFixture.Remove();
            }
        }

        // The game's persistent root, in both language variants, includes the box prefab: its
        // panels, labels and buttons are the root's own objects.
        public static void TheGameRootIncludesTheBox()
        {
            MessageBox previous = MessageBox.Instance;
            foreach (string variant in new[] { ResourceLoader.VariantA, ResourceLoader.VariantB })
            {
                string path = GameLiterals.Managers.UiRootFolder + "/" + variant + "/" + GameLiterals.Managers.UiRootName;
                var root = (GameObject)Object.Instantiate(Resources.Load(path));
                try
                {
                    MessageBox box = MessageBox.Instance;
                    Assert.True(box != null && box.transform.parent == root.transform && root.GetComponent<ScreenFitter>() != null, path + ": the box and the fitter");
                    Assert.Equal(MessageBoxBuilder.PanelCount, box.Panels.Length, path + ": seven panels");
                    foreach (MessageBoxPanel panel in box.Panels)
                    {
                        Assert.True(panel.transform.IsChildOf(box.transform) && panel.Label.transform.IsChildOf(panel.transform), path + ": " + panel.name + " and its label are the root's");
                        foreach (MessageBoxButton button in panel.gameObject.GetComponentsInChildren<MessageBoxButton>(true))
                            Assert.True(button.Panel == panel, path + ": " + panel.name + "'s " + button.name + " answers it");
                    }
                }
                finally
                {
                    Object.DestroyImmediate(root);
                }
            }
            MessageBox.Instance = previous;
        }
    }
}
