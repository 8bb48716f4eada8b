#pragma once
// The automation trace: JSON Lines, one event per line, each stamped with the game clock.
// Every service writes its own events here (scene switches, sounds, host calls, requests,
// stored settings, log lines, saves, missing assets). Tests can also collect events in memory.

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine::trace {

// Starts writing to a file ("-" is standard output). Replaces any earlier sink.
bool open(const std::string& path);
void close();
// Keeps every event in memory as well (for in-process tests); clear() empties the list.
void setCapture(bool on);
const std::vector<nlohmann::json>& captured();
void clearCaptured();
// True when any sink is active; callers may skip building events otherwise.
bool active();
// The game clock used for "t" (seconds). The director installs its own. It is read only on the
// thread that installed it; events from other threads carry the time of the latest event.
void setClock(std::function<double()> clock);
// Adds "t" and writes the event. `ev` must hold at least "ev". The line reads "t", "ev", then
// the event's other keys in the order they were given.
void emit(const nlohmann::ordered_json& ev);
// Convenience for {"ev":"missing","file":F}.
void missing(const std::string& file);

}  // namespace engine::trace
