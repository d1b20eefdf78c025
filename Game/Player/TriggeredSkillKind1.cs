using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // Hands its timed effects to its owner, or, with extra value 3, to the enemy or player it hit.
    public class TriggeredSkillKind1 : TriggeredSkill
    {
        const short kSoundSkill = 1004;
        const int kSkillAchievement = 25;

        public readonly List<TimedEffect> timedEffects = new List<TimedEffect>();
        public float amount, baseAmount;

        public override void Activate(object owner)
        {
            ActivateOn(owner, null);
        }

        public void ActivateOn(object owner, object target)
        {
            if (!TryBegin())
                return;
            if (id == kSoundSkill)
            {
                GameSoundManager sounds = GameSoundManager.Current;
                if (sounds != null)
                    sounds.Play(GameApp.Instance.playerData.record.bodyType == 0 ? GameLiterals.Hero.SkillSoundA : GameLiterals.Hero.SkillSoundB);
                AchievementManager.AddProgress(kSkillAchievement, 1, 0);
            }
            string told = null;
            if (effectKind == 1)
            {
                var player = owner as Player;
                if (extraValue != kToTarget)
                {
                    if (player != null)
                    {
                        PlayerSkillSet.GiveEffects(player.skillSet, timedEffects, true);
                        told = "gave the hero " + EffectsText();
                    }
                }
                else if (target is Enemy)
                {
                    GiveEnemyEffects((Enemy)target);
                    told = "hit the " + ((Enemy)target).unitName + ": " + EffectsText() + " on it";
                }
                else if (target is RemotePlayer && ReportPlayerEffects((RemotePlayer)target))
                    told = "hit player " + ((RemotePlayer)target).playerId + ": " + EffectsText() + " sent for him";
            }
            lastUseTime = Time.time;
            if (told != null)
                Tell(told);
        }

        string EffectsText()
        {
            string text = "";
            foreach (TimedEffect effect in timedEffects)
                text += (text.Length == 0 ? "effect " : ", effect ") + effect.id + " for " + effect.duration + " s";
            return text.Length == 0 ? "no effect" : text;
        }

        // Extra value 3: the effects go to the unit the weapon hit, not to the owner.
        const int kToTarget = 3;
        const int kModifierEffect = 8;

        // The enemy runs the effects itself; online the server is told of the modifier effects
        // (type 8) too, as it keeps the enemies' stats.
        void GiveEnemyEffects(Enemy enemy)
        {
            GameApp app = GameApp.Instance;
            foreach (TimedEffect effect in timedEffects)
            {
                enemy.AddTimedEffect(effect);
                if (app.netSession.IsOnline() && effect.effectType == kModifierEffect && app.netClient != null)
                    app.netClient.Send(new Message182(enemy.GroupId, enemy.memberIndex, effect.id,
                                                      (short)(int)(effect.amount * 10.0), ModifierByte(effect.modifierAmount)));
            }
        }

        // Another device's player keeps his own effects: he is sent each one. False offline.
        bool ReportPlayerEffects(RemotePlayer target)
        {
            GameApp app = GameApp.Instance;
            if (!app.netSession.IsOnline() || app.netClient == null)
                return false;
            foreach (TimedEffect effect in timedEffects)
                app.netClient.Send(UnitReportMessage.ForEffect(target.playerId, effect, id));
            return true;
        }

        // The modifier's size, whichever its sign, rounded into a byte.
        public static byte ModifierByte(float modifierAmount)
        {
            float size = Mathf.Abs(modifierAmount);
            if (!(size < 255f))
                return size > 0f ? (byte)255 : (byte)0;
            return (byte)Mathf.RoundToInt(size);
        }

        // Only the newest level of a group is held.
        public void AddTimedEffect(TimedEffect effect)
        {
            if (AddToGroup(timedEffects, effect))
            {
                effect.amount = amount;
                effect.text1 = text1;
            }
        }

        // False when a same-group effect of a higher level keeps the new one out.
        public static bool AddToGroup(List<TimedEffect> effects, TimedEffect effect)
        {
            bool refused = false;
            for (int i = 0; i < effects.Count; ++i)
            {
                if (effects[i].group != effect.group)
                    continue;
                if (effects[i].level > effect.level)
                    refused = true;
                else
                    effects.RemoveAt(i--);
            }
            if (!refused)
                effects.Add(effect);
            return !refused;
        }

        public void RefreshTimedEffects()
        {
            foreach (TimedEffect effect in timedEffects)
                effect.amount = amount;
        }
    }
}
