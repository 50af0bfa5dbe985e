/*
 * Turns rows of tile letters into the comma-separated level text and wraps that text in a <level>
 * element. Each cell becomes two characters, its letter and its variant digit, so the grid's width
 * is counted in cells and not in characters of the row.
 */
#include "game/support/LevelText.h"

#include <cctype>
#include <stdexcept>

namespace game_test {

std::string levelText(const std::vector<std::string>& rows, int startX, int startY, const std::string& direction) {
    std::string cells;
    int width = -1;
    for (const std::string& row : rows) {
        int count = 0;
        for (std::size_t i = 0; i < row.size(); ++i) {
            cells += row[i];
            // A digit after a letter is taken with it, so "BT2EB" becomes "B0T2E0B0" and counts as
            // 4 cells.
            const bool variant = i + 1 < row.size() && std::isdigit(static_cast<unsigned char>(row[i + 1]));
            cells += variant ? row[++i] : '0';
            ++count;
        }
        if (width >= 0 && count != width) throw std::invalid_argument("levelText: rows of different widths");
        width = count;
    }
    return cells + "," + std::to_string(startX) + "," + std::to_string(startY) + "," + std::to_string(width) + "," +
           std::to_string(rows.size()) + "," + direction;
}

std::string levelElement(const std::vector<std::string>& rows, int startX, int startY, const std::string& direction,
                         int targetMoves, int targetTime) {
    return "<level targetMoves=\"" + std::to_string(targetMoves) + "\" targetTime=\"" + std::to_string(targetTime) +
           "\" tutorial=\"-1\">" + levelText(rows, startX, startY, direction) + "</level>";
}

}  // namespace game_test
