#pragma once
// Plays a script through the pavolune program itself, headless, as a person with a script
// would, and reads back its trace.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace scripted {

struct PlayResult {
    int status = -1;
    std::vector<nlohmann::json> trace;
};

// Runs `exe` on the script from the scene `start` (empty: the game's own first scene), with its
// data folder, shots and trace in `work`.
inline PlayResult play(const std::string& exe, const std::string& start, const std::filesystem::path& script,
                       const std::filesystem::path& work) {
    std::filesystem::create_directories(work / "data");
    const std::filesystem::path trace = work / "trace.jsonl";
    const std::string command = "'" + exe + "' --headless" + (start.empty() ? "" : " --start " + start) + " --script '" + script.string() +
                                "' --data '" + (work / "data").string() + "' --shots '" + work.string() +
                                "' --trace '" + trace.string() + "' --lang en --seed 1 >'" +
                                (work / "out.log").string() + "' 2>&1";
    PlayResult run;
    run.status = std::system(command.c_str());
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
        auto event = nlohmann::json::parse(line, nullptr, false);
        if (!event.is_discarded()) run.trace.push_back(event);
    }
    return run;
}

inline bool hasEvent(const PlayResult& run, const std::string& ev, const std::string& key, const nlohmann::json& value) {
    for (const auto& e : run.trace) {
        if (e.value("ev", "") == ev && e.contains(key) && e[key] == value) return true;
    }
    return false;
}

inline size_t countEvents(const PlayResult& run, const std::string& ev) {
    size_t n = 0;
    for (const auto& e : run.trace) n += e.value("ev", "") == ev;
    return n;
}

// The values of one field over the events of one kind, in order (the scenes a run went through).
inline std::vector<std::string> fieldOf(const PlayResult& run, const std::string& ev, const std::string& key) {
    std::vector<std::string> out;
    for (const auto& e : run.trace) {
        if (e.value("ev", "") == ev && e.contains(key) && e[key].is_string()) out.push_back(e[key]);
    }
    return out;
}

}  // namespace scripted
