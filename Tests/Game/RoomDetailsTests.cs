using TarneEngine;
using TarneEngine.Tests;
using TarneEngine.TestSupport;
using TarneKits.Widgets;

namespace TarneGame.Tests
{
    // The detail block laid out by hand: a quest section 40 high, member lines of 65, a comment
    // section 50 high, 10 apart and 20 more at the bottom, on a 600-wide row.
    public static class RoomDetailsTests
    {
        static Transform Block(LobbyRig rig, short id)
        {
            return rig.Row(id).detailsRoot.transform.GetChild(0);
        }

        public static void ThreeMembersStackOnTwoLinesAndTheBlockMeasures270()
        {
            using (var rig = new LobbyRig())
            {
                rig.lobby.ShowRoomList();
                rig.List(LobbyRig.Room(1, "A"));
                rig.list.ShowDetails(LobbyRig.Details(1, "Ann", "Bo", "Cy"));
                rig.Frames(1);
                Transform block = Block(rig, 1);
                Assert.Equal(-10f, block.Find(LobbyLayout.QuestRowName).localPosition.y, "the quest section");
                Transform first = block.Find("1"), second = block.Find("2");
                Assert.True(first != null && second != null && block.Find("3") == null, "two member lines");
                Assert.Equal(-60f, first.localPosition.y, "the member section");
                Assert.Equal(-125f, second.localPosition.y, "its second line");
                Assert.True(second.Find(LobbyLayout.LeftAnchor).Find("Cy") != null, "the third member in the second line's left anchor");
                Assert.True(first.Find(LobbyLayout.RightAnchor).Find("Bo") != null, "the second on the right of the first");
                Assert.Equal(-200f, block.Find(LobbyLayout.CommentSectionName).localPosition.y, "the comment section");
                RoomListItem row = rig.Row(1);
                Assert.Equal(270f, row.detailHeight, "the block's height");
                Transform frame = block.GetComponent<RoomDetailBlock>().background.transform;
                Assert.True(frame.localScale == new Vector3(560f, 270f, 0f) && frame.localPosition == new Vector3(20f, 0f, 0f),
                            "the background frames it: " + frame.localScale);
                Assert.True(rig.list.joinButton.activeSelf, "details of the selected room show the join button");
            }
        }

        public static void DetailsExpandOnlyTheSelectedRoomAndNeverOfferTheOwnRoom()
        {
            using (var rig = new LobbyRig())
            {
                rig.lobby.ShowRoomList();
                rig.List(LobbyRig.Room(1, "A"), LobbyRig.Room(2, "B"));
                rig.list.ShowDetails(LobbyRig.Details(9, "Nobody"));
                rig.list.ShowDetails(null);
                Assert.True(!rig.Row(1).detailsReady && !rig.Row(2).detailsReady, "a room not listed changes nothing");
                rig.list.ShowDetails(LobbyRig.Details(2, "Ann"));
                Assert.True(rig.Row(2).detailsReady && !rig.Row(2).busy && !rig.list.joinButton.activeSelf,
                            "a room not selected gets its block without expanding or the join button");
                GameFlags.Instance.roomId = 1;
                rig.list.ShowDetails(LobbyRig.Details(1, "Hero"));
                Assert.True(rig.Row(1).busy && !rig.list.joinButton.activeSelf, "the player's own room expands without the join button");
            }
        }

        static string LabelUnder(Transform block, string section, string path)
        {
            Transform at = block.Find(section).Find(path);
            return at.GetComponentInChildren<UiLabel>().text;
        }

        // The block always shows its sections: the room's comment, or a line saying it has none,
        // and a line saying so of a room without a quest the log knows.
        public static void TheBlockSaysWhenARoomHasNoCommentOrQuest()
        {
            using (var rig = new LobbyRig())
            {
                rig.lobby.ShowRoomList();
                RoomInfo bare = LobbyRig.Room(2, "B");
                bare.extraText = "";
                rig.List(LobbyRig.Room(1, "A"), bare);
                rig.list.ShowDetails(LobbyRig.Details(1, "Ann"));
                rig.list.ShowDetails(LobbyRig.Details(2, "Bo"));
                Assert.Equal("A's comment", LabelUnder(Block(rig, 1), LobbyLayout.CommentSectionName, LobbyLayout.CommentText), "the room's comment");
                Assert.Equal(RoomListPanel.Text(GameLiterals.TextKeys.LobbyNoComment), LabelUnder(Block(rig, 2), LobbyLayout.CommentSectionName, LobbyLayout.CommentText),
                             "no comment, said so");
                Assert.Equal(RoomListPanel.Text(GameLiterals.TextKeys.LobbyNoQuest), LabelUnder(Block(rig, 2), LobbyLayout.QuestRowName, "Title"), "no quest, said so");
            }
        }
    }
}
