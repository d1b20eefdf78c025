namespace TarneGame
{
    // A screen that spins a reward wheel: whether a drag may start there, and the wheel's drag,
    // release and stop on a slot.
    public interface RewardWheelListener
    {
        bool CanDrag(float x, float y);
        void OnDragBegin();
        void OnSpinStarted();
        void OnStopped(int slotIndex);
    }
}
