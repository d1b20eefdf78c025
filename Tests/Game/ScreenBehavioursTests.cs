using System.Collections.Generic;
using TarneEngine;
using TarneEngine.Tests;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // Hears a relay's message.
    public class RelayReceiver : MonoBehaviour
    {
        public readonly List<object> heard = new List<object>();

        void OnRelay(object argument)
        {
            heard.Add(argument);
        }
    }

    // The prefabs' small behaviours: the message relay's target and argument, the toggle button,
    // the player's mode button, the button back to the launch scene.
    public static class ScreenBehavioursTests
    {
        public static void TheModeButtonSwitchesOnlyWhileThePlayerMaySwitch()
        {
            using (var stage = new ModalStage())
            {
                var button = stage.Keep(new GameObject("Mode"));
                button.AddComponent<PlayerModeButton>();
                LocalHero hero = stage.player;
                hero.state = Player.IdleState;
                button.SendMessage("OnClick", null, SendMessageOptions.DontRequireReceiver);
                Assert.True(hero.viewMode, "switched on");
                button.SendMessage("OnClick", null, SendMessageOptions.DontRequireReceiver);
                Assert.True(!hero.viewMode, "and off again");
                hero.state = Player.ProtectedState;
                button.SendMessage("OnClick", null, SendMessageOptions.DontRequireReceiver);
                Assert.True(!hero.viewMode, "not while the player may not switch");
            }
        }

        public static void ARelayWithoutTargetSendsToItsOwnObject()
        {
            var go = new GameObject("Relay");
            MessageRelay relay = go.AddComponent<MessageRelay>();
            RelayReceiver own = go.AddComponent<RelayReceiver>();
            relay.OnActivate(true);
            relay.OnActivate(false);
            Assert.Equal(2, own.heard.Count, "both states relayed");
            Assert.True(own.heard[0] is RelayArgument && (RelayArgument)own.heard[0] == RelayArgument.None, "argument 0");
            Assert.True(relay.target == go, "its own object kept as the target");

            var other = new GameObject("Other");
            relay.target = other;
            List<string> errors = SaveFixture.Errors(() => relay.OnActivate(true));
            Assert.Equal(0, errors.Count, "a target without a receiver is no error");
            Assert.Equal(2, own.heard.Count, "nothing more to its own object");
            Object.DestroyImmediate(go);
            Object.DestroyImmediate(other);
        }

        public static void TheToggleButtonSetsItsTargetWithChildren()
        {
            var button = new GameObject("Toggle");
            ActiveToggleButton toggle = button.AddComponent<ActiveToggleButton>();
            var target = new GameObject("Target");
            var child = new GameObject("Child");
            child.transform.parent = target.transform;
            toggle.target = target;
            toggle.activeState = false;
            button.SendMessage("OnClick", null, SendMessageOptions.DontRequireReceiver);
            Assert.True(!target.activeSelf && !child.activeSelf, "hidden with its child");
            toggle.activeState = true;
            button.SendMessage("OnClick", null, SendMessageOptions.DontRequireReceiver);
            Assert.True(target.activeSelf && child.activeSelf, "shown with its child");
            Object.DestroyImmediate(button);
            Object.DestroyImmediate(target);
        }

        // The test host holds no levels, so the engine's refusal names the level the tap asked for.
        public static void TheSceneButtonLoadsTheLaunchSceneWhenTapped()
        {
            var go = new GameObject("Back");
            go.AddComponent<SceneLoadButton>();
            List<string> errors = SaveFixture.Errors(() => go.SendMessage("OnClick", null, SendMessageOptions.RequireReceiver));
            Assert.True(errors.Count == 1 && errors[0].StartsWith("Level '" + GameLiterals.Levels.Launch + "'"),
                        "the launch scene asked for: " + string.Join("|", errors.ToArray()));
            Object.DestroyImmediate(go);
        }
    }
}
