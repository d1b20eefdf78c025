/*
 * Checks that destroying a sub-program through the device also frees the program inside it, seen
 * as a counter that CountedProgram's destructor raises from 0 to 1, and that a null pointer
 * changes nothing.
 */
#include "Runtime/Shaders/SubProgram.h"
#include "Tests/Runtime/GfxDevice/opengles11/DeviceGLESTest.h"

namespace Tarne
{
namespace
{
class CountedProgram final : public GpuProgram
{
public:
    explicit CountedProgram(int& destroyed) : m_Destroyed(destroyed) {}
    ~CountedProgram() override { ++m_Destroyed; }

private:
    int& m_Destroyed;
};

using ShaderSlotsGLES = DeviceGLESTest;

TEST_F(ShaderSlotsGLES, DestroySubProgramFreesItAndIgnoresNull)
{
    int destroyed = 0;
    m_Device->DestroySubProgram(new SubProgram(new CountedProgram(destroyed)));
    EXPECT_EQ(1, destroyed);
    m_Device->DestroySubProgram(nullptr);
    EXPECT_EQ(1, destroyed);
}
} // namespace
} // namespace Tarne
