using System.Collections.Generic;

namespace TarneGame
{
    // Declared ahead of the summons: what the level context's table of controlled units calls.
    // The frame members do nothing until the summons are built.
    public class ControlledUnit : GameUnit
    {
        public string key;
        public bool activeFlag;
        public Player owner;
        public Dictionary<string, Enemy> enemies;

        public virtual void Setup(Dictionary<string, Enemy> enemyTable)
        {
            enemies = enemyTable;
        }

        public virtual void Update(float dt)
        {
        }

        public virtual void LateUpdate(float dt)
        {
        }

        public virtual void Release()
        {
        }
    }
}
