using System;
using System.Collections;
using System.Collections.Generic;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // Tests/Game/Scenarios/SpineMessageBox.input plays on the SpineGallery level: the box button
    // opens the welcome box, a tap on the checkbox behind it, then the OK tap. The modal question
    // and the timed box are opened from here.
    [Scenario("SpineMessageBox")]
    public sealed class SpineMessageBoxScenario : Scenario
    {
        public override IEnumerator Run(ScenarioDriver driver)
        {
            Application.LoadLevel("SpineGallery");
            yield return driver.WaitFor(() => SpineGallery.Current != null && MessageBox.Instance != null, 5, "the SpineGallery level");
            SpineGallery g = SpineGallery.Current;
            MessageBox box = MessageBox.Instance;
            driver.Check(g.box == box && box.transform.parent.name == GameLiterals.Managers.UiRoot, "the gallery uses the game's box on its persistent UI root");
            Func<string> log = () => string.Join("\n", SpineGallery.Lines.ToArray());
            yield return driver.WaitFor(() => box.Exists(), 5, "the welcome box");
            driver.Check(box.IsShowing() == 2 && box.Current.Label.text == SpineGallery.Welcome, "a kind-2 box \"" + SpineGallery.Welcome + "\"");
            GameSoundManager sounds = GameSoundManager.Current;
            driver.Check(sounds != null && sounds.Sounds.ContainsKey(GameLiterals.Sounds.MessageBox) && sounds.Sounds[GameLiterals.Sounds.MessageBox].Count == 1,
                "the box's tone played once");
            bool checkedBefore = g.check.isChecked;
            yield return driver.WaitFor(() => Time.frameCount >= 52, 5, "the tap behind the box");
            driver.Check(g.check.isChecked == checkedBefore, "the checkbox behind the box did not change: " + g.check.isChecked);
            yield return driver.WaitFor(() => SpineGallery.Answers.Count > 0, 5, "the OK tap:\n" + log());
            driver.Check(SpineGallery.Answers[0] == (int)MessageId.Message1 + ":0", "the handler heard value 0: " + SpineGallery.Answers[0]);
            driver.Check(!box.Exists() && !box.Panels[1].gameObject.activeSelf, "the box hid");

            var quiet = new NullMessageBoxHandler();
            MessageBoxPanel modal = box.ShowModal(quiet, "Leave the dungeon?", 3, MessageId.LeaveArea);
            MessageBoxPanel later = box.Show(g, "Later", 2, MessageId.Message5);
            driver.Check(later == modal && box.IsShowing() == 3 && box.GetMessageId() == MessageId.LeaveArea && modal.Label.text == "Leave the dungeon?",
                "the modal question is not replaced by a later Show");
            box.Hide();

            int before = SpineGallery.Answers.Count;
            float opened = Time.time;
            box.ShowTimed(g, "Wait", MessageBoxBuilder.TimedKind, MessageId.Message4, 2f);
            yield return driver.WaitFor(() => SpineGallery.Answers.Count > before, 4, "the timed box's message");
            float after = Time.time - opened;
            driver.Check(after >= 1.9f && after <= 2.3f, "sent after 2 s: " + after);
            driver.Check(SpineGallery.Answers[before] == (int)MessageId.Message4 + ":0", "as the OK answer: " + SpineGallery.Answers[before]);
            float end = Time.time + 1f;
            yield return driver.WaitFor(() => Time.time >= end, 3, "a second more");
            driver.Check(SpineGallery.Answers.Count == before + 1, "once:\n" + log());
        }
    }

    // Tests/Game/Scenarios/SpineDragPanel.input: the strip dragged 1.4 cards left, then six taps
    // on next; the table of rows named 2, 10 and 1.
    [Scenario("SpineDragPanel")]
    public sealed class SpineDragPanelScenario : Scenario
    {
        public override IEnumerator Run(ScenarioDriver driver)
        {
            Application.LoadLevel("SpineGallery");
            yield return driver.WaitFor(() => SpineGallery.Current != null && SpineGallery.Current.strip != null, 5, "the SpineGallery level");
            SpineGallery g = SpineGallery.Current;
            DragPanel strip = g.strip;
            Func<float> offset = () => strip.transform.localPosition.x - strip.startPosition.x;
            Func<string> log = () => string.Join("\n", SpineGallery.Lines.ToArray());

            yield return driver.WaitFor(() => strip.IsBusy && Input.touchCount > 0, 5, "the drag");
            yield return driver.WaitFor(() => Input.touchCount == 0, 5, "the release");
            float released = Time.realtimeSinceStartup;
            yield return driver.WaitFor(() => !strip.IsBusy, 5, "the strip to settle");
            float settle = Time.realtimeSinceStartup - released;
            driver.Check(settle <= 1f, "settled within 1 s: " + settle);
            driver.Check(offset() == -SpineGallery.CardWidth, "exactly on the next card: " + offset());
            driver.Check(strip.CurrentIndex == 1, "index 1: " + strip.CurrentIndex);

            yield return driver.WaitFor(() => SpineGallery.Lines.FindAll(l => l.StartsWith("Spine: next ")).Count == 6, 15, "six next taps:\n" + log());
            yield return driver.WaitFor(() => !strip.IsBusy, 5, "the last step to settle");
            var said = SpineGallery.Lines.FindAll(l => l.StartsWith("Spine: next "));
            driver.Check(string.Join(",", said.ToArray()) == "Spine: next 2,Spine: next 3,Spine: next 4,Spine: next 5,Spine: next 1,Spine: next 2",
                "each next a card on, wrapping through five:\n" + log());
            driver.Check(strip.CurrentIndex == 2 && offset() == -7 * SpineGallery.CardWidth, "seven cards along, index 2: " + strip.CurrentIndex + " " + offset());
            driver.Check(g.mostWrapsInAFrame <= 1 && g.mostWrapsInAFrame >= 0, "at most one card moved in a frame: " + g.mostWrapsInAFrame);

            var rows = new List<Transform>();
            foreach (Transform row in g.table.children)
                rows.Add(row);
            rows.Sort((a, b) => b.localPosition.y.CompareTo(a.localPosition.y));
            string order = string.Join(",", rows.ConvertAll(r => r.name).ToArray());
            driver.Check(order == "1,2,10", "the table's rows top to bottom: " + order);
        }
    }

    // Tests/Game/Scenarios/SpineModal.input: the panel button, then the close-all button.
    [Scenario("SpineModal")]
    public sealed class SpineModalScenario : Scenario
    {
        public override IEnumerator Run(ScenarioDriver driver)
        {
            Application.LoadLevel("SpineGallery");
            yield return driver.WaitFor(() => SpineGallery.Current != null && SpineGallery.Current.hud != null, 5, "the SpineGallery level");
            SpineGallery g = SpineGallery.Current;
            var record = new GameObject("SceneRecord").AddComponent<SpineSceneRecord>();
            GameApp.Instance.MainController = record;
            GameScreenManager screens = GameScreenManager.Instance;
            Collider blocker = Camera.main.transform.Find(GameLiterals.InputBlocker).GetComponent<Collider>();
            Func<string> log = () => string.Join("\n", SpineGallery.Lines.ToArray());

            yield return driver.WaitFor(() => GalleryPanel.Current != null, 5, "the panel:\n" + log());
            yield return null;
            driver.Check(Time.timeScale == 0f, "time scale 0");
            driver.Check(!g.hud.gameObject.activeSelf, "the HUD stand-in hidden");
            driver.Check(blocker.enabled, "the camera's blocker on");
            driver.Check(screens.StatusBarObject != null && screens.CloseButtonObject != null, "the status bar and the close-all button");
            UiTween tween = GalleryPanel.Current.openTween;
            float opened = Time.realtimeSinceStartup;
            while (tween.enabled)
            {
                driver.Check(Time.realtimeSinceStartup - opened < 2f, "the panel's tween runs at time scale 0");
                yield return null;
            }
            driver.Check(GalleryPanel.Current.transform.localScale == Vector3.one, "opened to full size");
            // The decorations are the content's prefabs with their scripts and widgets.
            PlayerStatusBar bar = screens.StatusBarObject.GetComponent<PlayerStatusBar>();
            string prefix = LocalizationManager.Instance.GetText(GameLiterals.TextKeys.LevelPrefix);
            driver.Check(bar != null && bar.LevelLabel != null && bar.LevelLabel.text.StartsWith(prefix) && bar.ExperienceBar != null,
                "the status bar shows the level: " + (bar != null && bar.LevelLabel != null ? bar.LevelLabel.text : "no label"));
            CloseAllButton close = screens.CloseButtonObject.GetComponent<CloseAllButton>();
            driver.Check(close != null && close.Button != null && close.Button.GetComponent<UiSprite>() != null, "the close-all button is drawn");

            while (GalleryPanel.Current != null || screens.CloseButtonObject != null)
            {
                driver.Check(Time.realtimeSinceStartup - opened < 8f, "the close-all tap:\n" + log());
                yield return null;
            }
            driver.Check(Time.timeScale == 1f && g.hud.gameObject.activeSelf && !blocker.enabled && screens.StatusBarObject == null,
                "all four restored");
            driver.Check(record.requests.Count == 1 && record.requests[0] == "6,False,False,True",
                "the scene-change record holds [6, false, false, true] once: " + string.Join(";", record.requests.ToArray()));
        }
    }

    // The scenario's scene controller: lists the requests it is given and carries none out.
    public class SpineSceneRecord : SceneChangeRequest
    {
        public readonly List<string> requests = new List<string>();

        protected override void Update()
        {
            if (!pending)
                return;
            pending = false;
            requests.Add(nextState + "," + skipEnter + "," + skipExit + "," + keepPrevious);
        }

        public override void ReleaseData()
        {
        }

        public override void OnStateUpdate(int state)
        {
        }

        public override void OnStateExit(int state)
        {
        }

        public override void OnStateEnter(int state)
        {
        }
    }

    // The welcome box open over the gallery: its panel colour over the screen's centre, its text
    // inside the label's box, and a gallery button outside the box in its own fill.
    [Scenario("SpineBox")]
    public sealed class SpineBoxScenario : Scenario
    {
        static bool Near(Color a, Color b)
        {
            return Math.Abs(a.r - b.r) <= 8 / 255f && Math.Abs(a.g - b.g) <= 8 / 255f && Math.Abs(a.b - b.b) <= 8 / 255f;
        }

        public override IEnumerator Run(ScenarioDriver driver)
        {
            Application.LoadLevel("SpineGallery");
            yield return driver.WaitFor(() => SpineGallery.Current != null && MessageBox.Instance != null, 5, "the SpineGallery level");
            SpineGallery g = SpineGallery.Current;
            int from = Time.frameCount;
            yield return driver.WaitFor(() => Time.frameCount >= from + 5, 5, "the gallery drawn");
            MessageBoxPanel panel = MessageBox.Instance.Show(g, SpineGallery.Welcome, 2, MessageId.Message1);
            from = Time.frameCount;
            yield return driver.WaitFor(() => Time.frameCount >= from + 5, 5, "the box drawn");
            ScreenshotCheck shot = driver.Shot("spine-box.png");
            yield return shot;

            Rect whole = shot.Whole;
            var centre = new Rect(whole.width / 3, whole.height / 3, whole.width / 3, whole.height / 3);
            Color boxColour = panel.transform.Find("Back").GetComponent<UiSprite>().color;
            float covered = shot.Share(centre, boxColour, 8);
            driver.Check(covered >= 0.2f, "the box's colour covers 20 % or more of the centre third: " + covered);
            float glyphs = shot.GlyphShare(panel.Label);
            driver.Check(glyphs > 0.05f, "glyph pixels inside the label's box: " + glyphs);
            Rect button = shot.ScreenRect(g.boxButton.GetComponent<UiSprite>());
            Color fill = shot.MeanColour(new Rect(button.x + button.width / 2 - 2, button.y + button.height / 4 - 2, 4, 4));
            driver.Check(Near(fill, SpineGallery.ButtonFill), "the gallery's box button outside the box in its fill: " + fill);
        }
    }
}
