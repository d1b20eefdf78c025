using System.Collections.Generic;

namespace TarneGame
{
    // Declared ahead of the part of the game that builds it: only the members its callers name.
    public class Player : GameUnit
    {
        // 0 playing alone.
        public int playerSlot;
        // The side in the team mode, as the room gave it.
        public int team;
        // The footstep sound key the level's music group chose.
        public string footstepSound;
        // Set while a screen is open over the play view: the controls ignore the player's input.
        public bool controlPaused;
        // The weapons carried with their loaded counts; null entries are skipped.
        public List<WeaponLoadout> loadout = new List<WeaponLoadout>();

        // The loaded counts of the carried weapons of a kind.
        public int SumListedOfKind(int kind)
        {
            int sum = 0;
            foreach (WeaponLoadout weapon in loadout)
            {
                if (weapon != null && weapon.GetKind() == kind)
                    sum += weapon.GetLoadedCount();
            }
            return sum;
        }

        public virtual void ApplyLevelBase(int level)
        {
            throw new NotBuiltException("Player.ApplyLevelBase");
        }

        public void AttachToScene()
        {
            throw new NotBuiltException("Player.AttachToScene");
        }

        public void InitForLevel()
        {
            throw new NotBuiltException("Player.InitForLevel");
        }
    }
}
