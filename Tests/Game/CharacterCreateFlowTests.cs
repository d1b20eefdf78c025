using TarneEngine;
using TarneEngine.TestSupport;
using TarneKits.Widgets;

namespace TarneGame.Tests
{
    // The creation panel: it opens on the second variant, the two turntables share the class in
    // front, the name notices, the question and the creation that starts play, the double tap
    // that swings both turntables, and the pose of each model.
    public static class CharacterCreateFlowTests
    {
        sealed class Panel
        {
            public CharacterCreateScreen screen;
            public GameObject selection;
        }

        static UiImageButton Tab(CharacterStage stage, GameObject parent, string name)
        {
            GameObject go = stage.Child(parent, name);
            UiImageButton tab = go.AddComponent<UiImageButton>();
            tab.target = go.AddComponent<UiSprite>();
            tab.normalSprite = "tab_idle";
            tab.pressedSprite = "tab_active";
            return tab;
        }

        static ItemCarousel Turntable(CharacterStage stage, GameObject parent, string name, out TwoPoseMover mover)
        {
            GameObject standGo = stage.Child(parent, name + "Stand");
            UiPanel stand = standGo.AddComponent<UiPanel>();
            mover = standGo.AddComponent<TwoPoseMover>();
            mover.target = stand;
            mover.secondPosition = new Vector3(-240f, 0f, 0f);
            return stage.Child(standGo, name).AddComponent<ItemCarousel>();
        }

        static Panel Make(CharacterStage stage)
        {
            GameObject go = stage.Make("Creation");
            go.SetActive(false);
            CharacterCreateScreen screen = go.AddComponent<CharacterCreateScreen>();
            screen.FirstVariantButton = Tab(stage, go, "First");
            screen.SecondVariantButton = Tab(stage, go, "Second");
            screen.CreateButton = stage.Child(go, "Create");
            screen.BackButton = stage.Child(go, "Back");
            screen.FirstCarousel = Turntable(stage, go, "FirstCarousel", out screen.FirstMover);
            screen.SecondCarousel = Turntable(stage, go, "SecondCarousel", out screen.SecondMover);
            screen.ClassNameLabel = stage.Label(go, "ClassName");
            screen.ClassDescriptionLabel = stage.Label(go, "ClassText");
            GameObject field = stage.Child(go, "Name");
            screen.NameLabel = stage.Label(field, "NameLabel");
            screen.NameInput = field.AddComponent<UiInput>();
            screen.NameInput.label = screen.NameLabel;
            screen.NameInput.maxChars = 12;
            screen.Tweens = CharacterStage.Fades(go);
            GameObject selection = stage.Make("Selection");
            stage.Menu(selection, go);
            // The menu's start hides the creation panel; it is shown as the menu shows it.
            CharacterStage.Frames(1);
            go.SetActive(true);
            return new Panel { screen = screen, selection = selection };
        }

        static void Idle(CharacterCreateScreen screen)
        {
            CharacterStage.Until(() => !screen.Busy, 30, "the fades end");
        }

        public static void OpensOnTheSecondVariantAndBothTurntablesShareTheClass()
        {
            using (var stage = new CharacterStage("CreateOpen", "Ann"))
            {
                CharacterCreateScreen screen = Make(stage).screen;
                Idle(screen);
                Assert.True(screen.Variant && screen.SecondCarousel.gameObject.activeSelf && !screen.FirstCarousel.gameObject.activeSelf,
                            "the second variant's turntable");
                Assert.True(screen.SecondMover.target.enabled && !screen.FirstMover.target.enabled, "its mover's part on");
                Assert.True(screen.Models.Count == 8 && screen.FirstCarousel.items.Count == 4 && screen.SecondCarousel.items.Count == 4,
                            "four classes on each, placeholders where no model is built");
                Assert.Equal("tab_active", screen.SecondVariantButton.target.spriteName, "the shown variant's tab pressed");
                Assert.Equal("tab_idle", screen.FirstVariantButton.target.spriteName, "the other's not");
                Assert.Equal(CharacterStage.Text(GameLiterals.TextKeys.ClassName0), screen.ClassNameLabel.text, "class 0's name");

                ItemCarousel.currentIndex = 2;
                CharacterStage.Frames(1);
                Assert.True(screen.ClassIndex == 2 && screen.ClassNameLabel.text == CharacterStage.Text(GameLiterals.TextKeys.ClassName2)
                            && screen.ClassDescriptionLabel.text == CharacterStage.Text(GameLiterals.TextKeys.ClassText2), "class 2's texts");
                screen.OnButtonClick(screen.FirstVariantButton.gameObject);
                CharacterStage.Frames(1);
                Assert.True(!screen.Variant && screen.FirstCarousel.gameObject.activeSelf && ItemCarousel.currentIndex == 2 && screen.ClassIndex == 2,
                            "the first variant keeps the class in front");
                Assert.Equal("tab_active", screen.FirstVariantButton.target.spriteName, "its tab pressed now");

                // Shown again: the second variant whatever was shown before.
                screen.gameObject.SetActive(false);
                screen.gameObject.SetActive(true);
                Assert.True(screen.Variant && screen.ClassIndex == -1 && screen.NameInput.text == "", "reopened on the second variant, texts and name reset");
            }
        }

        public static void NamesAreCheckedThenAskedAndTheCreationStarts()
        {
            using (var stage = new CharacterStage("CreateName", "Ann"))
            {
                CharacterCreateScreen screen = Make(stage).screen;
                Idle(screen);
                object[][] notices = {
                    new object[] { "", GameLiterals.TextKeys.NameEmpty },
                    new object[] { "Ann", GameLiterals.TextKeys.NameTaken },
                    new object[] { "A ria", GameLiterals.TextKeys.NameInvalid },
                };
                foreach (object[] n in notices)
                {
                    screen.NameInput.text = (string)n[0];
                    CharacterStage.Frames(1);
                    screen.OnButtonClick(screen.CreateButton);
                    Assert.True(stage.ShownId == (int)MessageId.NameTaken && stage.box.IsShowing() == 2, "\"" + n[0] + "\": notice 3");
                    Assert.Equal(CharacterStage.Text((string)n[1]), stage.ShownText, "\"" + n[0] + "\": its text");
                    stage.Answer(0);
                    Assert.True(stage.ShownId == -1 && screen.NameInput.text == "", "\"" + n[0] + "\": the answer clears the name");
                }
                Assert.Equal("Ann", stage.Names(), "nothing created");

                ItemCarousel.currentIndex = 1;
                screen.NameInput.text = "Aria";
                CharacterStage.Frames(1);
                screen.OnButtonClick(screen.CreateButton);
                Assert.True(stage.ShownId == (int)MessageId.ConfirmName && stage.box.IsShowing() == 3, "question 2");
                Assert.Equal(CharacterStage.Text(GameLiterals.TextKeys.CreateQuestion), stage.ShownText, "its text");
                stage.Answer(1);
                Assert.True(stage.ShownId == -1 && !screen.Busy && stage.Names() == "Ann", "no: nothing created");

                stage.app.startedLevel = null;
                screen.OnButtonClick(screen.CreateButton);
                stage.Answer(0);
                Assert.True(screen.Busy, "yes: the panel closes");
                CharacterStage.Until(() => stage.app.startedLevel != null, 30, "the start");
                CharacterRecord record = stage.app.playerData.record;
                Assert.True(stage.Names() == "Ann,Aria" && stage.Saved("Aria") && record.name == "Aria", "Aria created, saved and loaded");
                Assert.True(record.job == 2 && record.bodyType == 1, "class number 2 in the second variant");
                Assert.True(FlowLog.Contains("starting Aria") && !screen.FirstCarousel.gameObject.activeSelf
                            && !screen.SecondCarousel.gameObject.activeSelf, "started, both turntables hidden");
            }
        }

        public static void ADoubleTapSwingsBothTurntablesAndThePosesAreTheTables()
        {
            using (var stage = new CharacterStage("CreateSwing"))
            {
                CharacterCreateScreen screen = Make(stage).screen;
                Idle(screen);
                screen.OnButtonDoubleClick(screen.SecondCarousel.gameObject);
                Assert.True(screen.FirstMover.state == TwoPoseMover.ToSecond && screen.SecondMover.state == TwoPoseMover.ToSecond, "both swing out");
                screen.OnButtonDoubleClick(screen.FirstCarousel.gameObject);
                Assert.True(screen.FirstMover.state == TwoPoseMover.ToFirst && screen.SecondMover.state == TwoPoseMover.ToFirst, "and back");
                screen.OnButtonDoubleClick(screen.CreateButton);
                Assert.Equal(TwoPoseMover.ToFirst, screen.FirstMover.state, "another object's double tap moves nothing");

                Assert.Equal("5,3,6,2,5,4,6,1", string.Join(",", screen.ModelPoses.ConvertAll(i => i.ToString()).ToArray()), "a pose per model");
                Assert.True(CharacterCreateScreen.PoseClipName(1) == GameLiterals.PoseClips[0] && CharacterCreateScreen.PoseClipName(7) == GameLiterals.PoseClips[6]
                            && CharacterCreateScreen.PoseClipName(9) == GameLiterals.PoseClips[0], "poses 1-7 by their clips, any other the first");
            }
        }

        public static void BackReturnsToTheSelection()
        {
            using (var stage = new CharacterStage("CreateBack"))
            {
                Panel p = Make(stage);
                Idle(p.screen);
                p.selection.SetActive(false);
                p.screen.OnButtonClick(p.screen.BackButton);
                p.screen.OnButtonClick(p.screen.CreateButton);
                Assert.True(stage.ShownId == -1, "taps during the back fades are dropped");
                CharacterStage.Until(() => p.selection.activeSelf, 30, "the selection panel");
                Assert.True(!p.screen.gameObject.activeSelf && !p.screen.Busy, "the creation panel hidden, not busy");
            }
        }
    }
}
