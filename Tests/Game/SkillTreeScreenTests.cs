using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // The skill tree screen's rules over its components: planning up to the points held, the
    // confirm, refund, point purchase and third-slot unlock, each purchase saved at once.
    public static class SkillTreeScreenTests
    {
        const string kName = "Ann";

        sealed class Screen : System.IDisposable
        {
            public readonly SkillTreePanel panel;
            public readonly MessageBox box;
            public readonly GameObject root;
            public readonly PlayerData data;

            public Screen(string test)
            {
                SaveFixture.LoadTables(GameConfig.NpcTable, AchievementManager.kTable);
                GameConfig.Instance.npcs.Clear();
                GameConfig.Instance.LoadNpcs();
                AchievementManager.Instance.LoadTable();
                QuestManager.Instance.Clear();
                SaveFixture.UseFolder("SkillTreeScreenTests." + test);
                SaveFixture.NewProfile();
                data = SaveFixture.NewCharacter(kName);
                data.npcStates.Reload();
                GameApp app = GameApp.Instance;
                app.profile.AddSaveName(kName);
                app.profile.saveName = kName;
                box = MessageBoxRig.Make();
                root = new GameObject("SkillTreePanel");
                panel = root.AddComponent<SkillTreePanel>();
                panel.pointsLabel = new GameObject("Points").AddComponent<TarneKits.Widgets.UiLabel>();
                panel.pointsLabel.transform.parent = root.transform;
                SkillTreePanel.instance = panel;
            }

            // An option node of the tree's place (tier, column) offering the skill.
            public SkillNode Option(int tier, int column, short skill)
            {
                var go = new GameObject("Option");
                go.transform.parent = root.transform;
                SkillNode node = go.AddComponent<SkillNode>();
                node.isTreeSlot = false;
                node.tier = tier;
                node.targetColumn = column;
                node.column = column;
                node.skillId = skill;
                return node;
            }

            public void Answer(int value)
            {
                MessageBoxPanel current = box.Current;
                panel.OnMessageBoxButton(current, value);
            }

            // The character as its save file holds it, loaded into a fresh player data.
            public SkillTree Saved()
            {
                GameApp app = GameApp.Instance;
                PlayerData kept = app.playerData;
                app.playerData = new PlayerData();
                bool loaded = app.LoadCharacter(kName);
                SkillTree tree = app.playerData.skillTree;
                app.playerData = kept;
                Assert.True(loaded, "the save file loads");
                return tree;
            }

            GameObject mCamera;

            // A main camera carrying the sound manager, which starts on the next frame.
            public GameSoundManager Sounds()
            {
                mCamera = new GameObject("SkillSoundCamera");
                mCamera.AddComponent<Camera>();
                mCamera.tag = "MainCamera";
                GameSoundManager manager = mCamera.AddComponent<GameSoundManager>();
                EngineHost.RunFrame(0.01f);
                return manager;
            }

            public void Dispose()
            {
                if (mCamera != null)
                    Object.DestroyImmediate(mCamera, false);
                SkillTreePanel.instance = null;
                Object.DestroyImmediate(root, false);
                Object.DestroyImmediate(box.gameObject, false);
            }
        }

        public static void TwoPointsPlanTwiceThenTheNoPointsBoxShows()
        {
            using (var s = new Screen("Plan"))
            {
                s.data.skillTree.AvailablePoints = 2;
                SkillNode option = s.Option(0, 0, 1020);
                Assert.True(option.Plan(), "the first point");
                Assert.True(option.Plan(), "the second");
                Assert.True(s.box.Current == null, "no box yet");
                Assert.True(!option.Plan(), "no third");
                Assert.True(s.box.Current != null, "the no-points box");
                s.box.Current.NotifyHandler(0);
                Assert.True(s.box.Current == null, "its OK, its one button, closes it");
                Assert.Equal(2, s.data.skillTree.pendingPoints[0, 0], "two planned");
                Assert.Equal("Left: 0", s.panel.pointsLabel.text, "the points left");
                GameSoundManager sounds = s.Sounds();
                s.panel.Confirm();
                Assert.True(sounds.IsPlaying(GameLiterals.Sounds.SkillLearned), "the confirm sound");
                Assert.Equal(2, s.data.skillTree.tiers[0].slots[0].level, "confirmed into the place");
                Assert.Equal(0, s.data.skillTree.AvailablePoints, "both points spent");
                Assert.Equal(2, s.Saved().tiers[0].slots[0].level, "and saved");
            }
        }

        public static void TheCancelButtonDropsThePlannedPoints()
        {
            using (var s = new Screen("Cancel"))
            {
                s.data.skillTree.AvailablePoints = 2;
                SkillNode option = s.Option(0, 0, 1020);
                Assert.True(option.Plan() && option.Plan(), "two planned");
                var cancel = new GameObject("Cancel");
                cancel.transform.parent = s.root.transform;
                cancel.AddComponent<SkillPlanCancelButton>();
                cancel.SendMessage("OnClick");
                Assert.Equal(0, s.data.skillTree.pendingPoints[0, 0], "nothing planned");
                Assert.Equal("Points: 2", s.panel.pointsLabel.text, "both points back, nothing planned");
                Assert.Equal(0, s.data.skillTree.tiers[0].slots[0].level, "nothing learned");
            }
        }

        public static void TheInfoBoxDescribesThisLevelAndTheNext()
        {
            using (var s = new Screen("Info"))
            {
                SaveFixture.LoadTables(GameConfig.SkillTable);
                GameConfig.Instance.skills.Clear();
                GameConfig.Instance.LoadSkills();
                s.panel.infoLabel = new GameObject("Info").AddComponent<TarneKits.Widgets.UiLabel>();
                s.panel.infoLabel.transform.parent = s.root.transform;
                var cases = new[] {
                    new { level = 1, text = "Drone Plating 1\nSummons take less harm.\nNow: 10%.\nNext: 20%." },
                    new { level = 5, text = "Drone Plating 5\nSummons take less harm.\nNow: 50%.\nNext: Max level." },
                    new { level = 0, text = "Drone Plating 0\nSummons take less harm.\nNot learned yet.\nNext: 20%." },
                };
                foreach (var c in cases)
                {
                    s.panel.ShowInfo(1035, c.level, true, 0, 1);
                    Assert.Equal(c.text, s.panel.infoLabel.text, "level " + c.level);
                }
                // A summon names no value: no bare literals; the ultimate's place shows no levels.
                s.panel.ShowInfo(1020, 2, true, 0, 0);
                Assert.Equal("Sentry Drone 2\nA drone that fires bursts at the nearest foe.", s.panel.infoLabel.text, "a summon");
                s.panel.ShowInfo(1035, 1, true, 3, 3);
                Assert.Equal("Drone Plating 1\nSummons take less harm.", s.panel.infoLabel.text, "outside the tiers' slots");

                WorldState world = GameApp.Instance.GetWorldState();
                LocalHero kept = world.LocalPlayer;
                world.LocalPlayer = SkillFixture.Hero();
                world.LocalPlayer.stat3 = 25;
                try
                {
                    s.panel.ShowInfo(1088, 1, true, 1, 1);
                    Assert.Equal("Trap Burst 1\nThe trap bursts with 25 throw power.", s.panel.infoLabel.text, "the throw power filled in");
                }
                finally
                {
                    world.LocalPlayer = kept;
                }
            }
        }

        public static void AnEmptyConfirmDoesNothing()
        {
            using (var s = new Screen("EmptyConfirm"))
            {
                s.data.skillTree.AvailablePoints = 3;
                GameSoundManager sounds = s.Sounds();
                s.panel.pointsLabel.text = "unchanged";
                s.panel.Confirm();
                Assert.Equal("unchanged", s.panel.pointsLabel.text, "no refresh");
                Assert.True(!sounds.IsPlaying(GameLiterals.Sounds.SkillLearned), "no sound");
                Assert.Equal(3, s.data.skillTree.AvailablePoints, "no point spent");
            }
        }

        // A control that could do nothing is not offered: the confirm takes taps only while points
        // are planned, and the info's close shows only with the info.
        public static void TheConfirmAndTheInfosCloseAreOfferedOnlyWhenTheyAct()
        {
            using (var s = new Screen("Offered"))
            {
                s.data.skillTree.AvailablePoints = 1;
                var confirm = new GameObject("Confirm");
                confirm.transform.parent = s.root.transform;
                Collider c = (Collider)confirm.AddComponent(typeof(BoxCollider));
                confirm.AddComponent<TarneKits.Widgets.UiButton>();
                confirm.AddComponent<SkillPlanConfirmButton>();
                s.panel.closeInfoButton = new GameObject("CloseInfo");
                s.panel.closeInfoButton.transform.parent = s.root.transform;
                EngineHost.RunFrame(0.01f);
                Assert.True(!c.enabled, "nothing planned: the confirm takes no tap");
                Assert.True(s.Option(0, 0, 1020).Plan(), "a point planned");
                EngineHost.RunFrame(0.01f);
                Assert.True(c.enabled, "a plan: it takes taps");
                s.panel.ShowInfo(1020, 1, true);
                Assert.True(s.panel.closeInfoButton.activeSelf, "the info shown with its close");
                s.panel.HideInfo();
                Assert.True(!s.panel.closeInfoButton.activeSelf, "hidden with it");
            }
        }

        public static void ARefundCosts100AndIsSaved()
        {
            using (var s = new Screen("Refund"))
            {
                SkillTree tree = s.data.skillTree;
                tree.basicSlot.skillId = 1;
                tree.basicSlot.level = 1;
                tree.tiers[0].slots[0].skillId = 1020;
                tree.tiers[0].slots[0].level = 3;
                GameApp.Instance.profile.SetValue(150);
                s.panel.AskRefund();
                Assert.True(s.box.Current != null && s.box.Current.MessageId == MessageId.Message31, "asked first");
                s.Answer(0);
                Assert.Equal(50, GameApp.Instance.profile.GetValue(), "100 spent");
                Assert.Equal(3, tree.AvailablePoints, "the levels are points again");
                Assert.Equal((short)1, tree.basicSlot.skillId, "the basic skill stays");
                Assert.Equal(3, s.Saved().AvailablePoints, "saved at once");
                s.panel.AskRefund();
                s.Answer(0);
                Assert.True(s.box.Current != null && s.box.Current.MessageId == MessageId.NotEnoughPremium, "50 is not enough");
                Assert.Equal(50, GameApp.Instance.profile.GetValue(), "nothing spent");
            }
        }

        public static void BoughtPointsArePricedSavedAndEndAt27()
        {
            using (var s = new Screen("Buy"))
            {
                var button = new GameObject("Buy");
                button.transform.parent = s.root.transform;
                s.panel.buyPointButton = button;
                GameApp.Instance.profile.SetValue(100000);
                int spent = 0;
                for (int n = 0; n < 27; ++n)
                {
                    int before = GameApp.Instance.profile.GetValue();
                    int counted = s.data.statList.counters[21];
                    s.panel.AskBuy();
                    s.Answer(0);
                    spent = before - GameApp.Instance.profile.GetValue();
                    Assert.Equal(SkillTreePanel.NextPointPrice(n), spent, "purchase " + (n + 1));
                    Assert.Equal(spent, s.data.statList.counters[21] - counted, "counter 21 holds what was spent");
                    Assert.Equal(n < 26, button.activeSelf, "the buy button after " + (n + 1));
                }
                Assert.Equal(27, s.data.skillTree.PointsBought, "27 bought");
                SkillTree saved = s.Saved();
                Assert.Equal(27, saved.PointsBought, "saved");
                Assert.Equal(27, saved.AvailablePoints, "with their points");
            }
        }

        public static void TheThirdSlotOfTierOneCosts600AndIsSaved()
        {
            using (var s = new Screen("Unlock"))
            {
                for (int t = 0; t < 3; ++t)
                {
                    s.panel.unlockButtons[t] = new GameObject("Unlock" + t);
                    s.panel.unlockButtons[t].transform.parent = s.root.transform;
                    new GameObject(SkillNode.kPriceChild).transform.parent = s.panel.unlockButtons[t].transform;
                }
                GameApp.Instance.profile.SetValue(700);
                s.panel.UnlockThirdSlot(s.panel.unlockButtons[1]);
                Assert.Equal(100, GameApp.Instance.profile.GetValue(), "600 spent");
                Assert.True(s.data.skillTree.tiers[1].slots[2].unlocked, "unlocked");
                Assert.True(!s.data.skillTree.tiers[0].slots[2].unlocked, "tier 0's stays locked");
                Assert.True(!s.panel.unlockButtons[1].transform.Find(SkillNode.kPriceChild).gameObject.activeSelf, "its price hidden");
                Assert.True(s.Saved().tiers[1].slots[2].unlocked, "saved as unlocked");
                s.panel.UnlockThirdSlot(s.panel.unlockButtons[0]);
                Assert.True(s.box.Current != null && s.box.Current.MessageId == MessageId.NotEnoughPremium, "100 does not open tier 0");
            }
        }

        // An option lights (highlight and plannable) for its own column, or for the third slot and
        // the ultimate, once the character reaches its tier's level, and while the place and the
        // tier hold or plan no other choice.
        public static void AnOptionLightsForItsColumnAtItsTiersLevelUnlessTheChoiceConflicts()
        {
            using (var s = new Screen("Lights"))
            {
                SkillTree tree = s.data.skillTree;
                var cases = new[] {
                    new { column = 0, target = 0, tier = 0, level = 1, learned = (short)0, plannedElsewhere = (short)0, lit = true, why = "its own column" },
                    new { column = 0, target = 1, tier = 0, level = 1, learned = (short)0, plannedElsewhere = (short)0, lit = false, why = "another column" },
                    new { column = 0, target = 2, tier = 0, level = 1, learned = (short)0, plannedElsewhere = (short)0, lit = true, why = "the third slot takes any" },
                    new { column = 1, target = 1, tier = 1, level = 2, learned = (short)0, plannedElsewhere = (short)0, lit = false, why = "tier 1 below level 3" },
                    new { column = 1, target = 1, tier = 1, level = 3, learned = (short)0, plannedElsewhere = (short)0, lit = true, why = "tier 1 at level 3" },
                    new { column = 0, target = 0, tier = 0, level = 1, learned = (short)1021, plannedElsewhere = (short)0, lit = false, why = "the place holds another" },
                    new { column = 0, target = 0, tier = 0, level = 1, learned = (short)1020, plannedElsewhere = (short)0, lit = true, why = "the place holds this one" },
                    new { column = 0, target = 0, tier = 0, level = 1, learned = (short)0, plannedElsewhere = (short)1020, lit = false, why = "planned in another place of the tier" },
                    new { column = 3, target = 3, tier = 3, level = 10, learned = (short)1047, plannedElsewhere = (short)0, lit = false, why = "the ultimate holds another" },
                };
                foreach (var c in cases)
                {
                    tree.Reset();
                    s.data.record.level = (short)c.level;
                    SkillNode option = s.Option(c.tier, c.target, 1020);
                    option.column = c.column;
                    option.highlight = new GameObject("Highlight");
                    option.highlight.transform.parent = option.transform;
                    if (c.tier == SkillTree.kUltimateTier)
                        tree.ultimateSlot.skillId = c.learned;
                    else if (c.learned != 0)
                    {
                        tree.tiers[c.tier].slots[c.target].skillId = c.learned;
                        tree.tiers[c.tier].slots[c.target].level = 1;
                    }
                    if (c.plannedElsewhere != 0)
                    {
                        tree.pendingSkillIds[c.tier, 1] = c.plannedElsewhere;
                        tree.pendingPoints[c.tier, 1] = 1;
                    }
                    option.Refresh(true);
                    Assert.True(option.plannable == c.lit && option.highlight.activeSelf == c.lit, c.why);
                }
            }
        }

        // A bought third slot shows no price again once the tree node refreshes, as after a reload.
        public static void AnUnlockedThirdSlotHidesItsPriceOnRefresh()
        {
            using (var s = new Screen("Price"))
            {
                var go = new GameObject("T0C2");
                go.transform.parent = s.root.transform;
                var price = new GameObject(SkillNode.kPriceChild);
                price.transform.parent = go.transform;
                var label = new GameObject(SkillNode.kPriceLabelChild);
                label.transform.parent = go.transform;
                SkillNode node = go.AddComponent<SkillNode>();
                node.tier = 0;
                node.column = 2;
                node.Refresh(false);
                Assert.True(price.activeSelf && label.activeSelf, "locked: the price shows");
                s.data.skillTree.tiers[0].slots[2].unlocked = true;
                node.Refresh(false);
                Assert.True(!price.activeSelf && !label.activeSelf, "unlocked: both price children hidden");
            }
        }
    }
}
