using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // One node of the skill tree screen: a place of the tree (tier, column) or an option that
    // plans its skill into the selected place.
    public class SkillNode : TappableElement, IMessageBoxHandler
    {
        // The tree node selected last; the tree's ClearPending clears it.
        public static SkillNode current;

        public const string kPriceChild = "Price";
        public const string kPriceLabelChild = "PriceLabel";
        // The selection marker: the frame kind of the prefab spawner and its placement.
        const int kMarkerKind = 3;
        static readonly Vector2 kMarkerMargin = new Vector2(12f, 12f);
        const float kMarkerDepth = -1f;

        public UiSprite iconHolder;
        public UiLabel levelLabel;
        public GameObject lockOverlay;
        // Option nodes: shown while the option may be planned; may be null.
        public GameObject highlight;
        // Tree nodes stand for a place of the tree; option nodes clear it in the scene.
        public bool isTreeSlot = true;
        // -1 basic, 0-2 tiers, 3 ultimate.
        public int tier;
        // Slot 0-2; 3 the ultimate's column.
        public int column;
        public int option;
        public short skillId;
        public int shownLevel;
        public bool plannable;
        // Option nodes: the slot column they plan into.
        public int targetColumn;
        public bool lockHidden;

        static SkillTree Tree
        {
            get { return GameApp.Instance.playerData.skillTree; }
        }

        protected virtual void Start()
        {
            if (iconHolder != null && SkillTree.skillIconAtlas != null)
                iconHolder.atlas = SkillTree.skillIconAtlas;
            if (tier == SkillTree.kBasicTier && lockOverlay != null)
                lockOverlay.SetActive(false);
            Refresh(false);
            RefreshIcon();
            // A level label shows once a level is announced to it; until then it is hidden, not blank.
            if (levelLabel != null && string.IsNullOrEmpty(levelLabel.text))
                levelLabel.gameObject.SetActive(false);
        }

        void OnClick()
        {
            OnTap();
        }

        static SkillTreePanel Panel
        {
            get { return SkillTreePanel.instance; }
        }

        public void OnTap()
        {
            SkillTreePanel panel = Panel;
            if (panel == null)
                return;
            UIPrefabSpawner spawner = UIPrefabSpawner.Instance;
            spawner.DestroyChildren(panel.gameObject);
            // An option's group may stand outside the panel: the markers under its parent go too.
            Transform parent = transform.parent;
            if (parent != null && parent.parent != null)
                spawner.DestroyChildren(parent.parent.gameObject);
            spawner.Spawn(gameObject, kMarkerMargin, kMarkerDepth, kMarkerKind);
            SkillTree tree = Tree;
            if (tier >= 0 && tier < SkillTree.kUltimateTier && !tree.tiers[tier].slots[targetColumn].unlocked)
            {
                if (isTreeSlot && column == 2)
                    panel.UnlockThirdSlot(gameObject);
                return;
            }
            if (isTreeSlot)
            {
                current = this;
                panel.ShowOptions(this);
                ShowInfo();
                return;
            }
            if (skillId != 0 && skillId == panel.selectedSkillId)
            {
                if (plannable)
                    Plan();
                ShowInfo();
                return;
            }
            if (column != targetColumn)
                shownLevel = 0;
            ShowInfo();
        }

        // An option node takes the selected place's tier and column and the skill the table puts there.
        public void Offer(SkillNode place)
        {
            tier = place.tier;
            targetColumn = place.column;
            skillId = Tree.GetSkillId(tier, targetColumn, option);
            Refresh(true);
            RefreshIcon();
        }

        public void RefreshIcon()
        {
            if (iconHolder == null)
                return;
            SkillTree tree = Tree;
            short shown = skillId;
            if (shown == 0 && isTreeSlot && tier >= 0)
                shown = tier == SkillTree.kUltimateTier ? tree.pendingUltimateId : tree.pendingSkillIds[tier, column];
            iconHolder.gameObject.SetActive(shown != 0);
            if (shown == 0 && highlight != null)
                highlight.SetActive(false);
            // Without the class's icon atlas the prefab's own sprite stands for every skill.
            if (shown != 0 && SkillTree.skillIconAtlas != null)
                iconHolder.spriteName = IconName(shown);
        }

        // The icon of a skill: the skill icon atlas names its sprites by skill id.
        public static string IconName(short skillId)
        {
            return "skill_" + skillId;
        }

        // The literals of a skill's two descriptions; the percent and closing ones are the
        // passive skill's.
        public const string kMaxLevel = "Max level";
        public const string kPlusPrefix = "+";

        // Composes the two descriptions of the skill record at the key once, from its effect type
        // and values and those of the next level's record (key + 1). Without a next level and with
        // the flag 1 both stay as they are.
        public static void BuildDescription(int key, int flag)
        {
            SkillConfig entry, next;
            if (!GameConfig.Instance.skills.TryGetValue(key, out entry))
                return;
            if (!GameConfig.Instance.skills.TryGetValue(key + 1, out next))
                next = null;
            if (next == null && flag == 1)
                return;
            string now = PassiveSkill.kNowPrefix;
            string after = PassiveSkill.kNextPrefix;
            int type = entry.values[0], a = entry.values[1], b = entry.values[2];
            switch (type)
            {
                case 1:
                {
                    bool negated = a % 100 == 4 || a % 100 == 32;
                    string percent = a / 100 == 1 ? PassiveSkill.kPercent : "";
                    now += (negated ? -b : b) + percent;
                    after += next != null ? (negated ? -next.values[2] : next.values[2]) + percent : kMaxLevel;
                    break;
                }
                case 3:
                case 17:
                    now += PassiveText(a);
                    after += next != null ? PassiveText(next.values[1]) : kMaxLevel;
                    break;
                case 13:
                    now += PassiveText(b);
                    after += next != null ? PassiveText(next.values[2]) : kMaxLevel;
                    break;
                case 5:
                case 11:
                case 12:
                    now += a + PassiveSkill.kPercent;
                    after += next != null ? next.values[1] + PassiveSkill.kPercent : kMaxLevel;
                    break;
                case 8:
                    now += kPlusPrefix + b;
                    after += next != null ? next.values[2].ToString() : kMaxLevel;
                    break;
                case 9:
                case 10:
                    now += b;
                    after += next != null ? next.values[2].ToString() : kMaxLevel;
                    break;
            }
            entry.description = now + PassiveSkill.kClosing;
            entry.nextDescription = after + PassiveSkill.kClosing;
        }

        // Whether an effect type's descriptions name a value; the others are the bare literals.
        public static bool Describes(int type)
        {
            switch (type)
            {
                case 1: case 3: case 5: case 8: case 9: case 10: case 11: case 12: case 13: case 17:
                    return true;
            }
            return false;
        }

        // The current description of the passive record at the key, composed by building it.
        static string PassiveText(int key)
        {
            SkillConfig passive;
            if (!GameConfig.Instance.skills.TryGetValue(key, out passive))
                return "";
            new PassiveSkill((short)key);
            return passive.description;
        }

        public void ShowInfo()
        {
            SkillTreePanel panel = Panel;
            if (panel == null)
                return;
            panel.selectedSkillId = skillId;
            SkillTree tree = Tree;
            bool learnable = tier != SkillTree.kBasicTier && tree.CanLearn(tier, targetColumn, skillId) && (isTreeSlot || plannable);
            int level = shownLevel;
            if (plannable && tier >= 0 && tier < SkillTree.kUltimateTier)
                level += tree.tiers[tier].slots[targetColumn].level + tree.pendingPoints[tier, targetColumn];
            panel.ShowInfo(skillId, level, learnable, tier, targetColumn);
        }

        bool IsFull(int level)
        {
            return tier != SkillTree.kBasicTier && level >= (column == 3 ? 1 : 5);
        }

        public void Refresh(bool announce)
        {
            SkillTree tree = Tree;
            if (!isTreeSlot)
            {
                plannable = Lights(tree);
                if (highlight != null)
                    highlight.SetActive(plannable);
                return;
            }
            SkillSlot slot = tier == SkillTree.kBasicTier ? tree.basicSlot
                : tier == SkillTree.kUltimateTier ? tree.ultimateSlot : tree.tiers[tier].slots[column];
            skillId = slot.skillId;
            int level = tier == SkillTree.kBasicTier ? 1 : slot.level;
            targetColumn = column;
            shownLevel = level;
            if (announce)
                ShowLevel(level, true);
            if (!IsFull(level) && !tree.IsTierOpen(tier) && tier != SkillTree.kBasicTier && lockOverlay != null)
            {
                lockOverlay.SetActive(true);
                lockHidden = false;
            }
            // After a reload the bought third slot must not show its price again.
            if (column == 2 && tier >= 0 && tier < SkillTree.kUltimateTier && slot.unlocked)
                HidePurchaseChildren(gameObject);
        }

        static readonly string[] kPurchaseChildren = { kPriceChild, kPriceLabelChild };

        public static void HidePurchaseChildren(GameObject node)
        {
            foreach (string child in kPurchaseChildren)
            {
                Transform t = node.transform.Find(child);
                if (t != null)
                    t.gameObject.SetActive(false);
            }
        }

        // An option lights up for its own column, or for the third slot and the ultimate, which
        // take any option; only once the character reaches the tier's level and while nothing else
        // holds or plans the place, or the skill elsewhere in the tier.
        bool Lights(SkillTree tree)
        {
            // An option the table leaves empty at this place has nothing to offer.
            if (skillId == 0 || tier < 0 || tier >= SkillTree.kTierCount)
                return false;
            bool anyColumn = targetColumn == 2 || targetColumn == 3;
            return (column == targetColumn || anyColumn) && tree.ReachesTierLevel(tier) && !Conflicts(tree);
        }

        bool Conflicts(SkillTree tree)
        {
            if (tier == SkillTree.kUltimateTier)
                return (tree.ultimateSlot.skillId != 0 || tree.pendingUltimate) &&
                       tree.ultimateSlot.skillId != skillId && tree.pendingUltimateId != skillId;
            SkillSlot place = tree.tiers[tier].slots[targetColumn];
            short planned = tree.pendingSkillIds[tier, targetColumn];
            if (place.skillId == skillId || planned == skillId)
                return false;
            bool placeTaken = place.skillId != 0 || tree.pendingPoints[tier, targetColumn] > 0;
            return placeTaken || tree.tiers[tier].Contains(skillId) || tree.PendingContains(tier, skillId);
        }

        public void UpdateLock()
        {
            if (!isTreeSlot || lockHidden || lockOverlay == null)
                return;
            if (tier == SkillTree.kBasicTier || Tree.IsTierOpen(tier))
            {
                lockOverlay.SetActive(false);
                lockHidden = true;
            }
        }

        public void ShowLevel(int level, bool flag)
        {
            if (levelLabel == null)
                return;
            levelLabel.text = (flag ? "Lv " : "") + level + "/" + (tier == SkillTree.kBasicTier || column == 3 ? 1 : 5);
            levelLabel.gameObject.SetActive(true);
        }

        // Plans one point of this option's skill into the selected place; without a point left the
        // no-points box shows and the tree stays as it is. True: a point was planned.
        public bool Plan()
        {
            SkillTree tree = Tree;
            if (tier == SkillTree.kBasicTier || !tree.CanLearn(tier, targetColumn, skillId))
                return false;
            if (tree.TotalPending() >= tree.AvailablePoints)
            {
                if (MessageBox.Instance != null)
                    MessageBox.Instance.Show(this, LocalizationManager.Instance.GetText(SkillTreePanel.kNoPointsKey), 1, MessageId.None);
                return false;
            }
            if (tier == SkillTree.kUltimateTier)
            {
                if (tree.ultimateSlot.skillId != 0 || tree.pendingUltimate)
                    return false;
                tree.pendingUltimateId = skillId;
                tree.pendingUltimate = true;
            }
            else
            {
                tree.pendingSkillIds[tier, targetColumn] = skillId;
                tree.pendingPoints[tier, targetColumn] += 1;
            }
            SkillTreePanel panel = SkillTreePanel.instance;
            if (panel != null)
            {
                panel.RefreshNodes();
                panel.ShowRemaining();
            }
            if (current != null)
                current.RefreshIcon();
            return true;
        }

        // The no-points box is this node's only box, and its one button (its OK) answers 0: any
        // answer closes it, or the box would stay over the tree.
        public void OnMessageBoxButton(MessageBoxPanel panel, int value)
        {
            if (MessageBox.Instance != null)
                MessageBox.Instance.Hide();
        }
    }
}
