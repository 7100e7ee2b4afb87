/*
 * Logs each missing binding as a warning and keeps it in one process-wide list until that is
 * cleared.
 */
#include "engine/system/Diagnostics.h"

#include "engine/system/Log.h"

namespace engine {

namespace {
std::vector<Diagnostics::Entry>& Store() {
    static std::vector<Diagnostics::Entry> entries;
    return entries;
}
}  // namespace

void Diagnostics::ReportMissingBinding(std::string object, std::string missing, std::string what) {
    Log::Warning(object + ": missing " + what + " '" + missing + "'");
    // The moves come after the log line, which still needs all three strings.
    Store().push_back({std::move(object), std::move(missing), std::move(what)});
}

const std::vector<Diagnostics::Entry>& Diagnostics::Entries() {
    return Store();
}

void Diagnostics::Clear() {
    Store().clear();
}

}  // namespace engine
