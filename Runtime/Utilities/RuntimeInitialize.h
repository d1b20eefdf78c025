#pragma once
// The table through which subsystems set up and tear down their static state: static
// initialisers register (initialise, clean-up) pairs, the player runs every initialiser once at
// start and every clean-up once from the exit handler, in reverse order.
//
// The table is plain constant-initialised data, so registering from any static initialiser is
// safe whatever the order in which translation units are initialised.

namespace Tarne
{
using RuntimeCallback = void (*)();

class RuntimeInitializeTable
{
public:
    // The engine registers 11 pairs; the rest is headroom.
    static constexpr int kCapacity = 40;

    constexpr RuntimeInitializeTable() = default;

    // Appends the pair; either may be null. A full table refuses the pair with an error and
    // returns false.
    bool Register(RuntimeCallback initialize, RuntimeCallback cleanup);
    // In registration order. The count is read again after each call, so pairs registered by an
    // initialiser run as well.
    void ExecuteInitialize() const;
    // In reverse registration order.
    void ExecuteCleanup() const;

    int Count() const { return m_Count; }

private:
    RuntimeCallback m_Initialize[kCapacity] = {};
    RuntimeCallback m_Cleanup[kCapacity] = {};
    int m_Count = 0;
};

// Identifies a registration made by a static initialiser; constructing one registers the pair
// with the engine's table:
//     static RuntimeInitializeRegistration s_Registration(&InitPools, &CleanupPools);
struct RuntimeInitializeRegistration
{
    RuntimeInitializeRegistration(RuntimeCallback initialize, RuntimeCallback cleanup);
};

RuntimeInitializeTable& GetRuntimeInitializeTable();

bool RegisterRuntimeInitializeCallback(RuntimeInitializeRegistration* registration, RuntimeCallback initialize,
                                       RuntimeCallback cleanup);
void ExecuteRuntimeInitializeCallbacks();
void ExecuteRuntimeCleanupCallbacks();
} // namespace Tarne
