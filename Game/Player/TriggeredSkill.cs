using TarneEngine;

namespace TarneGame
{
    // A skill that fires on its trigger once its cooldown has passed. The effect kind says what the
    // base activation does; the subclasses bring their own.
    public class TriggeredSkill : SkillBase
    {
        // Time.time of the last activation; -9999 makes a new skill ready at once.
        public float lastUseTime = -9999f;
        // Seconds.
        public float cooldown;
        public float baseCooldown;
        public int triggerKind;
        public short threshold;
        public int effectKind;
        public float param1, param2;
        public float param3;
        public bool inUse;

        public override bool IsTriggered()
        {
            return true;
        }

        public bool IsReady()
        {
            return cooldown < Time.time - lastUseTime;
        }

        public float GetRemainingCooldown()
        {
            return Mathf.Max(0f, cooldown - (Time.time - lastUseTime));
        }

        public int GetRemainingSeconds()
        {
            return Mathf.CeilToInt(GetRemainingCooldown());
        }

        void Announce(string key)
        {
            if (announce == 1)
                UserStateHUD.Instance.MessageQueue.PostText(LocalizationManager.Instance.GetText(key));
        }

        // Whether an always-on activation would do anything for the owner now; a ready skill that
        // would not keeps its cooldown for when it would.
        public virtual bool HasWork(object owner)
        {
            return true;
        }

        public bool TryBegin()
        {
            inUse = false;
            if (!IsReady())
            {
                Announce(GameLiterals.TextKeys.SkillNotReady);
                return false;
            }
            LevelContext context = GameApp.Instance.levelContext;
            if (announce == 1 && context != null && context.skillPermission == 0)
            {
                Announce(GameLiterals.TextKeys.SkillNotAllowed);
                return false;
            }
            WorldState world = GameApp.Instance.worldState;
            LocalHero hero = world == null ? null : world.LocalPlayer;
            if (hero != null && (hero.state == Player.ProtectedState || hero.state == Player.DeadState || hero.IsDown))
            {
                Announce(GameLiterals.TextKeys.SkillBlocked);
                return false;
            }
            inUse = true;
            return true;
        }

        public override void Activate(object owner)
        {
            var unit = owner as UnitBase;
            ActivateAt(owner, unit == null || unit.transform == null ? Vector3.zero : unit.Position);
        }

        public void ActivateAt(object owner, Vector3 position)
        {
            if (!TryBegin())
                return;
            var player = owner as Player;
            var hero = owner as LocalHero;
            string told = null;
            switch (effectKind)
            {
                case 0:
                    if (hero != null)
                        told = HealArea(hero, position);
                    break;
                case 5:
                    Debug.Log("skills: value pool " + (hero == null ? 0 : hero.maxValue) + " x " + param1);
                    if (hero != null)
                        hero.AddValuePool((float)(hero.maxValue * (double)param1 + param2));
                    break;
                case 8:
                    if (player != null)
                    {
                        TriggeredSkillKind1 skill = player.skillSet.FindPassive<TriggeredSkillKind1>((short)param1);
                        if (skill != null)
                        {
                            var effect = new TimedEffect((short)param2) { extraValue = extraValue };
                            effect.parameters = parameters;
                            skill.AddTimedEffect(effect);
                            Debug.Log("skills: " + id + " gives skill " + skill.id + " effect " + effect.id);
                            told = "gave " + NameOf(skill) + " effect " + effect.id;
                        }
                        else
                            told = NoTarget();
                    }
                    break;
                case 11:
                    if (player != null)
                    {
                        TriggeredSkill skill = player.skillSet.FindPassive<TriggeredSkill>((short)param1);
                        if (skill != null)
                        {
                            skill.cooldown = skill.baseCooldown - param2;
                            told = "set " + NameOf(skill) + "'s cooldown to " + skill.cooldown + " s";
                        }
                        else
                            told = NoTarget();
                    }
                    break;
                case 12:
                    if (player != null)
                    {
                        TriggeredSkillKind2 skill = player.skillSet.FindPassive<TriggeredSkillKind2>((short)param1);
                        if (skill != null)
                        {
                            skill.amount = skill.baseAmount + param2;
                            told = "raised " + NameOf(skill) + "'s amount to " + skill.amount;
                        }
                        else
                            told = NoTarget();
                    }
                    break;
                case 13:
                    if (player != null)
                    {
                        TriggeredSkillKind1 skill = player.skillSet.FindPassive<TriggeredSkillKind1>((short)param1);
                        if (skill != null)
                        {
                            skill.amount = skill.baseAmount + param2;
                            skill.RefreshTimedEffects();
                            told = "raised " + NameOf(skill) + "'s amount to " + skill.amount + " for its " + skill.timedEffects.Count + " effects";
                        }
                        else
                            told = NoTarget();
                    }
                    break;
            }
            lastUseTime = Time.time;
            if (told != null)
                Tell(told);
        }

        // The modifier kinds (8, 11, 12, 13) change another always-on skill of the owner.
        string NoTarget()
        {
            return "found no always-on skill " + (int)param1 + " to change";
        }

        static string NameOf(SkillBase skill)
        {
            return skill.name == null ? "skill " + skill.id : LocalizationManager.Instance.GetText(skill.name);
        }

        // The flow line of an activation the player sees: the skill's name and kind, what it did,
        // and when it can fire again. Built only when the skill fires.
        protected void Tell(string what)
        {
            string shown = NameOf(this);
            FlowLog.Write("skill: " + shown + " (kind " + effectKind + ") " + what +
                          ", ready again in " + GetRemainingSeconds() + " s");
        }

        // The hero's own heal goes through HealWithEffect, which reports it online. With extra
        // value 4 the allies in the hero's scene and in range are healed too: their health is the
        // server's, so each gets a heal report. Answers what the heal did, for the flow line.
        string HealArea(LocalHero hero, Vector3 position)
        {
            UIEffectLibrary.Instance.PlaceEffectFive(position + Vector3.up);
            // The others place the same effect above the hero's figure.
            GameApp app = GameApp.Instance;
            if (app.netSession.IsOnline() && app.netClient != null)
                app.netClient.Send(new EffectFlagRequest(0));
            int before = hero.Health;
            if (hero.transform != null && (hero.Position - position).magnitude < range)
                hero.HealWithEffect(HealOf(hero));
            int allies = 0;
            WorldState world = GameApp.Instance.worldState;
            if (extraValue == kAlliesToo && world != null)
                foreach (Player p in world.players)
                {
                    var ally = p as RemotePlayer;
                    if (ally != null && ally.transform != null && hero.IsAlly(ally) && ally.IsInLocalScene() &&
                        (ally.Position - position).magnitude <= range)
                    {
                        ally.ReportHeal(HealOf(ally));
                        ++allies;
                    }
                }
            return "healed the hero from " + before + " to " + hero.Health + " of " + hero.maxHealth + " and " + allies + " allies within " + range + " m";
        }

        const int kAlliesToo = 4;

        float HealOf(Player player)
        {
            return (float)(player.maxHealth * (double)param1 + param2);
        }
    }
}
