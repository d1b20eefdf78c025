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

        // The figure the server describes wears the starting items; the appearance message, in the
        // layout the server relays another player's (its id, then the three bytes), puts its
        // accessories on: the builder looks for the figure's mounts, which this bare one lacks.
        public static void AnAppearanceGivesTheStartingItemsAndItsMessageRefreshesTheAccessories()
        {
            SceneObjects.Run(() => WithFigure(2, 5, figure =>
            {
                figure.playerId = 7;
                figure.SetAppearance(new byte[] { 0, 0, 0 }, 2, 1, 3, 0);
                ItemBag bag = figure.data.itemBag;
                Assert.True(bag.occupied[0] && bag.occupied[1] && bag.slots[0] != null && figure.data.record.tier == 0,
                            "the starting items worn and in the backpack");
                WorldState world = GameApp.Instance.GetWorldState();
                world.players.Add(figure);
                try
                {
                    var reply = new UnitAppearanceResponse();
                    reply.Deserialize(new byte[] { 0, 0, 0, 7, 1, 2, 0 });
                    List<KeyValuePair<LogType, string>> log = EngineHost.CaptureLog(reply.Handle);
                    byte[] looks = figure.data.record.appearance;
                    Assert.Equal("1 2 0", looks[0] + " " + looks[1] + " " + looks[2], "the record takes the bytes");
                    Assert.True(log.Exists(line => line.Value.Contains("no mount " + GameLiterals.Models.AccessoryMounts[0])),
                                "the accessories applied to the figure: " + log.Count + " lines");
                    Assert.True(FlowLog.Contains("remote player 7: accessories of appearance 1 2 0"), "told in the flow");
                }
                finally
                {
                    world.players.Remove(figure);
                }
            }));
        }

        // Whatever current values the owner reports, the copy's maxima are its level's.
        public static void AControlledUnitsMaximaFollowItsLevel()
        {
            WithFigure(2, 5, figure =>
            {
                var record = new SummonRecord { slot = 1, level = 3, unitType = 1, valueA = 120, valueB = 40 };
                SummonAlly unit = figure.SpawnControlledUnit(record, 0);
                Assert.Equal("300 120 300 40 10", unit.maxHealth + " " + unit.Health + " " + unit.maxValue + " " + unit.ValuePool + " " + unit.valueRegen,
                             "level 3: 300 and 300, the reported health and pool, regeneration 10");
                Assert.True(figure.SpawnControlledUnit(record, 1) == null, "another group makes none");
                record.unitType = 3;
                Assert.True(figure.SpawnControlledUnit(record, 0) == null, "nor an unknown kind");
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
                Assert.Equal(LayerNumbers.unitLayer, figure.bodyCollider.gameObject.layer, "its body on the unit layer, not the hero's");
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

        // The name tag over a remote figure: its display name in its slot's colour, above the head
        // and below the head marker; a name with the kit's colour codes shows them as typed.
        public static void ARemoteFigureCarriesItsNameTag()
        {
            var figure = new RemotePlayer { playerId = 9, displayName = "[ff0000]Kit", playerSlot = 2 };
            try
            {
                figure.SetAppearance(null, 2, 1, 3, 0);
                figure.CreateModel();
                Transform tag = figure.transform.Find(GameLiterals.Hero.NameTagName);
                Assert.True(tag != null, "a name tag under the figure");
                CameraFacingLabel label = tag.GetComponent<CameraFacingLabel>();
                Assert.True(label != null && label.label != null, "a camera facing label with its text label");
                Assert.Equal("[ff0000]Kit", label.label.text, "the display name");
                Assert.True(label.label.color.Equals(GameConstants.PlayerColours[2]), "slot 2's colour");
                Assert.True(!label.label.supportEncoding, "the name's colour codes are not applied");
                float y = tag.position.y - figure.transform.position.y;
                Assert.True(y > 1.8f && y < GameLiterals.Hero.HeadMarkerHeight, "above the head, below the marker: " + y);
            }
            finally
            {
                if (figure.gameObject != null)
                    Object.DestroyImmediate(figure.gameObject);
            }
        }
    }
}
