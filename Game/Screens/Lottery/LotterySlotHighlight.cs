using System;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // One light of the lottery ring: on or off, and blinking by itself when asked.
    public class LotterySlotHighlight : MonoBehaviour
    {
        public UiSprite sprite;
        public string onSpriteName = GameLiterals.Lottery.LightOn;
        public string offSpriteName = GameLiterals.Lottery.LightOff;
        public float blinkInterval = 400f;
        [NonSerialized] public bool blinking;
        [NonSerialized] public bool isOn;

        DateTime lastToggleTime;

        // Only a blinking light needs its frame: the others wait switched off, as a ring and its rows
        // hold dozens.
        void Start()
        {
            Hide();
            lastToggleTime = LotteryClock.Now();
            enabled = blinking;
        }

        public void Show() { SetLook(onSpriteName, true); }
        public void Hide() { SetLook(offSpriteName, false); }

        bool mLookSet;

        // The resize to the image must not move the light. A look already shown is left alone: the
        // spinning ring asks every light for one each frame.
        public void SetLook(string spriteName, bool on)
        {
            if (mLookSet && on == isOn && sprite != null && sprite.spriteName == spriteName)
                return;
            mLookSet = true;
            isOn = on;
            if (sprite == null)
                return;
            Vector3 position = sprite.transform.localPosition;
            sprite.SetSpriteName(spriteName);
            sprite.MakePixelPerfect();
            sprite.transform.localPosition = position;
        }

        public void SetBlinking(bool on)
        {
            blinking = on;
            enabled = on;
        }

        public void SetBlinking(bool on, float intervalMs)
        {
            SetBlinking(on);
            blinkInterval = intervalMs;
        }

        void Update()
        {
            if (!blinking)
                return;
            DateTime now = LotteryClock.Now();
            if ((now - lastToggleTime).TotalMilliseconds <= blinkInterval)
                return;
            GameSoundManager sounds = GameSoundManager.Current;
            if (Camera.main != null && sounds != null)
                sounds.PlayAtDefault(GameLiterals.Lottery.BlinkSound, Camera.main.transform.position);
            lastToggleTime = now;
            if (isOn)
                Hide();
            else
                Show();
        }
    }
}
