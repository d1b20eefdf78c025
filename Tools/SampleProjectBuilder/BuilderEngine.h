#pragma once
// The engine as the content writers run it: every class registered and a null graphics device
// (shaders are written, not drawn, but making one builds the default shader's device state).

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
} // namespace Tarne
