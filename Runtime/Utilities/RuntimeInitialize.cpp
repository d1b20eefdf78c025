/*
 * Keeps pairs of plain function pointers in one fixed table: registration appends to it,
 * initialisation walks it forwards and clean-up walks it backwards. The free functions all act on
 * that single table, and running the callbacks doesn't empty it.
 */
#include "Runtime/Utilities/RuntimeInitialize.h"

#include "Runtime/Utilities/Logging.h"

namespace Tarne
{
namespace
{
// With constinit, the build fails if the table would ever need dynamic initialisation, which could
// otherwise run after a registration and wipe it.
constinit RuntimeInitializeTable s_Table;
}

bool RuntimeInitializeTable::Register(RuntimeCallback initialize, RuntimeCallback cleanup)
{
    if (m_Count >= kCapacity)
    {
        ErrorAtLine("Too many runtime initialize callbacks registered", 0);
        return false;
    }
    m_Initialize[m_Count] = initialize;
    m_Cleanup[m_Count] = cleanup;
    ++m_Count;
    return true;
}

void RuntimeInitializeTable::ExecuteInitialize() const
{
    for (int i = 0; i < m_Count; ++i)
    {
        if (m_Initialize[i] != nullptr)
            m_Initialize[i]();
    }
}

void RuntimeInitializeTable::ExecuteCleanup() const
{
    // The count is read once here, so a pair registered by a clean-up callback isn't visited in
    // this pass.
    for (int i = m_Count - 1; i >= 0; --i)
    {
        if (m_Cleanup[i] != nullptr)
            m_Cleanup[i]();
    }
}

RuntimeInitializeRegistration::RuntimeInitializeRegistration(RuntimeCallback initialize, RuntimeCallback cleanup)
{
    RegisterRuntimeInitializeCallback(this, initialize, cleanup);
}

RuntimeInitializeTable& GetRuntimeInitializeTable()
{
    return s_Table;
}

// The registration pointer is ignored; registering the same pair twice stores it twice.
bool RegisterRuntimeInitializeCallback(RuntimeInitializeRegistration*, RuntimeCallback initialize,
                                       RuntimeCallback cleanup)
{
    return s_Table.Register(initialize, cleanup);
}

void ExecuteRuntimeInitializeCallbacks()
{
    s_Table.ExecuteInitialize();
}

void ExecuteRuntimeCleanupCallbacks()
{
    s_Table.ExecuteCleanup();
}
} // namespace Tarne
