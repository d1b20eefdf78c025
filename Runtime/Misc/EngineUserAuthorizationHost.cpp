/*
 * Gives the authorization manager the operations that scripts wait on, and answers its dialog
 * calls as if no dialog existed. A request operation keeps no state and asks the manager each time
 * it is polled.
 */
#include "Runtime/Misc/EngineUserAuthorizationHost.h"

#include "Runtime/Misc/AsyncOperation.h"
#include "Runtime/Utilities/UserAuthorizationManager.h"

namespace Tarne
{
namespace
{
// Done once the manager has no request pending.
class AuthorizationRequestOperation final : public AsyncOperation
{
public:
    // Looks at the manager's pending modes as a whole, not at one request, so operations that
    // overlap all finish together.
    bool IsDone() const override { return GetAuthorizationManager().GetRequestedModes() == 0; }
    float GetProgress() const override { return IsDone() ? 1.0f : 0.0f; }
};

// Complete from its creation, so a script that waits on a failed request is not held up.
class FinishedOperation final : public AsyncOperation
{
public:
    bool IsDone() const override { return true; }
    float GetProgress() const override { return 1.0f; }
};

class EngineUserAuthorizationHost final : public UserAuthorizationHost
{
public:
    AsyncOperation* CreateRequestOperation() override { return new AuthorizationRequestOperation(); }
    AsyncOperation* CreateErrorOperation() override { return new FinishedOperation(); }
    void Retain(AsyncOperation& operation) override { operation.Retain(); }
    void Release(AsyncOperation& operation) override { operation.Release(); }
    void InvokeCoroutine(AsyncOperation& operation) override { operation.InvokeCoroutine(); }

    // Id 0 stands for no dialog, and the three methods below agree with it: nothing is alive,
    // destroyed or found.
    int CreateDialogObject() override { return 0; }
    bool IsObjectAlive(int) override { return false; }
    void DestroyObject(int) override {}
    MonoBehaviour* GetScriptComponent(int) override { return nullptr; }
};

// Static because the manager is given its address.
EngineUserAuthorizationHost s_Host;
} // namespace

void InstallEngineUserAuthorizationHost()
{
    GetAuthorizationManager().SetHost(&s_Host);
}
} // namespace Tarne
