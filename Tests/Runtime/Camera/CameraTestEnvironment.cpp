/*
 * Starts the engine's object model once for the whole test program and builds the objects that the
 * renderer tests share. A global environment, added during static initialisation, hands the class
 * registrations to StartObjectModel before the first test and stops the model after the last.
 * Registering VisibilityRecorder runs its InitializeClass, whose message callbacks append to the
 * recorder that received the message. RendererObject depends on all of this, as it creates an
 * active game object out of the registered test classes.
 */
#include "Tests/Runtime/Camera/CameraTestEnvironment.h"

#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include "Runtime/Camera/RegisterCameraClasses.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Shaders/Assets/RegisterShaderClasses.h"
#include "Runtime/Textures/RegisterTextureClasses.h"

#include "Tests/Support/ObjectModelStartup.h"

#include <gtest/gtest.h>

namespace Tarne::TestSupport
{
void VisibilityRecorder::InitializeClass()
{
    // Captures nothing, so one function serves five messages and finds its recorder through the
    // receiver. The cast holds because the callbacks are registered under this class's own
    // kClassID.
    const auto record = [](Object* receiver, int messageID, MessageData&) {
        auto* recorder = static_cast<VisibilityRecorder*>(receiver);
        recorder->messages.push_back(GetMessageHandler().GetMessageName(messageID));
        // The hook receives a reference into messages, so it must not use its argument after
        // growing or clearing that vector.
        if (recorder->onMessage)
            recorder->onMessage(recorder->messages.back());
    };
    for (const MessageIdentifier* message : {&kOnBecameVisible, &kOnBecameInvisible, &kOnPreCull, &kOnPreRender,
                                             &kOnPostRender})
        GetMessageHandler().RegisterMessageCallback(kClassID, *message, record, 0);
    // Registered apart from the others because its hook takes no name and runs in place of
    // onMessage.
    GetMessageHandler().RegisterMessageCallback(
        kClassID, kOnWillRenderObject,
        [](Object* receiver, int messageID, MessageData& data) {
            auto* recorder = static_cast<VisibilityRecorder*>(receiver);
            recorder->messages.push_back(GetMessageHandler().GetMessageName(messageID));
            if (recorder->onWillRenderObject)
                recorder->onWillRenderObject();
            (void)data;
        },
        0);
}

void SetBoxPlanes(CullingParameters& parameters, float size)
{
    // A point is inside where normal · point + size >= 0 for each plane. With size 100, x = -100
    // gives 0 on the first plane and lies just on the border.
    const Vector4f planes[6] = {{1, 0, 0, size}, {-1, 0, 0, size}, {0, 1, 0, size},
                                {0, -1, 0, size}, {0, 0, 1, size}, {0, 0, -1, size}};
    for (int i = 0; i < 6; ++i)
        parameters.cullingPlanes[i] = planes[i];
    parameters.cullingPlaneCount = 6;
}

CullingParameters MakeCullingParameters()
{
    // Value initialisation zeroes what is not set below, which is what leaves distances and
    // occlusion off.
    CullingParameters parameters = {};
    SetBoxPlanes(parameters, 100.0f);
    parameters.cullingMask = ~0u;
    return parameters;
}

RendererObject::RendererObject()
{
    go = CreateObject<GameObject>();
    go->Reset();
    transform = CreateObject<Transform>();
    transform->Reset();
    go->AddComponentInternal(transform);
    recorder = CreateObject<VisibilityRecorder>();
    go->AddComponentInternal(recorder);
    renderer = CreateObject<TestRenderer>();
    go->AddComponentInternal(renderer);
    // Activated last, when the transform, recorder and renderer are already attached.
    go->Activate();
}

RendererObject::~RendererObject()
{
    DestroyGameObjectAndComponents(go);
}

namespace
{
void RegisterTestClasses()
{
    RegisterCameraClasses();
    // Cookies and spot textures of the light tests; cameras render into render textures; lightmaps
    // are textures.
    RegisterTextureClasses();
    // Shadow distances and fits of the shadow culling tests.
    RegisterClassCallbacks<QualitySettings, &QualitySettings::InitializeClass, nullptr,
                           &QualitySettings::CleanupClass>();
    // Renderers make their own materials.
    RegisterShaderClasses();
    RegisterClassCallbacks<TestRenderer>();
    RegisterClassCallbacks<VisibilityRecorder, &VisibilityRecorder::InitializeClass>();
    RegisterClassCallbacks<RayQueryManager>();
    // The software cursor reads the pointer from the input manager.
    RegisterClassCallbacks<InputManager, &InputManager::InitializeClass, nullptr, &InputManager::CleanupClass>();
}

class CameraEnvironment : public ::testing::Environment
{
public:
    // A fatal failure here makes googletest skip the tests, so none runs without an object model.
    void SetUp() override { ASSERT_TRUE(StartObjectModel(&RegisterTestClasses)); }
    void TearDown() override { StopObjectModel(); }
};

// Googletest owns and deletes the environment; the variable exists to make the call happen before
// main.
const ::testing::Environment* const s_Environment = ::testing::AddGlobalTestEnvironment(new CameraEnvironment);
} // namespace
} // namespace Tarne::TestSupport
