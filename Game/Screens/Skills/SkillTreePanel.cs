using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The skill tree screen: plans points into the tree's pending layer, confirms or cancels the
    // plan, buys points, refunds the tree and unlocks a tier's third slot for currency. Every
    // spend is saved at once, so a quit before the panel closes loses nothing bought. It is screen 3
    // of the menus while it shows, with their tab strip over it.
    public class SkillTreePanel : TappableElement, IMessageBoxHandler, IScreenTabsListener
    {
        public const int kRefundPrice = 100;
        public const int kMaxBought = 27;
        public static readonly int[] UnlockPrices = { 300, 600, 900 };
        public const string kPointsLiteral = "Points: ";
        public const string kRemainingLiteral = "Left: ";
        public const string kClosing = "";
        public const string kRefundKey = "skilltree.refund";
        public const string kBuyKey = "skilltree.buy";
        public const string kNotEnoughKey = "skilltree.notenough";
        public const string kNoPointsKey = "skilltree.nopoints";
        public const string kPlaceholder = "{price}";
        // A skill's localised text is "skill.ID.text"; two of them name the thrower's power.
        public const string kTextKeyPrefix = "skill.";
        public const string kTextKeySuffix = ".text";
        public const string kPowerPlaceholder = "{power}";
        public const string kNotLearned = "Not learned yet.";
        const short kThrowTimesTenSkill = 1026;
        const short kThrowSkill = 1088;
        const int kSpentCounter = 21;

        public static SkillTreePanel instance;

        public UiLabel pointsLabel;
        public UiLabel infoLabel;
        public GameObject contentRoot;
        public GameObject firstGroup, secondGroup, thirdGroup;
        public GameObject learnControl;
        public GameObject infoRoot;
        public UiSprite infoIcon;
        public GameObject buyPointButton;
        public GameObject[] unlockButtons = new GameObject[3];
        public short selectedSkillId;
        public bool contentOpen;
        // Shown only with the info it closes: without info a tap on it could do nothing.
        public GameObject closeInfoButton;
        // The menus' tab strip over the tree, or null.
        public ScreenTabs tabs;

        public short SelectedSkillId { get { return selectedSkillId; } set { selectedSkillId = value; } }
        public bool ContentOpen { get { return contentOpen; } set { contentOpen = value; } }

        static SkillTree Tree
        {
            get { return GameApp.Instance.playerData.skillTree; }
        }

        public const string kPrefab = "Ui/Screens/SkillTreePanel";

        // The open panel, or a new one made from its prefab.
        public static SkillTreePanel OpenPanel()
        {
            if (instance != null)
                return instance;
            var prefab = Resources.Load(kPrefab, typeof(GameObject)) as GameObject;
            if (prefab == null)
            {
                Debug.LogError("skill tree: no prefab " + kPrefab);
                return null;
            }
            var made = (GameObject)Object.Instantiate(prefab);
            made.name = prefab.name;
            FlowLog.Write("screen: SkillTreePanel opened");
            instance = made.GetComponent<SkillTreePanel>();
            return instance;
        }

        protected virtual void Start()
        {
            instance = this;
            SkillTree tree = Tree;
            if (SkillTree.skillIconAtlas == null)
                tree.LoadLocal();
            OpenContent();
            HideInfo();
            ShowTabs();
        }

        // The menus' strip, drawn above the tree: its tabs switch to the other screens and its back
        // tab closes the tree.
        void ShowTabs()
        {
            Object prefab = Resources.Load(GameLiterals.ResourcePaths.ScreenTabs);
            if (prefab == null)
            {
                Debug.LogError("skill tree: no tab strip " + GameLiterals.ResourcePaths.ScreenTabs);
                return;
            }
            var strip = Object.Instantiate(prefab) as GameObject;
            tabs = strip != null ? strip.GetComponent<ScreenTabs>() : null;
            if (tabs == null)
                return;
            UiPanel own = GetComponent<UiPanel>(), theirs = strip.GetComponent<UiPanel>();
            if (own != null && theirs != null && theirs.depth <= own.depth)
                theirs.depth = own.depth + 1;
            tabs.SetListener(this);
        }

        // Step 8's lesson gives the strip's listener back as it ends, with the restrictions it
        // held there: the tree takes it again.
        void Update()
        {
            if (tabs != null && tabs.Listener == null)
                tabs.SetListener(this);
        }

        public void OnTabEvent(ScreenTabEvent e)
        {
            if (e.Position == ScreenTabEvent.BackTab && e.Selects)
            {
                FlowLog.Write("screen: SkillTreePanel left by the tab strip's back tab");
                Close();
            }
        }

        // The options of a selected place: none for the basic skill, the third group for the
        // ultimate, the first two for a tier's slot.
        public void ShowOptions(SkillNode place)
        {
            bool basic = place.tier == SkillTree.kBasicTier, ultimate = place.column == 3;
            int shown = 0, lit = 0;
            SetGroup(firstGroup, !basic && !ultimate, place, ref shown, ref lit);
            SetGroup(secondGroup, !basic && !ultimate, place, ref shown, ref lit);
            SetGroup(thirdGroup, !basic && ultimate, place, ref shown, ref lit);
            if (basic)
                return;
            string why = Tree.ReachesTierLevel(place.tier) ? ""
                : ", tier " + place.tier + " wants level " + SkillTree.tierLevelRequirements[place.tier];
            FlowLog.Write("skill tree: place " + place.tier + "/" + place.column + ": " + lit + " of " + shown + " options lit" + why);
        }

        static void SetGroup(GameObject group, bool shown, SkillNode place, ref int offered, ref int lit)
        {
            if (group == null)
                return;
            group.SetActive(shown);
            if (!shown)
                return;
            foreach (SkillNode option in group.GetComponentsInChildren<SkillNode>(true))
            {
                option.Offer(place);
                ++offered;
                if (option.plannable)
                    ++lit;
            }
        }

        public void ShowInfo(short skillId, int level, bool learnable)
        {
            ShowInfo(skillId, level, learnable, -1, -1);
        }

        // The info box of a skill at a level: its name, its text (the throw power filled in for the
        // two skills that name it) and, for a tier's slot, what this level and the next give.
        public void ShowInfo(short skillId, int level, bool learnable, int tier, int column)
        {
            if (infoRoot != null)
                infoRoot.SetActive(skillId != 0);
            if (closeInfoButton != null)
                closeInfoButton.SetActive(skillId != 0);
            if (learnControl != null)
                learnControl.SetActive(learnable);
            if (infoIcon != null)
            {
                infoIcon.gameObject.SetActive(skillId != 0);
                if (skillId != 0 && SkillTree.skillIconAtlas != null)
                    infoIcon.spriteName = SkillNode.IconName(skillId);
            }
            if (infoLabel == null)
                return;
            SkillConfig record;
            int key = SkillConfig.Key(skillId, level < 1 ? 1 : level);
            if (skillId == 0 || !GameConfig.Instance.skills.TryGetValue(key, out record))
            {
                infoLabel.text = "";
                return;
            }
            if (record.description.Length == 0 && record.nextDescription.Length == 0)
                SkillNode.BuildDescription(key, level);
            LocalizationManager texts = LocalizationManager.Instance;
            string text = texts.GetText(record.name) + " " + level;
            string textKey = kTextKeyPrefix + skillId + kTextKeySuffix;
            string body = texts.GetText(textKey);
            if (body != textKey)
            {
                if (skillId == kThrowTimesTenSkill || skillId == kThrowSkill)
                {
                    LocalHero hero = GameApp.Instance.GetWorldState() != null ? GameApp.Instance.GetWorldState().LocalPlayer : null;
                    int power = hero != null ? hero.GetThrowPower() : 0;
                    body = body.Replace(kPowerPlaceholder, (skillId == kThrowTimesTenSkill ? power * 10 : power).ToString());
                }
                text += "\n" + body;
            }
            // Skills whose effect names no value (the summons) show no bare literals.
            if (tier >= 0 && tier < SkillTree.kUltimateTier && column >= 0 && column < 3 && SkillNode.Describes(record.values[0]))
                text += "\n" + (level != 0 ? record.description : kNotLearned) + "\n" + record.nextDescription;
            infoLabel.text = text;
        }

        // The close button's tap: the panel goes, its plan with it, and the game is saved.
        public void Close()
        {
            RequestClose();
            Object.Destroy(gameObject);
        }

        protected override void CloseIfPending()
        {
            Tree.CancelPending();
            SkillNode.current = null;
            GameApp.Instance.SaveAll();
            base.CloseIfPending();
            if (instance == this)
                instance = null;
            // The tab strip's screen was the tree while it showed.
            if (ScreenTabs.SelectedScreen == GameLiterals.Buttons.SkillTreeScreen || ScreenTabs.SelectedScreen == ScreenTabEvent.BackTab)
                ScreenTabs.ResetSelectedScreen();
            if (tabs != null)
            {
                tabs.ClearListener();
                Destroy(tabs.gameObject);
                tabs = null;
            }
        }

        public void OpenContent()
        {
            if (contentRoot != null)
                contentRoot.SetActive(true);
            RefreshPoints();
            if (infoIcon != null && SkillTree.skillIconAtlas != null)
                infoIcon.atlas = SkillTree.skillIconAtlas;
            contentOpen = true;
        }

        public void CloseContent()
        {
            Tree.CancelPending();
            if (contentRoot != null)
                contentRoot.SetActive(false);
            contentOpen = false;
        }

        public void RefreshPoints()
        {
            SetPoints(kPointsLiteral + Tree.AvailablePoints + kClosing);
            if (buyPointButton != null && Tree.PointsBought >= kMaxBought)
                buyPointButton.SetActive(false);
        }

        public void ShowRemaining()
        {
            SkillTree tree = Tree;
            SetPoints(kRemainingLiteral + (tree.AvailablePoints - tree.TotalPending()) + kClosing);
        }

        void SetPoints(string text)
        {
            if (pointsLabel != null)
                pointsLabel.text = text;
        }

        public void HideInfo()
        {
            if (infoLabel != null)
                infoLabel.text = "";
            foreach (GameObject part in new[] { infoRoot, infoIcon == null ? null : infoIcon.gameObject, learnControl, firstGroup, secondGroup, thirdGroup,
                                                closeInfoButton })
                if (part != null)
                    part.SetActive(false);
            selectedSkillId = 0;
        }

        // The node-refresh and lock-refresh broadcasts to every node under the panel.
        public void RefreshNodes()
        {
            foreach (SkillNode node in GetComponentsInChildren<SkillNode>(true))
            {
                node.Refresh(true);
                node.UpdateLock();
            }
        }

        // n = 0: 100, 1: 105; from 2: 300 k² - 600 (k - 1) + 5 r with k, r of (n + 3) / 5; 27 and
        // more: 10000. Integers throughout, so no value falls one below.
        public static int NextPointPrice(int n)
        {
            if (n <= 0)
                return 100;
            if (n == 1)
                return 105;
            if (n >= kMaxBought)
                return 10000;
            int k = (n + 3) / 5, r = (n + 3) % 5;
            return 300 * k * k - 600 * (k - 1) + 5 * r;
        }

        public int NextPointPrice()
        {
            return NextPointPrice(Tree.PointsBought);
        }

        // --- Taps: refund and buy ask first.

        public void AskRefund()
        {
            Ask(LocalizationManager.Instance.GetText(kRefundKey).Replace(kPlaceholder, kRefundPrice.ToString()), MessageId.Message31);
        }

        public void AskBuy()
        {
            Ask(LocalizationManager.Instance.GetText(kBuyKey).Replace(kPlaceholder, NextPointPrice().ToString()), MessageId.Message34);
        }

        void Ask(string text, MessageId id)
        {
            if (MessageBox.Instance != null)
                MessageBox.Instance.Show(this, text, 3, id);
        }

        void NotEnough(int price)
        {
            FlowLog.Write("skill tree: box 9: " + price + " Mithril wanted");
            if (MessageBox.Instance != null)
                MessageBox.Instance.Show(this, LocalizationManager.Instance.GetText(kNotEnoughKey), 2, MessageId.NotEnoughPremium);
        }

        static void HideBox()
        {
            if (MessageBox.Instance != null)
                MessageBox.Instance.Hide();
        }

        // Value 0 is the positive answer, any other the negative one.
        public void OnMessageBoxButton(MessageBoxPanel panel, int value)
        {
            MessageId id = panel == null ? MessageId.None : panel.MessageId;
            bool yes = value == 0;
            switch (id)
            {
                case MessageId.Message31:
                    if (!yes)
                        HideBox();
                    else if (GameApp.Instance.profile.TrySpend(kRefundPrice))
                    {
                        HideBox();
                        RefundTree();
                        GameApp.Instance.SaveAll();
                    }
                    else
                        NotEnough(kRefundPrice);
                    break;
                case MessageId.Message34:
                    if (!yes)
                        HideBox();
                    else
                        BuyPoint();
                    break;
                case MessageId.NotEnoughPremium:
                    if (yes)
                    {
                        FlowLog.Write("shop: box 9 answered: open the shop");
                        HideBox();
                        ShopPanel.Refresh(0);
                    }
                    break;
            }
        }

        void BuyPoint()
        {
            int price = NextPointPrice();
            if (!GameApp.Instance.profile.TrySpend(price))
            {
                NotEnough(price);
                return;
            }
            HideBox();
            SkillTree tree = Tree;
            tree.AddPoint();
            tree.AddPointBought();
            tree.CancelPending();
            RefreshNodes();
            RefreshPoints();
            if (buyPointButton != null && tree.PointsBought > kMaxBought - 1)
                buyPointButton.SetActive(false);
            // The character's running total of Mithril spent on points.
            if (GameApp.Instance.playerData != null)
                GameApp.Instance.playerData.statList.AddTo(kSpentCounter, price);
            GameApp.Instance.SaveAll();
        }

        public void RefundTree()
        {
            SkillTree tree = Tree;
            tree.CancelPending();
            WorldState world = GameApp.Instance.worldState;
            LocalHero hero = world == null ? null : world.LocalPlayer;
            if (hero != null)
                ForgetLearned(tree, hero);
            tree.RefundAll();
            if (hero != null)
            {
                hero.skillBar.ClearSkills();
                LevelContext context = GameApp.Instance.levelContext;
                if (context != null)
                    foreach (ControlledUnit unit in context.controlledUnits.Values)
                    {
                        var summon = unit as SummonAlly;
                        if (summon != null && summon.IsLocal)
                        {
                            if (summon.summonKind != 2)
                                context.AddUnique(summon);
                            break;
                        }
                    }
                hero.DestroyAttachment();
                if (hero.companionCount > 0)
                    hero.Kill();
            }
            RefreshNodes();
            RefreshPoints();
            HideInfo();
        }

        // The skill set's skills of the refunded places go with their points, and so do the refills
        // and heals over time they started: a refunded skill fires no more. The skill bar's skills
        // are cleared by the caller.
        public static void ForgetLearned(SkillTree tree, LocalHero hero)
        {
            foreach (SkillTier tier in tree.tiers)
                foreach (SkillSlot slot in tier.slots)
                    Forget(slot, hero);
            Forget(tree.ultimateSlot, hero);
        }

        static void Forget(SkillSlot slot, LocalHero hero)
        {
            if (slot.skillId == 0 || slot.level <= 0)
                return;
            hero.skillSet.RemoveSkillById(slot.skillId);
            hero.RemoveEffectsWithId(slot.skillId);
        }

        // Tiers in order, each only while its third slot is locked; saved at once.
        public void UnlockThirdSlot(GameObject tapped)
        {
            SkillTree tree = Tree;
            for (int t = 0; t < UnlockPrices.Length; ++t)
            {
                SkillSlot slot = tree.tiers[t].slots[2];
                if (slot.unlocked || unlockButtons[t] == null || tapped != unlockButtons[t])
                    continue;
                if (!GameApp.Instance.profile.TrySpend(UnlockPrices[t]))
                {
                    NotEnough(UnlockPrices[t]);
                    return;
                }
                slot.unlocked = true;
                SkillNode.HidePurchaseChildren(tapped);
                GameApp.Instance.SaveAll();
                return;
            }
        }

        // Every planned point becomes a learned level.
        public void Confirm()
        {
            SkillTree tree = Tree;
            if (tree.TotalPending() == 0)
                return;
            for (int t = 0; t < SkillTree.kUltimateTier; ++t)
                for (int s = 0; s < SkillTree.kSlotCount; ++s)
                {
                    for (int n = tree.pendingPoints[t, s]; n > 0; --n)
                        tree.Learn(t, s, tree.pendingSkillIds[t, s]);
                    if (tree.pendingPoints[t, s] > 0)
                        Learned(tree.tiers[t].slots[s]);
                }
            if (tree.pendingUltimate)
            {
                tree.Learn(SkillTree.kUltimateTier, 0, tree.pendingUltimateId);
                Learned(tree.ultimateSlot);
            }
            tree.CancelPending();
            RefreshNodes();
            RefreshPoints();
            if (infoLabel != null)
                infoLabel.text = "";
            HideInfo();
            GameSoundManager sounds = GameSoundManager.Current;
            if (sounds != null)
                sounds.PlayAtDefault(GameLiterals.Sounds.SkillLearned, Camera.main != null ? Camera.main.transform.position : Vector3.zero);
            AchievementManager.Instance.AddProgress(AchievementProgress.Create(1, 3));
            tree.CheckLearnAchievement();
            GameApp.Instance.SaveAll();
        }

        static void Learned(SkillSlot slot)
        {
            FlowLog.Write("skill learned " + slot.skillId + " level " + slot.level);
        }

        public void Cancel()
        {
            Tree.CancelPending();
            RefreshNodes();
            RefreshPoints();
            HideInfo();
        }
    }
}
