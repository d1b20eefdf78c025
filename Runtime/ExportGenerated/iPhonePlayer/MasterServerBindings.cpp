/*
 * Passes script calls on to the master-server interface and builds managed objects from its
 * answers. Calls that change something go through Tell, while those that return a value look the
 * interface up themselves, because they need a substitute answer when there is none. The interface
 * is fetched anew on each call, so no pointer to it is kept here. Polling turns the native host
 * records into a managed array, filling the fields of its elements by name.
 */
#include "Runtime/ExportGenerated/iPhonePlayer/MasterServerBindings.h"

#include "Runtime/Networking/MasterServerInterface.h"
#include "Runtime/Scripting/CommonScriptingClasses.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingStrings.h"
#include "Runtime/Scripting/ScriptingUtility.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/object.h>

namespace Tarne
{
namespace
{
// A null script string becomes empty text, so the interface receives a std::string either way.
std::string Utf8(ScriptingStringPtr text)
{
    return text != nullptr ? ManagedStringArg{text}.ToUtf8() : std::string();
}

// The callable runs before Tell returns, which is why the lambdas below may capture script
// arguments by reference. String conversion inside them is skipped when there is no interface.
template <class Call>
void Tell(Call call)
{
    if (MasterServerInterface* m = GetMasterServerInterface())
        call(*m);
}

// Follows Mono's convention for `value`: the address of the data for a value-type field, the
// object itself for a reference field. A name the class does not have is skipped silently, so
// these names must match the managed class.
void SetField(MonoObject* object, const char* name, void* value)
{
    if (MonoClassField* field = mono_class_get_field_from_name(mono_object_get_class(object), name))
        mono_field_set_value(object, field, value);
}

void SetString(MonoObject* object, const char* name, const std::string& text)
{
    MonoString* value = MonoStringNew(text);
    SetField(object, name, value);
}

MonoObject* NewHostData(MonoClass* klass, const HostData& host)
{
    MonoObject* object = Scripting::NewObject(klass);
    if (object == nullptr)
        return nullptr;
    // Mono reads value-type fields through an address, so the numbers and flags are first copied
    // into int locals that can be pointed at.
    int nat = host.useNat, players = host.connectedPlayers, limit = host.playerLimit, port = host.port;
    int password = host.passwordProtected ? 1 : 0;
    SetField(object, "m_Nat", &nat);
    SetString(object, "m_GameType", host.gameType);
    SetString(object, "m_GameName", host.gameName);
    SetField(object, "m_ConnectedPlayers", &players);
    SetField(object, "m_PlayerLimit", &limit);
    MonoArray* ips = mono_array_new(mono_domain_get(), mono_get_string_class(), host.ip.size());
    for (size_t i = 0; i < host.ip.size(); ++i)
        mono_array_setref(ips, i, MonoStringNew(host.ip[i]));
    SetField(object, "m_IP", ips);
    SetField(object, "m_Port", &port);
    SetField(object, "m_PasswordProtected", &password);
    SetString(object, "m_Comment", host.comment);
    SetString(object, "m_GUID", host.guid);
    return object;
}
} // namespace

ScriptingStringPtr MasterServer_CUSTOM_get_ipAddress()
{
    const MasterServerInterface* m = GetMasterServerInterface();
    return MonoStringNew(m != nullptr ? m->GetAddress().ToString(false) : std::string("0.0.0.0"));
}

void MasterServer_CUSTOM_set_ipAddress(ScriptingStringPtr address)
{
    Tell([&](MasterServerInterface& m) {
        // The port is put back after parsing, so setting a new address keeps the current port
        // whatever the parser did to it.
        PeerKit::SystemAddress parsed(0, m.GetAddress().port);
        parsed.SetFromString(Utf8(address).c_str());
        parsed.port = m.GetAddress().port;
        m.SetAddress(parsed);
    });
}

int MasterServer_CUSTOM_get_port()
{
    const MasterServerInterface* m = GetMasterServerInterface();
    return m != nullptr ? m->GetAddress().port : MasterServerInterface::kDefaultPort;
}

// For example, 65537 is stored as 1 and -1 as 65535.
void MasterServer_CUSTOM_set_port(int port)
{
    // The address keeps a 16-bit port: the low bits of the value.
    Tell([&](MasterServerInterface& m) { m.SetPort(static_cast<uint16_t>(port & 0xFFFF)); });
}

int MasterServer_CUSTOM_get_updateRate()
{
    const MasterServerInterface* m = GetMasterServerInterface();
    return m != nullptr ? m->GetUpdateRate() : MasterServerInterface::kDefaultUpdateRate;
}

void MasterServer_CUSTOM_set_updateRate(int seconds)
{
    Tell([&](MasterServerInterface& m) { m.SetUpdateRate(seconds); });
}

MonoBoolean MasterServer_CUSTOM_get_dedicatedServer()
{
    const MasterServerInterface* m = GetMasterServerInterface();
    return m != nullptr && m->GetDedicatedServer();
}

void MasterServer_CUSTOM_set_dedicatedServer(MonoBoolean dedicated)
{
    Tell([&](MasterServerInterface& m) { m.SetDedicatedServer(dedicated != 0); });
}

void MasterServer_CUSTOM_RequestHostList(ScriptingStringPtr gameType)
{
    Tell([&](MasterServerInterface& m) { m.QueryHostList(Utf8(gameType)); });
}

// With no interface or no known hosts the result is an empty array, not null. An element stays
// null when its managed object could not be created.
ScriptingArrayPtr MasterServer_CUSTOM_PollHostList()
{
    MonoClass* klass = Scripting::GetCommonClass(kCommonHostData);
    const MasterServerInterface* m = GetMasterServerInterface();
    const std::vector<HostData> hosts = m != nullptr ? m->PollHostList() : std::vector<HostData>();
    MonoArray* array = mono_array_new(mono_domain_get(), klass, hosts.size());
    for (size_t i = 0; i < hosts.size(); ++i)
        mono_array_setref(array, i, NewHostData(klass, hosts[i]));
    return array;
}

void MasterServer_CUSTOM_RegisterHost(ScriptingStringPtr gameType, ScriptingStringPtr gameName, ScriptingStringPtr comment)
{
    Tell([&](MasterServerInterface& m) { m.RegisterHost(Utf8(gameType), Utf8(gameName), Utf8(comment)); });
}

void MasterServer_CUSTOM_UnregisterHost()
{
    Tell([](MasterServerInterface& m) { m.UnregisterHost(); });
}

void MasterServer_CUSTOM_ClearHostList()
{
    Tell([](MasterServerInterface& m) { m.ClearHostList(); });
}
} // namespace Tarne
