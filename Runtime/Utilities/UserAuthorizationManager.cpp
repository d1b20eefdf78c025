/*
 * Runs one permission request at a time from script call to answer. RequestUserAuthorization
 * records the modes and the operation, GetAuthorizationDialog provides the dialog while those
 * modes are nonzero, and ReplyToUserAuthorizationRequest clears them, after which the next dialog
 * query destroys the dialog.
 */
#include "Runtime/Utilities/UserAuthorizationManager.h"

#include "Runtime/Utilities/Logging.h"

namespace Tarne
{
namespace
{
constinit UserAuthorizationManager g_AuthorizationManager;
} // namespace

UserAuthorizationManager& GetAuthorizationManager()
{
    return g_AuthorizationManager;
}

AsyncOperation* UserAuthorizationManager::RequestUserAuthorization(int modes)
{
    if (m_Host == nullptr)
        return nullptr;
    if (m_RequestedModes != 0)
    {
        ErrorAtLine("A RequestUserAuthorization is already pending.", 69);
        return m_Host->CreateErrorOperation();
    }
    // Modes of 0 also count as granted, so a pending request has nonzero m_RequestedModes, the
    // value that marks it as pending.
    if (HasUserAuthorization(modes))
        return m_Host->CreateErrorOperation();

    AsyncOperation* operation = m_Host->CreateRequestOperation();
    if (operation == nullptr)
        return nullptr;
    m_RequestedModes = modes;
    // The manager's own reference keeps the operation alive until the reply has resumed its
    // waiter.
    m_Host->Retain(*operation);
    m_Pending = operation;
    return operation;
}

void UserAuthorizationManager::ReplyToUserAuthorizationRequest(int granted)
{
    if (granted == 1)
        m_AuthorizedModes |= m_RequestedModes;
    // A request operation counts as done once this is 0, so it is cleared before InvokeCoroutine.
    m_RequestedModes = 0;
    // Forgotten before the waiter resumes, so that a request it makes at once becomes the new
    // pending one instead of being released here.
    AsyncOperation* operation = m_Pending;
    m_Pending = nullptr;
    if (operation != nullptr && m_Host != nullptr)
    {
        m_Host->InvokeCoroutine(*operation);
        m_Host->Release(*operation);
    }
}

MonoBehaviour* UserAuthorizationManager::GetAuthorizationDialog()
{
    if (m_Host == nullptr)
        return nullptr;
    // An id can outlive its object; a dialog destroyed elsewhere is made again.
    const bool dialogExists = m_DialogInstanceID != 0 && m_Host->IsObjectAlive(m_DialogInstanceID);
    if (m_RequestedModes == 0)
    {
        if (dialogExists)
            m_Host->DestroyObject(m_DialogInstanceID);
        m_DialogInstanceID = 0;
        return nullptr;
    }
    if (!dialogExists)
        m_DialogInstanceID = m_Host->CreateDialogObject();
    return m_DialogInstanceID != 0 ? m_Host->GetScriptComponent(m_DialogInstanceID) : nullptr;
}
} // namespace Tarne
