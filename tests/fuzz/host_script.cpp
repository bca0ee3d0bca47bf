// The desktop host's input script.
#include "FuzzSupport.h"
#include "Script.h"

// Parses each input as a script; events and error text are discarded, so only crashes count.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<host::ScriptEvent> events;
    std::string error;
    host::parseScript(fuzz::text(data, size), events, error);
    return 0;
}
