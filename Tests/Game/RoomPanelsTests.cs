using System.Collections.Generic;
using TarneEngine;
using TarneEngine.Tests;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The create and password panels: what the create request carries, the minimum level's check,
    // numbers that are not 16-bit, the two-second start after the reply, and the password's join.
    public static class RoomPanelsTests
    {
        static LobbyRig OpenCreate()
        {
            var rig = new LobbyRig();
            rig.lobby.createPanel.SetActive(true);
            rig.Frames(1);
            rig.Sent();
            return rig;
        }

        public static void TheCreateRequestCarriesTheFormAndAnEmptyPasswordIsZero()
        {
            using (LobbyRig rig = OpenCreate())
            {
                Assert.Equal("Hero", rig.roomName.text, "the name is preset to the character's");
                var cases = new[] {
                    new { Min = "", Password = "", On = true, MinSent = 0, PasswordSent = 0 },
                    new { Min = "10", Password = "42", On = true, MinSent = 10, PasswordSent = 42 },
                };
                foreach (var c in cases)
                {
                    rig.minLevel.text = c.Min;
                    rig.roomPassword.text = c.Password;
                    rig.create.SetPasswordOn(c.On);
                    rig.comment.text = "hi";
                    rig.create.Create();
                    List<NetMessage> sent = rig.Sent();
                    var request = sent.Count == 1 ? sent[0] as CreateRoomMessage : null;
                    Assert.True(request != null, "one create request for \"" + c.Min + "\"");
                    Assert.True(request.t1 == "Hero" && request.t2 == "hi" && request.hasExtra == c.On && request.v2 == 4 && request.v9 == 999,
                                "name, comment, option and the fixed values");
                    Assert.Equal((short)c.PasswordSent, request.extra, "the password");
                    Assert.Equal((short)c.MinSent, request.v8, "the minimum level");
                    Assert.Equal((short)10, request.v6, "the character's level");
                    Assert.True(ScreenWait.IsShown, "the wait for the reply");
                    ScreenWait.Hide();
                }
            }
        }

        public static void NumbersThatAreNotSixteenBitSendNothing()
        {
            using (LobbyRig rig = OpenCreate())
            {
                var cases = new[] { new { Min = "abc", Password = "" }, new { Min = "40000", Password = "" }, new { Min = "1", Password = "12a" },
                                    new { Min = "1", Password = "99999" } };
                foreach (var c in cases)
                {
                    rig.create.statusLabel.text = "";
                    rig.minLevel.text = c.Min;
                    rig.roomPassword.text = c.Password;
                    rig.create.Create();
                    Assert.Equal("", rig.SentOpcodes(), "minimum \"" + c.Min + "\", password \"" + c.Password + "\" sends nothing");
                    Assert.Equal(GameLiterals.TextKeys.LobbyBadNumber, rig.create.statusLabel.text, "and says so");
                }
                rig.minLevel.text = "11";
                rig.roomPassword.text = "";
                rig.create.Create();
                Assert.True(rig.SentOpcodes() == "" && rig.ShownBox == 20, "a minimum above the level 10 asks box 20");
                rig.Answer(0);
                Assert.Equal(0, rig.ShownBox, "which only closes");
            }
        }

        public static void AfterTheReplyTheRoomStartsTwoSecondsLaterOnce()
        {
            using (LobbyRig rig = OpenCreate())
            {
                GameFlags.Instance.roomName = "Tarne Room";
                rig.create.OnRoomCreated("Tarne Room");
                rig.Frames(2);
                Assert.True(rig.create.gameObject.activeSelf && rig.SentOpcodes() == "", "waiting");
                Assert.Equal(GameLiterals.TextKeys.LobbyRoomCreated, rig.create.statusLabel.text, "with the created text");
                rig.create.waitStart -= 2f;
                rig.Frames(1);
                Assert.True(!rig.create.gameObject.activeSelf && rig.SentOpcodes() == "9", "2 s after the reply: closed, message 9");
                rig.create.gameObject.SetActive(true);
                rig.Frames(2);
                Assert.Equal("", rig.SentOpcodes(), "9 is sent once");
            }
        }

        public static void ThePasswordPanelJoinsOnlyWithTheRoomsNumber()
        {
            using (var rig = new LobbyRig())
            {
                rig.lobby.ShowRoomList();
                rig.List(LobbyRig.Room(3, "Locked", 1, 1234));
                rig.list.set_AutoRefresh(false);
                rig.Sent();
                rig.password.gameObject.SetActive(true);
                Assert.Equal("Locked", rig.password.roomNameLabel.text, "the selected room");
                foreach (string typed in new[] { "1", "", "12x4", "99999" })
                {
                    rig.password.statusLabel.text = "";
                    rig.typedPassword.text = typed;
                    rig.password.Confirm();
                    Assert.Equal("", rig.SentOpcodes(), "\"" + typed + "\" joins nothing");
                    Assert.Equal(GameLiterals.TextKeys.LobbyWrongPassword, rig.password.statusLabel.text, "the wrong-password text");
                }
                rig.typedPassword.text = "1234";
                rig.password.Confirm();
                List<NetMessage> sent = rig.Sent();
                Assert.True(sent.Count == 1 && sent[0] is JoinRoomMessage && ((JoinRoomMessage)sent[0]).valueA == 3, "1234 joins room 3");
                rig.password.Cancel();
                Assert.True(!rig.password.gameObject.activeSelf && rig.list.autoRefresh, "cancel closes and polls again");
            }
        }

        public static void WithoutASelectedRoomThePasswordPanelClosesAtOnce()
        {
            using (var rig = new LobbyRig())
            {
                rig.list.set_AutoRefresh(false);
                rig.list.selectedId = -1;
                rig.password.gameObject.SetActive(true);
                Assert.True(!rig.password.gameObject.activeSelf && rig.list.autoRefresh, "closed, auto refresh on");
            }
        }
    }
}
