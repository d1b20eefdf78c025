using TarneEngine;

namespace TarneGame
{
    // One blink of a marker: second, first, second, first, second name, half a second each, then
    // it stops on the second name.
    public class BlinkingSprite
    {
        const float kInterval = 0.5f;
        const int kLastPhase = 4;

        readonly BlinkItem item;
        bool running;
        float startTime;
        float elapsed;

        public BlinkingSprite(BlinkItem item)
        {
            this.item = item;
        }

        public void Start()
        {
            startTime = Time.time;
            running = true;
            elapsed = 0f;
        }

        public void Advance()
        {
            if (!running)
                return;
            elapsed = Time.time - startTime;
            int phase = (int)(elapsed / kInterval);
            if (phase > kLastPhase)
            {
                running = false;
                return;
            }
            if (item != null && item.Sprite != null)
                item.Sprite.spriteName = phase % 2 == 0 ? item.SecondName : item.FirstName;
        }

        public bool IsRunning()
        {
            return running;
        }
    }
}
