/*
 * Takes a DSP unit out of its group's chain, switches its bypass and mirrors its user data into
 * the state the read callback gets, leaving release to the system.
 */
#include "External/AudioKit/DSP.h"

#include "External/AudioKit/SystemDetail.h"

#include <algorithm>

namespace AudioKit
{
Result DSP::release()
{
    m_System->ReleaseDSP(this);
    return kOK;
}

Result DSP::remove()
{
    std::lock_guard<std::recursive_mutex> lock(m_System->m_Mutex);
    if (m_Group != nullptr)
    {
        // The erase keeps the order of the remaining units, which is the order the mixer runs them
        // in. A unit in no group changes nothing here and still gets kOK.
        auto& chain = m_Group->m_DSPs;
        chain.erase(std::remove(chain.begin(), chain.end(), this), chain.end());
    }
    m_Group = nullptr;
    return kOK;
}

Result DSP::setBypass(bool bypass)
{
    std::lock_guard<std::recursive_mutex> lock(m_System->m_Mutex);
    m_Bypass = bypass;
    return kOK;
}

Result DSP::getBypass(bool* bypass)
{
    if (bypass == nullptr)
        return kErrInvalidParam;
    *bypass = m_Bypass;
    return kOK;
}

// User data is read inside the read callback, with the system's lock already held by the mixer.
Result DSP::setUserData(void* userData)
{
    m_UserData = userData;
    m_State.pluginData = userData;
    return kOK;
}

Result DSP::getUserData(void** userData)
{
    if (userData == nullptr)
        return kErrInvalidParam;
    *userData = m_UserData;
    return kOK;
}
} // namespace AudioKit
