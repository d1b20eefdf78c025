using System.Collections.Generic;
using TarneEngine;
using static TarneGame.UnitLookup;

namespace TarneGame
{
    // What another player launched, shown here: it flies as a projectile of this client that
    // deals nothing (its owner's client reports the hits).
    static class RemoteProjectiles
    {
        // Each missing prefab is told once; nothing spawns for it.
        static readonly HashSet<string> s_Missing = new HashSet<string>();

        public static ProjectileScript Spawn(string path, Vector3 position, Quaternion rotation)
        {
            var prefab = Resources.Load(path) as GameObject;
            if (prefab == null)
            {
                if (s_Missing.Add(path))
                    Debug.LogError("unit messages: no projectile prefab " + path + "; another player's shots of it are not shown");
                return null;
            }
            var made = Object.Instantiate(prefab, position, rotation) as GameObject;
            return made == null ? null : made.GetComponent<ProjectileScript>();
        }

        public static Quaternion Facing(Vector3 direction)
        {
            return direction == Vector3.zero ? Quaternion.identity : Quaternion.LookRotation(direction);
        }
    }

    // 114: another player's launch: its weapon type, where, which way, and the shot's element.
    public sealed class ProjectileSpawnResponse : NetReply
    {
        public byte weaponType;
        public Vector3 position;
        public Vector3 direction;
        public byte element;

        public override void Deserialize(byte[] payload)
        {
            ByteBuffer reader = Reader(payload);
            weaponType = reader.ReadByte();
            position = TenthsVector(reader);
            direction = TenthsVector(reader);
            element = reader.ReadByte();
        }

        // The rocket launchers' rocket, else the plain shot.
        public string PrefabPath
        {
            get { return weaponType == 7 || weaponType == 22 ? GameLiterals.Weapons.RocketPrefab : GameLiterals.Weapons.RemoteShotPrefab; }
        }

        public override void Handle()
        {
            ProjectileScript p = RemoteProjectiles.Spawn(PrefabPath, position, RemoteProjectiles.Facing(direction));
            if (p == null)
                return;
            p.Direction = direction;
            p.WeaponKind = weaponType;
            p.IsLocal = false;
            p.Element = element;
            p.BlastCount = 10;
            // The grenade kinds arc at half speed; the others fly straight for up to 8 s.
            if (weaponType == 8 || weaponType == 10)
            {
                p.Speed = 8f;
                return;
            }
            p.Speed = 16f;
            p.LifeTime = 8f;
            p.PassThrough = weaponType == 21;
        }
    }

    // 116: an effect another client launched: a blast (kind 9), a beam (27) or a shot, facing
    // back along its direction.
    public sealed class RemoteProjectileResponse : NetReply
    {
        public byte effectKind;
        public Vector3 position;
        public Vector3 direction;

        public override void Deserialize(byte[] payload)
        {
            ByteBuffer reader = Reader(payload);
            effectKind = reader.ReadByte();
            position = TenthsVector(reader);
            direction = TenthsVector(reader);
        }

        public string PrefabPath
        {
            get
            {
                if (effectKind == 9)
                    return GameLiterals.Weapons.RemoteBlastPrefab;
                return effectKind == 27 ? GameLiterals.Weapons.RemoteBeamPrefab : GameLiterals.Weapons.RemoteShotPrefab;
            }
        }

        public override void Handle()
        {
            ProjectileScript p = RemoteProjectiles.Spawn(PrefabPath, position, RemoteProjectiles.Facing(-direction));
            if (p == null)
                return;
            p.IsLocal = false;
            p.WeaponKind = effectKind;
            p.Direction = direction;
        }
    }
}
