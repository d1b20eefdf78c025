using System;
using System.Collections;
using System.Diagnostics;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The co-op lobby on the World level against the loopback server, with peer rooms made for the
    // run; the search text keeps the list to them.
    static class LobbyStage
    {
        public static void Control(ScenarioDriver driver, string line)
        {
            string answer = ServerControl.Send(line);
            driver.Check(answer.StartsWith("ok"), "\"" + line + "\": " + answer);
        }

        public static string Tag(string scenario)
        {
            return scenario + Process.GetCurrentProcess().Id;
        }

        // The World level, the lobby built on it and its room list shown, searching for the tag.
        public static IEnumerator Open(ScenarioDriver driver, string tag, Action<CoopLobbyScreen> opened)
        {
            yield return driver.WaitFor(() => Application.loadedLevelName == GameLiterals.Levels.Launch, 5, "the Launch level");
            GameApp.Instance.deviceId = tag;
            Application.LoadLevel("World");
            yield return driver.WaitFor(() => Application.loadedLevelName == "World", 5, "the World level");
            CoopLobbyScreen lobby = LobbyScreenBuilder.OpenLobby();
            yield return null;
            lobby.roomList.searchInput.text = tag;
            lobby.ShowRoomList();
            opened(lobby);
        }

        public static RoomListItem Row(RoomListPanel list, string name)
        {
            foreach (var entry in list.rows)
            {
                RoomListItem item = entry.Value != null ? entry.Value.GetComponent<RoomListItem>() : null;
                if (item != null && item.nameLabel.text == name)
                    return item;
            }
            return null;
        }

        public static IEnumerator Frames(int count)
        {
            for (int i = 0; i < count; ++i)
                yield return null;
        }
    }

    // The lobby's list of three peer rooms (the second locked, the third for level 99 and up):
    // the header and the rows stacked at their heights, the lock drawn only on the locked row and
    // the first signal for the peers' 20 ms.
    [Scenario("LobbyRooms")]
    public sealed class LobbyRoomsScenario : Scenario
    {
        static float CentreY(Rect r)
        {
            return r.y + r.height / 2f;
        }

        public static readonly Color LockColour = new Color32(0xf0, 0xc0, 0x60, 255);
        public static readonly Color SignalColour = new Color32(0x40, 0xc0, 0x40, 255);

        public override IEnumerator Run(ScenarioDriver driver)
        {
            string tag = LobbyStage.Tag("LR");
            yield return driver.WaitFor(() => Application.loadedLevelName == GameLiterals.Levels.Launch, 5, "the Launch level");
            LobbyStage.Control(driver, "peer-create " + tag + "a 0");
            LobbyStage.Control(driver, "peer-create " + tag + "b 0 1234");
            LobbyStage.Control(driver, "peer-create " + tag + "c 0 -1 99");
            CoopLobbyScreen lobby = null;
            yield return LobbyStage.Open(driver, tag, opened => lobby = opened);
            RoomListPanel list = lobby.roomList;
            yield return driver.WaitFor(() => list.rows.Count == 3 && list.header != null, 10, "the three peer rooms listed");
            yield return driver.WaitFor(() => list.joinButton.activeSelf, 10, "the first room's details");
            yield return LobbyStage.Frames(10);
            RoomListItem[] rows = { LobbyStage.Row(list, tag + "a's room"), LobbyStage.Row(list, tag + "b's room"), LobbyStage.Row(list, tag + "c's room") };
            driver.Check(rows[0] != null && rows[1] != null && rows[2] != null, "a row for each room");
            ScreenshotCheck shot = driver.Shot("lobby-rooms.png");
            yield return shot;

            // Each row below the header and the rows above it, an expanded one with its detail block.
            float scale = shot.Height / (float)GameLiterals.Ui.CanvasHeight;
            Rect header = shot.ScreenRect(list.header.GetComponentInChildren<UiSprite>());
            float below = LobbyScreenBuilder.HeaderHeight / 2f + 4f + LobbyScreenBuilder.RowHeight / 2f;
            for (int i = 0; i < rows.Length; ++i)
            {
                Rect frame = shot.ScreenRect(rows[i].transform.Find("Frame").GetComponent<UiSprite>());
                float measured = (CentreY(header) - CentreY(frame)) / scale;
                driver.Check(Math.Abs(measured - below) <= 3f, "row " + i + " " + measured + " below the header, not " + below);
                below += LobbyScreenBuilder.RowHeight + rows[i].detailHeight + 4f;
                Rect lockArea = shot.ScreenRect(rows[i].lockIcon.GetComponent<UiSprite>());
                float share = shot.Share(lockArea, LockColour, 10);
                if (i == 1)
                    driver.Check(share > 0.3f, "the lock drawn on the locked row: " + share);
                else
                    driver.Check(share < 0.02f, "no lock on row " + i + ": " + share);
                Rect signal = shot.ScreenRect(rows[i].signalSprite);
                float green = shot.Share(signal, SignalColour, 10);
                driver.Check(green > 0.3f, "the first signal sprite on row " + i + ": " + green);
            }
        }
    }
}
