using System.Collections.Generic;
using TarneEngine;
using TarneEngine.Tests;
using TarneEngine.TestSupport;
using TarneKits.Widgets;
using Object = TarneEngine.Object;

namespace TarneGame.Tests
{
    // The award popup, the wait indicator, the spinning icon, the presenter and the balance labels.
    public static class AwardAndWaitWidgetsTests
    {
        static GameObject Child(GameObject parent, string name)
        {
            var go = new GameObject(name);
            go.transform.parent = parent.transform;
            return go;
        }

        class Owner : ItemDetailListener
        {
            public void OnItemAction() { }
        }

        static T Child<T>(GameObject parent, string name) where T : Component
        {
            return Child(parent, name).AddComponent<T>();
        }

        public static void AnAwardShowsTheLayoutOfItsKindAndKeepsEarlierOnes()
        {
            using (var stage = new ScreenStage())
            {
                GameObject go = stage.Keep(new GameObject("Award"));
                AwardPopup popup = go.AddComponent<AwardPopup>();
                popup.PanelDefault = Child<NameDetailPanel>(go, "Default");
                popup.PanelKind9 = Child<NameDetailPanel>(go, "Kind9");
                popup.PanelKind8 = Child<NameDetailPanel>(go, "Kind8");
                popup.PanelKind10 = Child<NameDetailPanel>(go, "Kind10");
                popup.Frame = Child(go, "Frame");
                ScreenStage.Frames(1, 0.1f);
                ItemDetailPanel[] all = { popup.PanelDefault, popup.PanelKind9, popup.PanelKind8, popup.PanelKind10 };
                foreach (ItemDetailPanel panel in all)
                    Assert.True(!panel.gameObject.activeSelf, panel.name + " hidden at start");
                Assert.True(!popup.Frame.activeSelf, "the frame hidden at start");

                var owner = new Owner();
                var ninth = new ItemData { kind = 9 };
                popup.Show(ninth, owner);
                Assert.True(popup.PanelKind9.gameObject.activeSelf && popup.Frame.activeSelf, "the kind-9 panel and the frame");
                Assert.True(!popup.PanelDefault.gameObject.activeSelf && !popup.PanelKind8.gameObject.activeSelf, "no other panel");
                Assert.True(popup.PanelKind9.Shown == ninth && popup.PanelKind9.listener == owner, "the record shown, the owner told");
                popup.Show(new ItemData { kind = 8 }, owner);
                Assert.True(popup.PanelKind8.gameObject.activeSelf && popup.PanelKind9.gameObject.activeSelf, "kind 8 beside the kind-9 panel");
                popup.Show(new ItemData { kind = 3 }, owner);
                Assert.True(popup.PanelDefault.gameObject.activeSelf, "any other kind: the default panel");
            }
        }

        static WaitIndicator Wait(ScreenStage stage, out Transform icon)
        {
            GameObject go = stage.Keep(new GameObject("Wait"));
            go.SetActive(false);
            go.AddComponent(typeof(BoxCollider));
            icon = Child(go, "Icon").transform;
            WaitIndicator wait = go.AddComponent<WaitIndicator>();
            wait.IconRoot = icon;
            wait.Blocker = go.transform;
            go.SetActive(true);
            Assert.True(!go.activeSelf && WaitIndicator.Instance == wait, "hidden by its wake-up, the instance");
            Vector3 size = ((BoxCollider)go.GetComponent(typeof(BoxCollider))).size;
            Assert.True(size.x == Screen.width && size.y == Screen.height, "the blocker sized to the screen: " + size);
            Assert.True(size.z > 0f, "the blocker has depth, or physics refuses it and nothing is blocked: " + size.z);
            return wait;
        }

        // At time scale 0: the indicator keeps unscaled real time.
        public static void TheWaitIndicatorTurnsOnRealTimeAndBecomesItsBoxOnTimeOut()
        {
            using (var stage = new ScreenStage())
            {
                Transform icon;
                WaitIndicator wait = Wait(stage, out icon);
                var owner = new BoxAnswers();
                Time.timeScale = 0f;
                try
                {
                    wait.ShowModal("late", 1f, MessageId.CloudRestoreWait, owner);
                    Assert.True(wait.gameObject.activeSelf && wait.Active && wait.Modal, "shown, modal");
                    ScreenStage.Frames(5, 0.11f);
                    Assert.Near(-120f, Mathf.DeltaAngle(0f, icon.localEulerAngles.z), 0.01f, "a 60-degree turn every 200 ms");
                    Assert.True(!stage.box.Exists(), "no box before the time-out");
                    ScreenStage.Frames(6, 0.11f);
                    Assert.True(!wait.Active && !wait.gameObject.activeSelf, "hidden at the time-out");
                    Assert.True(stage.box.Exists() && stage.box.GetMessageId() == MessageId.CloudRestoreWait && stage.box.Current.IsModal,
                                "its modal box 43");
                    Assert.Equal("late", stage.box.Current.Label.text, "with its text");
                    stage.box.Current.NotifyHandler(0);
                    Assert.Equal("43:0", owner.heard[0], "answered to the owner");
                    stage.box.Hide();

                    wait.Show("now", 0f, MessageId.StatusNotice, owner);
                    ScreenStage.Frames(1, 0.1f);
                    Assert.True(!wait.Active && stage.box.GetMessageId() == MessageId.StatusNotice && !stage.box.Current.IsModal,
                                "a time-out of 0: its plain box on the next frame");
                    stage.box.Hide();
                    wait.Show("quiet", 0f, MessageId.None, owner);
                    ScreenStage.Frames(1, 0.1f);
                    Assert.True(!wait.Active && !stage.box.Exists(), "id 0 just hides");
                }
                finally
                {
                    Time.timeScale = 1f;
                }
            }
        }

        public static void TheSpinningIconTurnsEveryTenthOfASecond()
        {
            using (var stage = new ScreenStage())
            {
                SpinningIcon spin = stage.Keep(new GameObject("Spin")).AddComponent<SpinningIcon>();
                ScreenStage.Frames(1, 0.05f);
                ScreenStage.Frames(3, 0.11f);
                Assert.Near(0f, Mathf.DeltaAngle(180f, spin.transform.localEulerAngles.z), 0.01f, "three turns in 0.33 s");
            }
        }

        public static void WithoutACurrentPresenterNoFractionIsPassed()
        {
            using (var stage = new ScreenStage())
            {
                GameObject model = stage.Keep(new GameObject("Model"));
                var animation = (Animation)model.AddComponent(typeof(Animation));
                var clip = new AnimationClip();
                clip.SetCurve("", typeof(Transform), "m_LocalPosition.x", AnimationCurve.Linear(0, 0, 1, 1));
                animation.AddClip(clip, GameLiterals.ScreenTexts.PresenterClip);
                AnimatedPresenter presenter = stage.Keep(new GameObject("Presenter")).AddComponent<AnimatedPresenter>();
                presenter.Model = model;
                AnimatedPresenter.ClearCurrent();
                presenter.Play(GameLiterals.ScreenTexts.PresenterClip, WrapMode.ClampForever, 0.5f);
                AnimationState state = animation[GameLiterals.ScreenTexts.PresenterClip];
                state.time = 0.9f;
                Assert.True(!AnimatedPresenter.IsPastFraction(GameLiterals.ScreenTexts.PresenterClip, 0.5f), "no current presenter: false");
                presenter.PlayOrPause(GameLiterals.ScreenTexts.PresenterClip);
                Assert.Exactly(1f, state.speed, "so the clip keeps running");

                AnimatedPresenter.SetCurrent(presenter);
                presenter.PlayOrPause(GameLiterals.ScreenTexts.PresenterClip);
                Assert.Exactly(0f, state.speed, "past the threshold it holds");
                state.speed = -1f;
                state.time = 0.6f;
                Assert.True(!AnimatedPresenter.IsPastFraction(GameLiterals.ScreenTexts.PresenterClip, 0.5f), "backwards: not yet at 0.5");
                state.time = 0.4f;
                Assert.True(AnimatedPresenter.IsPastFraction(GameLiterals.ScreenTexts.PresenterClip, 0.5f), "backwards: past 0.5");
                Assert.True(!AnimatedPresenter.IsPastFraction("no_such_clip", 0.5f), "a clip the model lacks: false");
                AnimatedPresenter.ClearCurrent();
            }
        }

        public static void BalanceLabelsRedrawTheirBalance()
        {
            using (var stage = new ScreenStage())
            {
                SaveFixture.NewProfile().SetValue(42);
                SaveFixture.NewCharacter("Ann").SetGold(7);
                BalanceLabel gold = stage.Keep(new GameObject("Gold")).AddComponent<BalanceLabel>();
                gold.Label = gold.gameObject.AddComponent<UiLabel>();
                MithrilLabel mithril = stage.Keep(new GameObject("Mithril")).AddComponent<MithrilLabel>();
                mithril.Label = mithril.gameObject.AddComponent<UiLabel>();
                ScreenStage.Frames(1, 0.1f);
                Assert.True(gold.Label.text == "7" && mithril.Label.text == "42", "both balances: " + gold.Label.text + ", " + mithril.Label.text);
                GameApp.Instance.profile.AddCapped(8);
                ScreenStage.Frames(1, 0.1f);
                Assert.Equal("50", mithril.Label.text, "a change redrawn");
            }
        }
    }
}
