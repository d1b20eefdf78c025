using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // The HUD state: the floating-entry queue and its bound, the user tables, hit sides, weapon
    // slots, quick slots and the small slots.
    public static class HudStateModelTests
    {
        static UserStateHUD Fresh()
        {
            UserStateHUD state = UserStateHUD.Instance;
            state.Reset();
            return state;
        }

        public static void EntriesComeBackInOrderAndTheQueueIsBounded()
        {
            UserStateHUD state = Fresh();
            for (int i = 1; i <= 3; ++i)
                state.AddFloatingEntry(i, i == 2, i + 10, new Vector3(i, 0, 0));
            FloatingEntry first = state.UpdateEntries();
            Assert.True(first.Value == 1 && !first.Flag && first.Kind == 11 && first.Position == new Vector3(1, 0, 0), "the first as added");
            Assert.True(state.UpdateEntries().Flag && state.UpdateEntries().Value == 3, "then the second and third");
            Assert.True(state.UpdateEntries() == null, "then none");

            for (int i = 1; i <= UserStateHUD.MaxPendingEntries + 1; ++i)
                state.AddFloatingEntry(i, false, 0, Vector3.zero);
            Assert.Equal(UserStateHUD.MaxPendingEntries, state.PendingEntryCount, "at most 256 wait");
            Assert.Equal(1, state.DroppedEntryCount, "one dropped and counted");
            Assert.Equal(2, state.UpdateEntries().Value, "the oldest went");
            state.Reset();
            Assert.True(state.PendingEntryCount == 0 && state.DroppedEntryCount == 0, "a reset empties the queue");
        }

        static Player User(int id, int team)
        {
            var p = new Player();
            p.playerId = id;
            p.team = team;
            return p;
        }

        public static void UsersJoinTheTablesByModeAndTeam()
        {
            UserStateHUD state = Fresh();
            NetSessionState before = GameApp.Instance.netSession;
            try
            {
                GameApp.Instance.netSession = new NetSessionState(1, 1);
                state.AddVersusUser(User(4, 1));
                state.AddVersusUser(User(4, 1));
                Assert.True(state.GetPartyTargets().Count == 1 && state.GetShownUsers().Count == 1, "co-op: one entry in each table for one user");
                Assert.True(state.GetPartyTargets()["4"] == state.GetShownUsers()["4"] && state.GetPartyTargets()["4"].Kind == HudTarget.KindUser, "one kind-2 target shared");

                GameApp.Instance.netSession = new NetSessionState(1, 3);
                state.AddVersusUser(User(5, 1));
                state.AddVersusUser(User(6, 0));
                Assert.True(!state.GetPartyTargets().ContainsKey("5") && state.GetPartyTargets().ContainsKey("6"), "versus: only the local team (0 without a player)");
                state.RemoveVersusUser("99");
                Assert.Equal(2, state.GetPartyTargets().Count, "removing an unknown id changes nothing");
                state.RemoveVersusUser("4");
                Assert.True(!state.GetPartyTargets().ContainsKey("4") && !state.GetShownUsers().ContainsKey("4"), "removed from both");
            }
            finally
            {
                GameApp.Instance.netSession = before;
            }
        }

        public static void HitSidesFollowTheAngleFromTheFacing()
        {
            int[][] cases = { new[] { 45, 0 }, new[] { 46, 1 }, new[] { 180, 1 }, new[] { 181, 2 }, new[] { 315, 2 }, new[] { 316, 0 }, new[] { -30, 0 }, new[] { -90, 2 } };
            foreach (int[] c in cases)
                Assert.Equal(c[1], UserStateHUD.HitSideOfAngle(c[0]), "angle " + c[0]);

            UserStateHUD state = Fresh();
            WorldState world = GameApp.Instance.GetWorldState();
            LocalHero before = world.LocalPlayer;
            var hero = new LocalHero();
            hero.Bind(SceneObjects.Make("Hero"));
            hero.viewKick = new ViewKick();
            hero.viewKick.Start();
            var enemy = new Enemy();
            enemy.Bind(SceneObjects.Make("Enemy"));
            enemy.transform.position = new Vector3(1f, 0f, 0f);
            world.LocalPlayer = hero;
            try
            {
                state.AddHitSource(hero);
                Assert.True(state.LastHitSide == -1 && state.TakeHitSources().Count == 0, "a non-enemy records nothing");
                state.AddHitSource(enemy);
                Assert.Equal(1, state.LastHitSide, "an enemy to the right, 90 degrees: side 1");
                Assert.True(hero.viewKick.profile is TurnLeftKick, "and the view kicks with kind 1");
                enemy.transform.position = new Vector3(-1f, 0f, 0f);
                state.AddHitSource(enemy);
                Assert.True(hero.viewKick.profile is TurnRightKick, "from the left, 270 degrees: kind 2");
                enemy.transform.position = new Vector3(0f, 0f, 1f);
                state.AddHitSource(enemy);
                Assert.True(hero.viewKick.profile is PitchKick, "from ahead: kind 0");
                state.TakeHitSources();
                enemy.transform.position = new Vector3(1f, 0f, 0f);
                state.AddHitSource(enemy);
                List<HudTarget> taken = state.TakeHitSources();
                Assert.True(taken.Count == 1 && taken[0].Unit == enemy && taken[0].Kind == HudTarget.KindEnemy, "its kind-1 target");
                Assert.Equal(0, state.TakeHitSources().Count, "a second take is empty");
            }
            finally
            {
                world.LocalPlayer = before;
                Object.DestroyImmediate(hero.gameObject);
                Object.DestroyImmediate(enemy.gameObject);
            }
        }

        public static void WeaponSlotsPutTheCurrentFirstThenUsableThenTheRest()
        {
            UserStateHUD state = Fresh();
            state.OrderWeaponSlots(new[] { true, false, true, true }, 2);
            Assert.Equal("2,0,3,1", string.Join(",", state.WeaponSlotOrder.ConvertAll(i => i.ToString()).ToArray()), "usable [T, F, T, T], current 2");
            state.OrderWeaponSlots(new[] { false, false, false, false }, 0);
            Assert.Equal("0,0,1,2", string.Join(",", state.WeaponSlotOrder.ConvertAll(i => i.ToString()).ToArray()), "nothing usable, current 0");
        }

        // A weapon button asks the hero's own switch: the old weapon is stowed first, the bag keeps
        // the slot, and an empty place leaves the hand as it is.
        public static void AWeaponButtonSwitchesThroughTheHerosDraw()
        {
            using (var stage = new PlayerStage())
            {
                UserStateHUD state = Fresh();
                LocalHero hero = stage.Hero;
                var old = new ScriptedGun();
                var next = new ScriptedGun();
                hero.items.Add(old);
                hero.items.Add(next);
                hero.items.Add(null);
                hero.currentWeapon = old;
                state.OrderWeaponSlots(new[] { true, true, false, false }, 0);
                state.SelectWeaponSlot(1);
                Assert.True(hero.state != Player.WeaponSwapState && hero.currentWeapon == old, "the button of an empty place: nothing");
                state.SelectWeaponSlot(0);
                Assert.True(hero.state == Player.WeaponSwapState && hero.currentWeapon == old && hero.data.itemBag.selectedSlot == 1,
                            "the other weapon's button: stowing the old one, the bag's slot moved");
            }
        }

        public static void QuickSlotsReportTheirEntrysCooldown()
        {
            UserStateHUD state = Fresh();
            WorldState world = GameApp.Instance.GetWorldState();
            LocalHero before = world.LocalPlayer;
            var hero = new LocalHero();
            world.LocalPlayer = hero;
            try
            {
                var entry = new QuickUseEntry { duration = 10f, iconName = "potion" };
                hero.quickUseEntries.Add(entry);
                HostClock.WarmUp();
                Assert.True(state.QuickSlotA.GetIconName() == "potion" && state.QuickSlotA.GetCooldownRatio() == 0f, "slot 0: the entry, ready");
                Assert.True(!state.QuickSlotB.HasEntry() && state.QuickSlotB.GetIconName() == "" && state.QuickSlotB.GetCooldownRatio() == 0f, "slot 1: none");
                state.QuickSlotB.Use();
                state.QuickSlotA.Use();
                Assert.Exactly(1f, state.QuickSlotA.GetCooldownRatio(), "right after the use");
                HostClock.Frames(16, 0.25f);
                Assert.Near(0.6f, state.QuickSlotA.GetCooldownRatio(), 1e-4f, "after 4 s");
                HostClock.Frames(32, 0.25f);
                Assert.Exactly(0f, state.QuickSlotA.GetCooldownRatio(), "after 12 s");
                state.Reset();
                Assert.True(state.QuickSlotA.Entry == null, "a reset clears the binding");
            }
            finally
            {
                world.LocalPlayer = before;
            }
        }

        // The level's flagged unit is the escort while it is not finished, its object or not.
        public static void TheEscortIsTheFlaggedUnitUntilItIsFinished()
        {
            UserStateHUD state = Fresh();
            GameApp app = GameApp.Instance;
            LevelContext before = app.levelContext;
            try
            {
                app.levelContext = new LevelContext();
                Assert.True(!state.FindEscortUnit(), "no unit: none");
                var unit = new ControlledUnit { activeFlag = true, maxHealth = 40, health = 10 };
                app.levelContext.controlledUnits["escort"] = unit;
                Assert.True(state.FindEscortUnit() && state.GetEscortHealthRatio() == 0.25f, "a live unit with no object is the escort, at a quarter");
                unit.lifeState = ControlledUnit.FinishedState;
                Assert.True(!state.FindEscortUnit(), "finished: gone");
                unit.lifeState = 1;
                unit.activeFlag = false;
                Assert.True(!state.FindEscortUnit(), "not flagged: none");
            }
            finally
            {
                app.levelContext = before;
            }
        }

        public static void SmallSlotsAndQueriesKeepTheirRules()
        {
            UserStateHUD state = Fresh();
            Assert.True(UserStateHUD.GetPortraitSpriteOfClass(5) == "" && UserStateHUD.GetPortraitSpriteOfClass(0) == "" && UserStateHUD.GetPortraitSpriteOfClass(1) != "", "portraits 1-4 only");
            state.SetQuestTimer(-3f);
            Assert.Exactly(0f, state.GetQuestTimer(), "a negative quest timer stores 0");
            Assert.True(UserStateHUD.TeamIndexOfSide(1) == 0 && UserStateHUD.TeamIndexOfSide(2) == 1 && UserStateHUD.TeamIndexOfSide(0) == 2 && UserStateHUD.TeamIndexOfSide(3) == 2, "team of side");
            state.SetDialogState(5);
            Assert.True(state.TakeDialogState() == 5 && state.TakeDialogState() == 2, "the dialog state taken leaves 2");
            Assert.True(UserStateHUD.ExperienceFor(3, new[] { 0, 10, 20 }) == 0 && UserStateHUD.ExperienceFor(2, new[] { 0, 10, 20 }) == 20, "a level outside the experience table gives 0");
            Assert.True(UserStateHUD.StockAt(new short[] { 4, 5 }, -1) == 0 && UserStateHUD.StockAt(new short[] { 4, 5 }, 1) == 5, "a weapon type outside the stock table gives 0");

            HudBuffIcon[] icons = UserStateHUD.BuildBuffIcons(new List<ActiveItem> {
                new ActiveItem { expired = true, typeNumber = 1 },
                new ActiveItem { typeNumber = ActiveItem.SpecialBuffType, secondsLeft = 12.3f, id = "a" },
                new ActiveItem { typeNumber = 2, secondsLeft = 1f } });
            Assert.True(icons.Length == 2 && icons[0].slot == 1 && icons[0].seconds == 13f && (string)icons[0].source == "a" && icons[1].slot == -1, "the special buff in slot 1 with 13 s; expired items skipped");

            var pending = new GameObject("Pending");
            state.SetPendingObject(pending);
            state.StorePendingObject();
            Assert.True(state.HasPendingObject && state.TakeStoredObject() && !state.TakeStoredObject(), "a stored object is taken once");
            state.StorePendingObject();
            Object.DestroyImmediate(pending);
            Assert.True(!state.TakeStoredObject(), "a destroyed one is not live");
        }
    }
}
