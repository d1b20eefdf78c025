using System.Collections;
using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // Area1 with the skill tree: the driver grants two points; taps on the HUD's skill strip and
    // the tree's nodes learn the ranged summon and the trap, confirm and close. The summon button
    // places the ranged summon 3 m ahead; it finds an enemy, bursts and hurts it. Button A places
    // the trap, which triggers on an enemy that comes near; the summon expires at its lifetime.
    // The screenshot shows the summon firing: its colour in the centre third and a muzzle's.
    [Scenario("SummonsFight")]
    public sealed class SummonsFightScenario : Scenario
    {
        static readonly Vector3 Inside = new Vector3(0f, 0f, 7f);
        // The summon's and the muzzles' material colours.
        static readonly LitColour SummonColour = new LitColour(0.15f, 0.85f, 0.95f);
        static readonly Color MuzzleColour = new Color(1f, 0.9f, 0.1f);

        // A tap as the widget camera delivers it: the click message to the touched object.
        static void Tap(Component target)
        {
            if (target != null)
                target.gameObject.SendMessage("OnClick", SendMessageOptions.DontRequireReceiver);
        }

        static void TapPanel(string path)
        {
            SkillTreePanel panel = SkillTreePanel.instance;
            Transform part = panel == null ? null : panel.transform.Find(path);
            Tap(part);
        }

        // An enemy in play when the summon came lost health since, or left play.
        static bool HurtOne(Dictionary<Enemy, int> before)
        {
            foreach (KeyValuePair<Enemy, int> e in before)
                if (e.Value > 0 && (e.Key.Health < e.Value || !e.Key.IsInPlay()))
                    return true;
            return false;
        }

        static void Face(LocalHero hero, Enemy enemy)
        {
            Vector3 to = enemy.transform.position - hero.Position;
            to.y = 0f;
            if (to.sqrMagnitude > 0f)
                hero.transform.rotation = Quaternion.LookRotation(to);
        }

        // The heading, in steps from the view's, whose place 3 m ahead stands farthest from every
        // enemy with no wall or body on the way: a summon set down among the enemies that crowd
        // the hero is pushed to his side, out of the picture.
        static float ClearHeading(LocalHero hero, float yaw, IEnumerable<Enemy> enemies)
        {
            const int kBlocking = (1 << LayerNumbers.obstacleLayer) | (1 << LayerNumbers.wallLayer) | (1 << LayerNumbers.enemyBodyLayer);
            float best = yaw, bestRoom = -1f;
            for (int step = 0; step < 12; ++step)
            {
                float heading = yaw + step * 30f;
                Vector3 ahead = Quaternion.Euler(0f, heading, 0f) * Vector3.forward;
                RaycastHit hit;
                if (Physics.Raycast(hero.Position + Vector3.up, ahead, out hit, 4f, kBlocking))
                    continue;
                Vector3 place = hero.Position + 3f * ahead;
                float room = float.MaxValue;
                foreach (Enemy e in enemies)
                    if (e.IsInPlay())
                        room = Mathf.Min(room, Vector3.Distance(e.transform.position, place));
                if (room > bestRoom)
                {
                    bestRoom = room;
                    best = heading;
                }
            }
            return best;
        }

        // The camera's yaw turns the view, and the hero's heading follows it each frame.
        static void TurnView(LevelContext context, Vector3 from, Vector3 point)
        {
            Vector3 to = point - from;
            to.y = 0f;
            if (to.sqrMagnitude > 0f && context.cameraController != null)
                context.cameraController.yaw = Quaternion.LookRotation(to).eulerAngles.y;
        }

        public override IEnumerator Run(ScenarioDriver driver)
        {
            GameApp app = GameApp.Instance;
            yield return Area1Steps.Ready(driver);
            LocalHero hero = app.worldState.LocalPlayer;
            LevelContext context = app.levelContext;
            SkillTree tree = app.playerData.skillTree;
            tree.AvailablePoints = 2;

            yield return driver.WaitFor(() => Object.FindObjectOfType(typeof(SkillTreeOpenButton)) != null, 5, "the HUD's skill strip");
            Tap((Component)Object.FindObjectOfType(typeof(SkillTreeOpenButton)));
            yield return driver.WaitFor(() => SkillTreePanel.instance != null && SkillTreePanel.instance.contentOpen, 5, "the skill tree open");
            // Each place's first option, in the group of its column: the first group's options
            // plan into column 0 and the second's into column 1.
            foreach (string[] place in new[] { new[] { "T0C0", "First/Option0" }, new[] { "T0C1", "Second/Option0" } })
            {
                TapPanel("Tree/" + place[0]);
                yield return null;
                TapPanel(place[1]);
                yield return null;
                TapPanel(place[1]);
                yield return null;
            }
            driver.Check(tree.TotalPending() == 2 && tree.pendingSkillIds[0, 0] == 1020 && tree.pendingSkillIds[0, 1] == 1022,
                "the ranged summon and the trap planned: " + tree.pendingSkillIds[0, 0] + ", " + tree.pendingSkillIds[0, 1]);
            TapPanel("Confirm");
            yield return null;
            driver.Check(tree.tiers[0].slots[0].level == 1 && tree.tiers[0].slots[1].level == 1 && tree.AvailablePoints == 0, "both learned");
            driver.Check(FlowLog.Contains("skill learned 1020 level 1"), "the flow line of the learned summon");
            TapPanel("Close");
            yield return driver.WaitFor(() => SkillTreePanel.instance == null, 5, "the skill tree closed");

            hero.MoveTo(Inside);
            float start = Time.time;
            while (context.enemies.Count < 2)
            {
                driver.Check(Time.time - start < 20f, "two enemies in play within 20 s: " + context.enemies.Count);
                yield return null;
            }
            var enemies = new List<Enemy>(context.enemies.Values);

            // The trap goes down on the way of an enemy that closes in (Area1's trooper keeps its
            // distance and may never cross it), the summon faces the other.
            Enemy rusher = enemies.Find(e => !(e is GunnerEnemy));
            Face(hero, rusher ?? enemies[0]);
            Tap(SkillHudButtonA.instance);
            yield return null;
            driver.Check(FlowLog.Contains("summon 2 placed"), "button A places the trap");
            TrapSummon trap = null;
            foreach (ControlledUnit unit in context.controlledUnits.Values)
                if (unit is TrapSummon)
                    trap = (TrapSummon)unit;
            driver.Check(trap != null, "the trap in play");
            // On a loaded machine an enemy may take longer than the trap's lifetime to reach it:
            // the trap outlives the wait, as the summon outlives its photographs below.
            trap.Lifetime = float.MaxValue;
            yield return driver.WaitFor(() => FlowLog.Contains("summon 2: triggered"), 25, "the trap triggers on an enemy");

            driver.Check(enemies.Exists(e => e.IsInPlay()), "an enemy left for the summon");
            // Tough enough to outlast the bursts the photograph waits for: a quick kill left the summon
            // without a target and no flash to catch.
            foreach (Enemy e in enemies)
                if (e.IsInPlay())
                    e.MaxHealth = e.Health = 100000;
            // Along the view, so that the summon stands in the middle of the picture, and turned
            // to where it has room; it finds its target itself.
            driver.Check(context.cameraController != null, "the hero's camera");
            context.cameraController.yaw = ClearHeading(hero, context.cameraController.yaw, enemies);
            yield return null;
            Vector3 view = Camera.main.transform.forward;
            view.y = 0f;
            hero.transform.rotation = Quaternion.LookRotation(view);
            Tap((Component)Object.FindObjectOfType(typeof(SummonHudButton)));
            yield return null;
            RangedSummon summon = null;
            foreach (ControlledUnit unit in context.controlledUnits.Values)
                if (unit is RangedSummon)
                    summon = (RangedSummon)unit;
            driver.Check(summon != null && FlowLog.Contains("summon 0 placed"), "the ranged summon placed");
            driver.Check(Vector3.Distance(summon.spawnPosition, hero.Position) < 3.5f, "3 m ahead of the hero");
            var before = new Dictionary<Enemy, int>();
            foreach (Enemy e in context.enemies.Values)
                before[e] = e.IsInPlay() ? e.Health : 0;
            yield return driver.WaitFor(() => FlowLog.Contains("summon 0: burst"), 15, "the summon bursts at an enemy");
            // A hit knocks the summon back out of the middle for half a second: on a slow machine
            // the first flash may fall in such a moment, so a few flashes are tried.
            ScreenshotCheck burst = null;
            float summonPixels = 0f;
            int muzzles = 0;
            // Each picture is read back on the wall's clock, which a loaded machine's frames
            // outpace: the summon outlives the attempts, and its own lifetime holds again after.
            float lifetime = summon.Lifetime;
            summon.Lifetime = float.MaxValue;
            for (int attempt = 0; attempt < 8 && (summonPixels < 400f || muzzles < 1); ++attempt)
            {
                yield return driver.WaitFor(() => summon.muzzleA != null && summon.muzzleA.activeSelf, 5, "a shot's muzzle flash");
                // The enemies' blows move the hero and the summon: the view turns back onto it.
                TurnView(context, Camera.main.transform.position, summon.transform.position);
                yield return null;
                burst = driver.Shot("SummonsFight-burst.png");
                yield return burst;
                Rect centre = new Rect(burst.Width / 3f, burst.Height / 3f, burst.Width / 3f, burst.Height / 3f);
                summonPixels = burst.Share(centre, SummonColour, 60) * centre.width * centre.height;
                muzzles = burst.Blobs(burst.Whole, MuzzleColour, 60, 1).Count;
                if (summonPixels < 400f || muzzles < 1)
                    yield return driver.WaitFor(() => summon.muzzleA == null || !summon.muzzleA.activeSelf, 5, "the flash's end");
            }
            summon.Lifetime = lifetime;
            driver.Check(summonPixels >= 400f, "the summon's colour in the centre third: " + summonPixels + " pixels");
            driver.Check(muzzles >= 1, "the muzzle's colour in view");
            yield return driver.WaitFor(() => HurtOne(before), 10, "an enemy's health falls");
            yield return driver.WaitFor(() => FlowLog.Contains("summon 0: expired") || FlowLog.Contains("summon 0: dead"), 20, "the summon ends");
            driver.Check(FlowLog.Contains("summon 0: expired"), "at its lifetime");
        }
    }

    // The skill tree's purchases kept: two points planned and confirmed, one of them on a skill of
    // the hero's skill set (photographed: the learned place's icon fills its cell, the points label
    // shows), a point bought and the tree refunded through their boxes; the points come back, the
    // refunded skill leaves the skill set, the basic skill stays, and the save file read as a
    // restart reads it holds the bought point and the refunded points.
    [Scenario("SkillTreeRefund")]
    public sealed class SkillTreeRefundScenario : Scenario
    {
        static void TapPanel(string path)
        {
            SkillTreePanel panel = SkillTreePanel.instance;
            Transform part = panel == null ? null : panel.transform.Find(path);
            if (part != null)
                part.gameObject.SendMessage("OnClick", SendMessageOptions.DontRequireReceiver);
        }

        // The box's positive button, as its tap answers.
        static void AnswerYes()
        {
            MessageBox box = MessageBox.Instance;
            if (box != null && box.Current != null)
                box.Current.Handler.OnMessageBoxButton(box.Current, 0);
        }

        static bool HeldBySet(LocalHero hero, short skillId)
        {
            return hero.skillSet.FindPassive<TriggeredSkill>(skillId) != null || hero.skillSet.triggeredSkills.Exists(s => s.id == skillId);
        }

        public override IEnumerator Run(ScenarioDriver driver)
        {
            GameApp app = GameApp.Instance;
            yield return Area1Steps.Ready(driver);
            SkillTree tree = app.playerData.skillTree;
            short basic = tree.basicSkillId;
            tree.AvailablePoints = 3;
            app.profile.SetValue(1000);
            driver.Check(SkillTreePanel.OpenPanel() != null, "the panel made");
            yield return driver.WaitFor(() => SkillTreePanel.instance != null && SkillTreePanel.instance.contentOpen, 5, "the skill tree open");
            // A place, its option chosen, one point planned; the second a skill of the hero's skill
            // set, which the refund must take out of the set too.
            foreach (string[] plan in new[] { new[] { "Tree/T0C0", "First/Option0" }, new[] { "Tree/T0C1", "Second/Option2" } })
            {
                TapPanel(plan[0]);
                yield return null;
                TapPanel(plan[1]);
                yield return null;
                TapPanel(plan[1]);
                yield return null;
            }
            TapPanel("Confirm");
            yield return null;
            driver.Check(tree.tiers[0].slots[0].level == 1 && tree.tiers[0].slots[1].level == 1 && tree.AvailablePoints == 1,
                         "two points learned, one left");
            LocalHero hero = app.worldState.LocalPlayer;
            short setSkill = tree.tiers[0].slots[1].skillId;
            driver.Check(HeldBySet(hero, setSkill), "skill " + setSkill + " in the hero's skill set");

            SkillTreePanel panel = SkillTreePanel.instance;
            var node = panel.transform.Find("Tree/T0C0").GetComponent<SkillNode>();
            ScreenshotCheck learned = driver.Shot("SkillTree-learned.png");
            yield return learned;
            // The learned place draws its skill's own icon from the class's atlas; a place with
            // nothing planned beside it (tier 0's third) shows its bare cell.
            short learnedId = tree.tiers[0].slots[0].skillId;
            driver.Check(node.iconHolder.atlas == SkillTree.skillIconAtlas && node.iconHolder.spriteName == SkillNode.IconName(learnedId),
                         "the learned place shows skill " + learnedId + "'s icon, not " + node.iconHolder.spriteName);
            var bareNode = panel.transform.Find("Tree/T0C2").GetComponent<SkillNode>();
            Color drawn = learned.MeanColour(learned.ScreenRect(node.GetComponent<TarneKits.Widgets.UiSprite>()));
            Color bare = learned.MeanColour(learned.ScreenRect(bareNode.GetComponent<TarneKits.Widgets.UiSprite>()));
            float apart = Mathf.Abs(drawn.r - bare.r) + Mathf.Abs(drawn.g - bare.g) + Mathf.Abs(drawn.b - bare.b);
            driver.Check(apart > 0.1f, "the icon drawn in its cell: " + drawn + " beside the bare " + bare);
            driver.Check(learned.GlyphShare(panel.pointsLabel) > 0f, "the points label has glyphs");

            TapPanel("Buy");
            yield return null;
            driver.Check(MessageBox.Instance.Current != null && MessageBox.Instance.Current.MessageId == MessageId.Message34, "the buy box");
            AnswerYes();
            yield return null;
            driver.Check(tree.PointsBought == 1 && tree.AvailablePoints == 2 && app.profile.GetValue() == 900, "a point bought for 100");
            TapPanel("Refund");
            yield return null;
            driver.Check(MessageBox.Instance.Current != null && MessageBox.Instance.Current.MessageId == MessageId.Message31, "the refund box");
            AnswerYes();
            yield return null;
            driver.Check(tree.AvailablePoints == 4 && tree.TotalLearned() == 0 && app.profile.GetValue() == 800, "refunded for 100: four points");
            driver.Check(tree.basicSkillId == basic && tree.basicSlot.skillId == basic, "the basic skill kept");
            driver.Check(!HeldBySet(hero, setSkill), "the refunded skill gone from the hero's skill set");

            PlayerData playing = app.playerData;
            app.playerData = new PlayerData();
            bool loaded = app.LoadCharacter(app.profile.saveName);
            SkillTree saved = app.playerData.skillTree;
            app.playerData = playing;
            driver.Check(loaded && saved.PointsBought == 1 && saved.AvailablePoints == 4 && saved.TotalLearned() == 0,
                "the save read back holds the bought point and the refund: " + saved.PointsBought + ", " + saved.AvailablePoints);
            TapPanel("Close");
            yield return driver.WaitFor(() => SkillTreePanel.instance == null, 5, "the skill tree closed");
        }
    }
}
