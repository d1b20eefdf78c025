#pragma once
// A named notification sent to the components of a game object. Each identifier is a static
// object; all of them form one list in construction order, and start-up gives every identifier
// that takes part in the message table its id, in byte order of the names.

#include <cstdint>

namespace Tarne
{
class Object;

// Pseudo class ids of message parameters that are not objects.
enum MessageParameterClass : int
{
    kMessageNoData = 0,
    kMessageInt = 100000,
    kMessageBool = 100001,
    kMessageFloat = 100002,
    kMessageControllerColliderHit = 100003, // script object in the third word
    kMessageCollision = 100004,
    kMessageVelocityChange = 100005,
    kMessageAnimatorMoveBuiltin = 100006,
};

// Data passed by a sender: the type is the parameter class of the data.
struct MessageData
{
    int type = kMessageNoData;
    intptr_t data = 0; // integer, boolean, float bits or native object pointer
    void* scriptParameter = nullptr;

    void SetObject(Object* object, int classID)
    {
        type = classID;
        data = reinterpret_cast<intptr_t>(object);
    }
    void SetInt(int value)
    {
        type = kMessageInt;
        data = value;
    }
    void SetBool(bool value)
    {
        type = kMessageBool;
        data = value ? 1 : 0;
    }
    Object* GetObject() const { return reinterpret_cast<Object*>(data); }
    int GetInt() const { return static_cast<int>(data); }
};

class MessageIdentifier
{
public:
    enum Options : int
    {
        kSendToScripts = 1,       // also delivered to script behaviours through the generic handler
        kNotInMessageTable = 2,   // never gets an id; delivered by other means
        kDontSendToDisabled = 4,  // not delivered to disabled script behaviours
    };

    MessageIdentifier(const char* name, int options, int parameterClassID = kMessageNoData,
                      const char* scriptParameterName = nullptr);
    // Identifiers that are not static (tests) leave the list when they end.
    ~MessageIdentifier();
    MessageIdentifier(const MessageIdentifier&) = delete;
    MessageIdentifier& operator=(const MessageIdentifier&) = delete;

    const char* messageName;
    const char* scriptParameterName; // null when derivable from the parameter class
    int messageID = -1;
    int parameterClassID;
    int options;

    // Construction order; identifiers add themselves from static initialisers.
    MessageIdentifier* nextIdentifier = nullptr;
    static MessageIdentifier* FirstIdentifier();
};

// The table form of an identifier.
struct MessageRecord
{
    const char* messageName = nullptr;
    const char* scriptParameterName = nullptr;
    int messageID = -1;
    int parameterClassID = 0;
    int options = 0;
};
} // namespace Tarne
