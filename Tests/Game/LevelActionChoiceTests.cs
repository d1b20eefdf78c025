using System;
using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // An action a test's choice carries: what it was applied to.
    public class RecordedLevelAction : MonoBehaviour, ILevelAction
    {
        public readonly List<byte> applied = new List<byte>();
        public void Apply(byte levelNumber) { applied.Add(levelNumber); }
    }

    // The level action dialog: the checked choice's action applied once on confirm or a quick
    // double tap, then the opener's scene asked for again.
    public static class LevelActionChoiceTests
    {
        sealed class Dialog : IDisposable
        {
            readonly SceneChangeRequest mFlowBefore = GameApp.Instance.mainController;
            readonly GameObject mRoot = new GameObject("LevelActionDialog");
            public readonly RecordingController flow;
            public readonly LevelActionDialog dialog;
            public readonly RecordedLevelAction a, b;

            public Dialog()
            {
                flow = new GameObject("flow").AddComponent<RecordingController>();
                GameApp.Instance.mainController = flow;
                mRoot.SetActive(false);
                dialog = mRoot.AddComponent<LevelActionDialog>();
                dialog.confirmButton = Child("Confirm");
                dialog.cancelButton = Child("Cancel");
                dialog.quickButtonA = Child("QuickA");
                dialog.quickButtonB = Child("QuickB");
                dialog.choiceA = Child("ChoiceA");
                dialog.choiceB = Child("ChoiceB");
                a = dialog.choiceA.AddComponent<RecordedLevelAction>();
                b = dialog.choiceB.AddComponent<RecordedLevelAction>();
                LevelActionDialog.OpenForLevel(12);
                flow.pending = false;
            }

            GameObject Child(string name)
            {
                var go = new GameObject(name);
                go.transform.parent = mRoot.transform;
                return go;
            }

            public string Asked()
            {
                string asked = flow.pending ? flow.nextState.ToString() : "none";
                flow.pending = false;
                return asked;
            }

            public void Dispose()
            {
                GameApp.Instance.mainController = mFlowBefore;
                TarneEngine.Object.DestroyImmediate(flow.gameObject);
                TarneEngine.Object.DestroyImmediate(mRoot);
            }
        }

        public static void OpeningRemembersTheLevelAndAsksForTheDialogsScene()
        {
            using (var d = new Dialog())
            {
                Assert.True(LevelActionDialog.PendingLevel == 12 && LevelActionDialog.ReturnScene == 6, "level 12, back to scene 6");
                LevelActionDialog.OpenForLevel(3);
                Assert.Equal("29", d.Asked(), "scene 29 asked for");
                Assert.Equal(3, (int)LevelActionDialog.PendingLevel, "a later open overwrites the level");
            }
        }

        public static void TheCheckedChoiceIsAppliedOnConfirm()
        {
            using (var d = new Dialog())
            {
                d.dialog.OnButtonClick(d.dialog.confirmButton);
                Assert.True(d.Asked() == "none" && d.a.applied.Count + d.b.applied.Count == 0, "nothing chosen: confirm does nothing, the dialog stays");
                d.dialog.OnButtonDoubleClick(d.dialog.quickButtonA);
                Assert.Equal("none", d.Asked(), "nor a quick button");
                d.dialog.OnChoiceA(true);
                d.dialog.OnChoiceB(true);
                d.dialog.OnChoiceB(false);
                d.dialog.OnButtonClick(d.dialog.confirmButton);
                Assert.True(d.b.applied.Count == 1 && d.b.applied[0] == 12 && d.a.applied.Count == 0, "B after A, unchecked again: B applied to level 12");
                Assert.Equal("6", d.Asked(), "back to the opener's scene");
            }
        }

        public static void QuickButtonsApplyOnADoubleTapOnly()
        {
            using (var d = new Dialog())
            {
                d.dialog.OnChoiceA(true);
                d.dialog.OnButtonClick(d.dialog.quickButtonB);
                Assert.True(d.a.applied.Count == 0 && d.Asked() == "none", "a single tap does nothing");
                d.dialog.OnButtonDoubleClick(d.dialog.quickButtonB);
                Assert.True(d.a.applied.Count == 1 && d.Asked() == "6", "a double tap applies and returns");
                d.dialog.OnButtonClick(d.dialog.cancelButton);
                Assert.True(d.a.applied.Count == 1 && d.Asked() == "6", "cancel returns without applying");
                d.dialog.RequestClose();
                Assert.True(d.dialog.ClosePending && d.Asked() == "6", "a close request returns as well");
            }
        }
    }
}
