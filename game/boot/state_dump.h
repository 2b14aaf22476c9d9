#pragma once
// The game's state as JSON, written at exit with --state-json for tests and tools. The fields are a
// stable interface: extend them, do not rename them.

#include <string>

#include "platform/core/field_info.h"

namespace quarrow {

platform::Json DumpState();
// Writes DumpState() to aPath; false (with the reason) when the file cannot be written.
bool WriteStateDump(const std::string& aPath, std::string& aError);

}  // namespace quarrow
