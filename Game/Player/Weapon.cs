namespace TarneGame
{
    // Declared ahead of the weapons: the members the player's actions, stats and loadout call.
    // What the hero's frame and the level start reach (the per-frame step, the stat setters, the
    // hand-over) keeps values or does nothing until the weapon classes are built.
    public class Weapon
    {
        public int kind;
        public int loadedCount;
        public int capacity;
        public int weaponId;
        // The item byte the player data records with the kind.
        public byte item;
        public float reloadSpeed = 1f;
        public float damageFactor = 1f;
        // Whether the weapon has a view mode (a scope).
        public bool viewModeFlag;
        public string clipPrefix = "";
        // What the stat recomputation last gave: six stats, three (value, base) pairs, the mark.
        public readonly float[] stats = new float[6];
        public readonly float[] pairValues = new float[3];
        public readonly float[] pairBases = new float[3];
        public bool marked;
        // The skill set's weapon rating: damage per shot, seconds between shots and of a reload;
        // with the capacity and the reload speed, damage per second over a full magazine.
        public float damage;
        public float shotInterval;
        public float reloadTime;
        // The kind-13 weapon's busy flag; a busy weapon or one that cannot fire reports no attack.
        public bool busy;

        // The firing calls the player's states make every frame they fire; a declared weapon is
        // always ready and never empty, and its shots hit nothing.
        public float CriticalChance;
        public float CriticalMultiplier = 1.5f;
        // Stat entry 9: the attack clips play to their end before the hero leaves the attack.
        public bool FlagK;

        public virtual int WeaponType { get { return kind; } }
        public virtual bool IsAutomatic { get { return true; } }

        public virtual void Tick(float dt)
        {
        }

        public virtual void LateTick()
        {
        }

        public virtual bool CanFire()
        {
            return true;
        }

        public bool IsClipEmpty()
        {
            return loadedCount == 0 && capacity > 0;
        }

        public virtual bool IsReady()
        {
            return true;
        }

        public virtual void Shoot(float dt)
        {
        }

        public virtual void ShowRemoteShot()
        {
        }

        public virtual void PlayFireSound()
        {
        }

        public virtual void RecoverSpread(float dt)
        {
        }

        public void ReloadFromReserve()
        {
            loadedCount = capacity;
        }

        public virtual void FinishReloadAnimation()
        {
        }

        // Degrees the orbit camera turns the body while the hero takes an idle step with it.
        public float idleStepYaw;

        // The field of view through the scope of a weapon with a view mode.
        public float zoomFov = 20f;

        public virtual float GetZoomFov()
        {
            return zoomFov;
        }

        public int GetKind()
        {
            return kind;
        }

        public int GetLoadedCount()
        {
            return loadedCount;
        }

        public void SetLoadedCount(int count)
        {
            loadedCount = count;
        }

        public string GetClipPrefix()
        {
            return clipPrefix;
        }

        public float GetReloadSpeed()
        {
            return reloadSpeed;
        }

        public void SetStat(int index, float value)
        {
            stats[index] = value;
        }

        public virtual void StartReload()
        {
        }

        public virtual void CancelReload()
        {
        }

        public virtual void EndReloadClip()
        {
        }

        public virtual void TakeOut()
        {
        }

        public virtual void PutAway()
        {
        }

        public virtual void Cancel()
        {
        }

        public virtual void Halt()
        {
        }

        public virtual void Stop()
        {
        }

        public virtual void Update(float dt)
        {
        }

        public virtual void Show(bool visible)
        {
        }

        public virtual void OnSelected()
        {
        }

        public virtual void OnSelectedLate()
        {
        }
    }
}
