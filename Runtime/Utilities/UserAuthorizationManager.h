#pragma once
// Scripts ask the user for permission to use capture devices (webcam and microphone are the two
// modes the managed API defines, bits 0 and 1). The manager keeps the granted modes, at most one
// pending request and the hidden dialog object whose script asks the question through the
// immediate-mode GUI. This platform grants both modes from the start, so a request normally
// completes at once. Main thread only.
//
// Asynchronous operations and game objects live in later modules; the manager reaches them
// through UserAuthorizationHost and never looks inside an operation.

namespace Tarne
{
class AsyncOperation;
class MonoBehaviour;

class UserAuthorizationHost
{
public:
    virtual ~UserAuthorizationHost() = default;

    // New operations with reference count 1 and progress 0. A request operation is done once
    // the manager has no request pending (GetRequestedModes() == 0); an error operation is
    // done from the start.
    virtual AsyncOperation* CreateRequestOperation() = 0;
    virtual AsyncOperation* CreateErrorOperation() = 0;
    virtual void Retain(AsyncOperation& operation) = 0;
    virtual void Release(AsyncOperation& operation) = 0;
    // Runs the continuation of the coroutine that waits on the operation.
    virtual void InvokeCoroutine(AsyncOperation& operation) = 0;

    // Creates a game object with an empty name and the components "Transform" and
    // "UserAuthorizationDialog", hide flags 1; its instance id, 0 when it could not be made.
    virtual int CreateDialogObject() = 0;
    virtual bool IsObjectAlive(int instanceID) = 0;
    virtual void DestroyObject(int instanceID) = 0;
    // The object's component of class 114 (MonoBehaviour), or null.
    virtual MonoBehaviour* GetScriptComponent(int instanceID) = 0;
};

class UserAuthorizationManager
{
public:
    static constexpr int kInitialAuthorizedModes = 3;

    constexpr explicit UserAuthorizationManager(UserAuthorizationHost* host = nullptr) : m_Host(host) {}
    UserAuthorizationManager(const UserAuthorizationManager&) = delete;
    UserAuthorizationManager& operator=(const UserAuthorizationManager&) = delete;

    // Installed by the engine before scripts run.
    void SetHost(UserAuthorizationHost* host) { m_Host = host; }

    // A new operation (reference count 1) for the caller; null only without a host. Modes
    // already granted, and a request while another is pending (reported), get one that is
    // done at once; the pending request is left as it is.
    AsyncOperation* RequestUserAuthorization(int modes);
    // granted 1 adds the requested modes; any answer ends the request and resumes its waiter.
    void ReplyToUserAuthorizationRequest(int granted);
    // Called by the immediate-mode GUI while it processes events: the dialog's script while a
    // request is pending (the dialog made on first ask), else null (a leftover dialog destroyed).
    MonoBehaviour* GetAuthorizationDialog();

    // Read directly by the managed API.
    int GetAuthorizedModes() const { return m_AuthorizedModes; }
    int GetRequestedModes() const { return m_RequestedModes; }
    bool HasUserAuthorization(int modes) const { return (m_AuthorizedModes & modes) == modes; }

private:
    UserAuthorizationHost* m_Host;
    int m_AuthorizedModes = kInitialAuthorizedModes;
    int m_RequestedModes = 0;             // of the pending request; 0 when none
    AsyncOperation* m_Pending = nullptr;  // the manager holds one reference while set
    int m_DialogInstanceID = 0;           // 0 until the dialog is needed
};

UserAuthorizationManager& GetAuthorizationManager();
} // namespace Tarne
