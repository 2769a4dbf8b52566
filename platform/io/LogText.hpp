#pragma once
// Quoting for names and keys that come from outside (stored keys, downloaded
// file names) before they go into a log line: control characters would
// otherwise let a crafted name forge or hide log lines.
#include <string>
#include <string_view>

namespace engine {

// "name" in double quotes, control and quote characters escaped as \xNN,
// cut after a few hundred bytes so a huge value cannot flood the log.
std::string quotedForLog(std::string_view text);

} // namespace engine
