#pragma once
// The game's shipped levels and their solutions as the scripted player needs them, and saves
// seeded to start play part-way through.
#include <filesystem>
#include <string>
#include <vector>

namespace e2e {

std::string readText(const std::filesystem::path& path);
// Level names in game order, from the level sources; they name the solutions too.
std::vector<std::string> levelNames();
std::string solutionOf(const std::string& levelName);
// Writes a save with every level before `first` won at both targets, play resuming at `first`,
// the game in English.
void seedSave(const std::filesystem::path& saveFile, int first);

}  // namespace e2e
