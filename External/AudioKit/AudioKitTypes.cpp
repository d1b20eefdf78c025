#include "External/AudioKit/AudioKitTypes.h"

namespace AudioKit
{
const char* ResultText(int result)
{
    switch (result)
    {
    case kOK: return "No errors.";
    case kErrAlreadyLocked: return "Tried to call lock a second time before unlock was called.";
    case kErrBadCommand: return "Tried to call a function on a data type that does not allow this type of functionality.";
    case kErrChannelAlloc: return "Error trying to allocate a channel.";
    case kErrFileBad: return "Error loading file.";
    case kErrFileNotFound: return "File not found.";
    case kErrInitialization: return "The system object has not been initialized.";
    case kErrInitialized: return "Cannot call this command after the system has been initialized.";
    case kErrMemory: return "Not enough memory or resources.";
    case kErrNotReady: return "The operation could not be performed because the object is not ready yet.";
    case kErrOutputInit: return "Error initializing the output device.";
    case kErrOutputFormat: return "The output device does not support the format requested.";
    case kErrUnsupported: return "A command issued was not supported by this object.";
    case kErrNeedsSoftware: return "This command is only supported on software sounds.";
    case kErrFormat: return "Unsupported file or audio format.";
    case kErrInvalidHandle: return "An invalid object handle was used.";
    case kErrInvalidParam: return "An invalid parameter was passed to this function.";
    case kErrInvalidSpeaker: return "The speaker mode requested is not supported by the output.";
    case kErrFileEOF: return "The end of the data was reached before the requested bytes.";
    case kErrOutputDriverCall: return "A call to the output driver failed.";
    default: return "Unknown error.";
    }
}

int BytesPerSample(int format)
{
    switch (format)
    {
    case kFormatPCM8: return 1;
    case kFormatPCM16: return 2;
    case kFormatPCM24: return 3;
    case kFormatPCM32:
    case kFormatPCMFloat: return 4;
    default: return 0;
    }
}
} // namespace AudioKit
