#pragma once
// The engine as the content writers run it: every class registered and a null graphics device
// (shaders are written, not drawn, but making one builds the default shader's device state).

#include <functional>
#include <string>

namespace Tarne
{
class BuilderEngine
{
public:
    BuilderEngine();
    ~BuilderEngine();
    BuilderEngine(const BuilderEngine&) = delete;
    BuilderEngine& operator=(const BuilderEngine&) = delete;

    // False when the classes could not be initialised (reported).
    bool IsRunning() const { return m_Running; }

private:
    bool m_Running = false;
};

// A writing tool's run: build under the engine; its error is printed after "<tool>: ". The
// process status: 0 built, 1 not.
int RunBuilderTool(const char* toolName, const std::function<bool(std::string& error)>& build);
} // namespace Tarne
