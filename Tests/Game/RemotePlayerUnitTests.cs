using System.Collections.Generic;
using TarneEngine;
using TarneEngine.Tests;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // A remote figure's own operations: its place against the local player's, its queued moves,
    // going down and the marker.
    public static class RemotePlayerUnitTests
    {
        static void WithFigure(byte area, byte level, System.Action<RemotePlayer> body)
        {
            GameApp app = GameApp.Instance;
            byte oldArea = app.playerData.currentArea;
            byte oldLevel = app.GetWorldState().LevelId;
            var go = new GameObject("Remote");
            try
            {
                app.playerData.currentArea = 2;
                app.GetWorldState().LevelId = 5;
                var figure = new RemotePlayer();
                figure.Bind(go);
                figure.teamA = area;
                figure.teamB = level;
                body(figure);
            }
            finally
            {
                app.playerData.currentArea = oldArea;
                app.GetWorldState().LevelId = oldLevel;
                Object.DestroyImmediate(go);
            }
        }

        public static void InTheLocalSceneOnlyWhenAreaAndLevelBothMatch()
        {
            var cases = new[] { new object[] { 2, 5, true }, new object[] { 2, 4, false }, new object[] { 1, 5, false } };
            foreach (object[] c in cases)
                WithFigure((byte)(int)c[0], (byte)(int)c[1], figure =>
                    Assert.Equal((bool)c[2], figure.IsInLocalScene(), "area " + c[0] + " level " + c[1]));
        }

        public static void AQueuedMoveCarriesTheFiguresTransformAndMotion()
        {
            WithFigure(2, 5, figure =>
            {
                figure.controller.command.moveInput = Vector3.zero;
                figure.QueueMove(new Vector3(1f, 0f, 2f), 30f, 500, 0);
                figure.controller.command.moveInput = new Vector3(0f, 0f, 1f);
                figure.QueueMove(new Vector3(2f, 0f, 2f), 40f, 700, 0);
                NetworkMotionFollower follower = figure.MotionFollower;
                Assert.Equal(2, follower.Count, "both queued");
                Assert.True(follower.Transform == figure.transform, "the figure's own transform is moved");
                Assert.Equal(700, follower.samples[0].stamp, "newest first");
                Assert.True(follower.samples[0].flag && !follower.samples[1].flag, "the flag follows the figure's motion");
            });
        }

        public static void GoingDownOnlyInTheLocalScene()
        {
            WithFigure(1, 5, figure =>
            {
                figure.ChangeState(Player.IdleState);
                figure.GoDown();
                Assert.True(figure.state == Player.IdleState, "elsewhere: no state change");
            });
            WithFigure(2, 5, figure =>
            {
                figure.GoDown();
                Assert.True(figure.state == Player.ProtectedState, "down");
                Assert.True(!figure.IsDownTimeOver(), "just went down");
                figure.downTime = Time.time - 0.8f;
                Assert.True(figure.IsDownTimeOver(), "over after 0.7 s");
            });
        }

        public static void TheMarkerHidesTheAimRootUntilInterrupted()
        {
            WithFigure(2, 5, figure =>
            {
                var aim = new GameObject("Aim");
                var marker = new GameObject("Marker");
                aim.transform.parent = figure.transform;
                marker.transform.parent = figure.transform;
                figure.aimRoot = aim.transform;
                figure.markerObject = marker;
                marker.SetActive(false);
                figure.ShowMarker();
                Assert.True(figure.state == Player.MarkerState, "marker state");
                Assert.True(marker.activeSelf && !aim.activeSelf, "marker shown, aim root hidden");
                figure.InterruptAction();
                Assert.True(!marker.activeSelf && aim.activeSelf, "interrupted: back to the aim root");
            });
        }

        // A loadout's clips come from the clip prefabs of the figure's folder: for any loadout the
        // base set with the runs by move direction and the down clip, the directional fire only
        // with a gun; the next loadout drops the clips of the last.
        public static void ALoadoutCopiesTheClipsItsFigurePlays()
        {
            GameApp app = GameApp.Instance;
            byte oldArea = app.playerData.currentArea;
            byte oldLevel = app.GetWorldState().LevelId;
            var figure = new RemotePlayer { playerId = 7 };
            try
            {
                app.playerData.currentArea = 2;
                app.GetWorldState().LevelId = 5;
                figure.SetAppearance(null, 2, 1, 3, 0);
                figure.CreateModel();
                figure.SetLocationAndRegister(2, 5);
                var clips = figure.animationObject.GetComponent<Animation>();
                Assert.True(figure.SetLoadout(new[] { new WeaponInfo(2, 1) }, 0), "a gun in hand");
                foreach (string clip in new[] { "run_forward", "run_back", "run_left", "run_right", "knockdown", "getup", "die", "fire_left", "reload" })
                    Assert.True(clips[clip] != null, "a gun's figure plays " + clip);
                figure.controller.command.moveInput = new Vector3(1f, 0f, 0f);
                figure.controller.command.moveDirection = 3;
                List<KeyValuePair<LogType, string>> log = EngineHost.CaptureLog(() => {
                    figure.ChangeState(Player.IdleState);
                    figure.Update(0.02f);
                });
                Assert.True(log.Count == 0 && figure.IsPlaying("run_right"), "running right with its clip, nothing logged: " + log.Count);
                Assert.True(figure.SetLoadout(new[] { new WeaponInfo(7, 1) }, 0), "a kind 7 weapon in hand");
                Assert.True(clips["swing"] != null && clips["run_left"] != null && clips["fire_left"] == null && clips["reload"] == null,
                            "the swing group and the base set, the gun's clips gone");
            }
            finally
            {
                app.playerData.currentArea = oldArea;
                app.GetWorldState().LevelId = oldLevel;
                if (figure.gameObject != null)
                    Object.DestroyImmediate(figure.gameObject);
            }
        }
    }
}
