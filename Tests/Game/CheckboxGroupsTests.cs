using TarneEngine;
using TarneEngine.TestSupport;
using TarneKits.Widgets;

namespace TarneGame.Tests
{
    // Checkboxes and radio groups tapped through the widget camera with the scripts running.
    public static class CheckboxGroupsTests
    {
        static UiCheckbox Checkbox(WidgetRig rig, string name, float px, bool starts, Transform root)
        {
            GameObject go = rig.Box(name, px, 20, 30, 20);
            if (root != null)
                go.transform.parent = root;
            var mark = new GameObject(name + "Mark");
            mark.transform.parent = go.transform;
            UiCheckbox box = go.AddComponent<UiCheckbox>();
            box.checkSprite = mark.AddComponent<UiSprite>();
            box.startsChecked = starts;
            box.radioButtonRoot = root;
            return box;
        }

        public static void StartNotifiesAndTapsFlip()
        {
            using (var rig = new WidgetRig())
            {
                rig.runScripts = true;
                Time.timeScale = 0;
                UiCheckbox check = Checkbox(rig, "Check", 20, false, null);
                int heard = 0;
                check.onStateChange = state => ++heard;
                rig.Step();
                Assert.Equal("Check:Activate(False)", WidgetRig.TakeLog(), "the state at start, once");
                Assert.Exactly(0f, check.checkSprite.alpha, "no mark");
                rig.Tap(20, 20);
                Assert.True(check.isChecked, "checked by a tap");
                Assert.True(WidgetRig.TakeLog().Contains("Check:Activate(True)"), "notified");
                rig.Wait(0.2f);
                Assert.Exactly(1f, check.checkSprite.alpha, "the mark faded in");
                rig.Tap(20, 20);
                rig.Wait(0.2f);
                Assert.True(!check.isChecked && check.checkSprite.alpha == 0f, "unchecked, the mark gone");
                check.SetChecked(false);
                Assert.Equal(3, heard, "start and two changes; setting the same state is no change");
            }
        }

        public static void ARadioGroupKeepsOneChecked()
        {
            using (var rig = new WidgetRig())
            {
                rig.runScripts = true;
                var root = rig.Keep(new GameObject("Radios")).transform;
                UiCheckbox a = Checkbox(rig, "A", 20, true, root);
                UiCheckbox b = Checkbox(rig, "B", 60, false, root);
                UiCheckbox loose = Checkbox(rig, "Loose", 100, false, null);
                rig.Step();
                Assert.Equal("A:Activate(True) B:Activate(False) Loose:Activate(False)", WidgetRig.TakeLog(), "each at start");
                rig.Tap(60, 20);
                string log = WidgetRig.TakeLog();
                Assert.True(log.Contains("A:Activate(False)") && log.Contains("B:Activate(True)"), "B checked, A unchecked: " + log);
                Assert.True(!a.isChecked && b.isChecked, "the states");
                rig.Tap(100, 20);
                Assert.True(b.isChecked && loose.isChecked, "a box outside the group leaves it alone");
                WidgetRig.TakeLog();
                rig.Tap(60, 20);
                Assert.True(b.isChecked, "optionCanBeNone false: the checked one stays");
                Assert.True(!WidgetRig.TakeLog().Contains("Activate"), "and nothing is notified");
                b.isChecked = false;
                Assert.True(b.isChecked, "nor can code uncheck it directly");
                a.isChecked = true;
                Assert.True(a.isChecked && !b.isChecked, "checking another moves the choice");
                a.optionCanBeNone = b.optionCanBeNone = true;
                rig.Tap(20, 20);
                Assert.True(!a.isChecked && !b.isChecked, "with optionCanBeNone the group may be empty");
            }
        }
    }
}
