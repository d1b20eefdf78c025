/*
 * Defines the engine's message identifiers, each with its name, delivery options and parameter
 * class. Constructing one links it into the shared identifier list, which MessageHandler walks at
 * start-up to hand out ids. The order of the definitions does not affect those ids, since they
 * follow the sorted names. A changed parameter class must be matched by the callbacks that declare
 * one, or MessageHandler::Initialize reports them and leaves their bits clear.
 */
#include "Runtime/BaseClasses/MessageIdentifiers.h"

namespace Tarne
{
namespace
{
constexpr int kToScripts = MessageIdentifier::kSendToScripts;
// Both flags together make 5. MessageHandler compares the whole options value, so two identifiers
// of one name must agree on every flag.
constexpr int kScriptsWhenEnabled = MessageIdentifier::kSendToScripts | MessageIdentifier::kDontSendToDisabled;
constexpr int kComponentClass = 2; // the component that was added
constexpr int kObjectClass = 1; // the game object hit by a particle
// Class ids this small denote real object classes, while the pseudo classes for plain values start
// at 100000.
constexpr int kColliderClass = 56;
} // namespace

// Options of 0 keep a message away from the generic script handler, so only a class with a native
// callback, its own or inherited, can receive it.
MessageIdentifier kForceRecreateCollider("ForceRecreateCollider", 0, kMessageNoData);
MessageIdentifier kOnAnimatorIK("OnAnimatorIK", kToScripts, kMessageInt);
MessageIdentifier kOnAnimatorMove("OnAnimatorMove", kToScripts, kMessageNoData);
// Separate from OnAnimatorMove: this one is native only and carries its own parameter class, while
// the other goes to scripts without data.
MessageIdentifier kOnAnimatorMoveBuiltin("OnAnimatorMoveBuiltin", 0, kMessageAnimatorMoveBuiltin);
MessageIdentifier kOnApplicationFocus("OnApplicationFocus", kToScripts, kMessageBool);
MessageIdentifier kOnApplicationPause("OnApplicationPause", kToScripts, kMessageBool);
MessageIdentifier kOnApplicationQuit("OnApplicationQuit", kToScripts, kMessageNoData);
MessageIdentifier kOnBecameInvisible("OnBecameInvisible", kToScripts, kMessageNoData);
MessageIdentifier kOnBecameVisible("OnBecameVisible", kToScripts, kMessageNoData);
// The three collision messages share one parameter class, so a callback that declares
// kMessageCollision passes the type check for each of them.
MessageIdentifier kOnCollisionEnter("OnCollisionEnter", kToScripts, kMessageCollision);
MessageIdentifier kOnCollisionExit("OnCollisionExit", kToScripts, kMessageCollision);
MessageIdentifier kOnCollisionStay("OnCollisionStay", kToScripts, kMessageCollision);
MessageIdentifier kOnConnectedToServer("OnConnectedToServer", kToScripts, kMessageNoData);
MessageIdentifier kOnControllerColliderHit("OnControllerColliderHit", kToScripts, kMessageControllerColliderHit);
MessageIdentifier kOnDidAddComponent("OnDidAddComponent", 0, kComponentClass);
MessageIdentifier kOnDidModifyAnimatorController("OnDidModifyAnimatorController", 0, kMessageNoData);
MessageIdentifier kOnDidModifyAvatar("OnDidModifyAvatar", 0, kMessageNoData);
MessageIdentifier kOnDidModifyMesh("OnDidModifyMesh", 0, kMessageNoData);
MessageIdentifier kOnDidModifyMeshBlendShapeCount("OnDidModifyMeshBlendShapeCount", 0, kMessageNoData);
MessageIdentifier kOnDidModifyMeshBounds("OnDidModifyMeshBounds", 0, kMessageNoData);
MessageIdentifier kOnDidModifyMeshDelete("OnDidModifyMeshDelete", 0, kMessageNoData);
MessageIdentifier kOnDidModifyMeshValidity("OnDidModifyMeshValidity", 0, kMessageNoData);
MessageIdentifier kOnDidModifyMotion("OnDidModifyMotion", 0, kMessageNoData);
// Has kDontSendToDisabled but not kSendToScripts, so the generic handler does not make a class
// count as receiving it.
MessageIdentifier kOnDidVelocityChange("OnDidVelocityChange", MessageIdentifier::kDontSendToDisabled, kMessageVelocityChange);
// The parameter travels as an integer, and the extra text names the script type, which kMessageInt
// alone cannot tell. A second definition of this message has to give the same text or a conflict
// is reported.
MessageIdentifier kOnDisconnectedFromMasterServer("OnDisconnectedFromMasterServer", kToScripts, kMessageInt, "NetworkDisconnection");
MessageIdentifier kOnDisconnectedFromServer("OnDisconnectedFromServer", kToScripts, kMessageInt, "NetworkDisconnection");
MessageIdentifier kOnFailedToConnect("OnFailedToConnect", kToScripts, kMessageInt, "NetworkConnectionError");
MessageIdentifier kOnFailedToConnectToMasterServer("OnFailedToConnectToMasterServer", kToScripts, kMessageInt, "NetworkConnectionError");
// The sender puts the bits of the float in MessageData::data, so the receiver must not read them
// with GetInt.
MessageIdentifier kOnJointBreak("OnJointBreak", kToScripts, kMessageFloat);
MessageIdentifier kOnLayersChanged("OnLayersChanged", 0, kMessageNoData);
MessageIdentifier kOnLevelWasLoaded("OnLevelWasLoaded", kToScripts, kMessageInt);
MessageIdentifier kOnMasterServerEvent("OnMasterServerEvent", kToScripts, kMessageInt, "MasterServerEvent");
MessageIdentifier kOnParticleCollision("OnParticleCollision", kToScripts, kObjectClass);
MessageIdentifier kOnPlayerConnected("OnPlayerConnected", kToScripts, kMessageInt, "NetworkPlayer");
MessageIdentifier kOnPlayerDisconnected("OnPlayerDisconnected", kToScripts, kMessageInt, "NetworkPlayer");
// Unlike the plain script messages, the camera-style messages here and OnWillRenderObject are not
// meant for disabled script behaviours.
MessageIdentifier kOnPostRender("OnPostRender", kScriptsWhenEnabled, kMessageNoData);
MessageIdentifier kOnPreCull("OnPreCull", kScriptsWhenEnabled, kMessageNoData);
MessageIdentifier kOnPreRender("OnPreRender", kScriptsWhenEnabled, kMessageNoData);
MessageIdentifier kOnServerInitialized("OnServerInitialized", kToScripts, kMessageInt, "NetworkPlayer");
MessageIdentifier kOnTerrainChanged("OnTerrainChanged", kToScripts, kMessageInt, "TerrainChangedFlags");
MessageIdentifier kOnTransformChanged("OnTransformChanged", 0, kMessageInt);
// The parameter is the collider object itself, passed as a pointer in MessageData::data.
MessageIdentifier kOnTriggerEnter("OnTriggerEnter", kToScripts, kColliderClass);
MessageIdentifier kOnTriggerExit("OnTriggerExit", kToScripts, kColliderClass);
MessageIdentifier kOnTriggerStay("OnTriggerStay", kToScripts, kColliderClass);
MessageIdentifier kOnWillRenderObject("OnWillRenderObject", kScriptsWhenEnabled, kMessageNoData);
MessageIdentifier kSetLightmapIndex("SetLightmapIndex", kToScripts, kMessageInt);
MessageIdentifier kShiftLightmapIndex("ShiftLightmapIndex", kToScripts, kMessageInt);
// Never gets an id, so DeliverToObject and RegisterMessageCallback both ignore it and it has to be
// delivered another way.
MessageIdentifier kOnDestroyedComponent("OnDestroyedComponent", MessageIdentifier::kNotInMessageTable, kMessageNoData);
} // namespace Tarne
