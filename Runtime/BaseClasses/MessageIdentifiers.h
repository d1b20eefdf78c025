/*
 * Declares the shared message objects that senders and handler registration both refer to. Each
 * name stands for one object for the whole program, so an id written into it at start-up is seen
 * everywhere. Until MessageHandler::InitializeMessageIdentifiers has run, and again after
 * CleanupMessageIdentifiers, messageID is -1 and delivery by id does nothing.
 */
#pragma once
// The messages of the engine. Ids are assigned at start-up; the ones taking part in the table come
// out in byte order of their names.

#include "Runtime/BaseClasses/MessageIdentifier.h"

namespace Tarne
{
// Code should read messageID from these objects at the time of use and not store the number,
// because adding a message shifts the ids of all names sorted after it.
extern MessageIdentifier kForceRecreateCollider;
extern MessageIdentifier kOnAnimatorIK;
extern MessageIdentifier kOnAnimatorMove;
// Its name sorts directly after OnAnimatorMove, since a shorter name comes before a longer one
// that starts with it.
extern MessageIdentifier kOnAnimatorMoveBuiltin;
extern MessageIdentifier kOnApplicationFocus;
extern MessageIdentifier kOnApplicationPause;
extern MessageIdentifier kOnApplicationQuit;
extern MessageIdentifier kOnBecameInvisible;
extern MessageIdentifier kOnBecameVisible;
extern MessageIdentifier kOnCollisionEnter;
extern MessageIdentifier kOnCollisionExit;
extern MessageIdentifier kOnCollisionStay;
extern MessageIdentifier kOnConnectedToServer;
extern MessageIdentifier kOnControllerColliderHit;
extern MessageIdentifier kOnDidAddComponent;
extern MessageIdentifier kOnDidModifyAnimatorController;
extern MessageIdentifier kOnDidModifyAvatar;
extern MessageIdentifier kOnDidModifyMesh;
extern MessageIdentifier kOnDidModifyMeshBlendShapeCount;
extern MessageIdentifier kOnDidModifyMeshBounds;
extern MessageIdentifier kOnDidModifyMeshDelete;
extern MessageIdentifier kOnDidModifyMeshValidity;
extern MessageIdentifier kOnDidModifyMotion;
extern MessageIdentifier kOnDidVelocityChange;
extern MessageIdentifier kOnDisconnectedFromMasterServer;
extern MessageIdentifier kOnDisconnectedFromServer;
extern MessageIdentifier kOnFailedToConnect;
extern MessageIdentifier kOnFailedToConnectToMasterServer;
extern MessageIdentifier kOnJointBreak;
extern MessageIdentifier kOnLayersChanged;
extern MessageIdentifier kOnLevelWasLoaded;
extern MessageIdentifier kOnMasterServerEvent;
extern MessageIdentifier kOnParticleCollision;
extern MessageIdentifier kOnPlayerConnected;
extern MessageIdentifier kOnPlayerDisconnected;
extern MessageIdentifier kOnPostRender;
extern MessageIdentifier kOnPreCull;
extern MessageIdentifier kOnPreRender;
extern MessageIdentifier kOnServerInitialized;
extern MessageIdentifier kOnTerrainChanged;
extern MessageIdentifier kOnTransformChanged;
extern MessageIdentifier kOnTriggerEnter;
extern MessageIdentifier kOnTriggerExit;
extern MessageIdentifier kOnTriggerStay;
extern MessageIdentifier kOnWillRenderObject;
extern MessageIdentifier kSetLightmapIndex;
extern MessageIdentifier kShiftLightmapIndex;
// The exception in this list: its messageID stays -1 even after start-up.
extern MessageIdentifier kOnDestroyedComponent;
} // namespace Tarne
