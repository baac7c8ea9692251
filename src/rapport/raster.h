#pragma once
// A grid as a window shows it: the header row, the column widths and the rows of cell texts.
// The consult window and the stage result screen fill their grids from these, and a grid
// becomes a web page from the same rows, so the page always holds what the grid shows.

#include <string>
#include <vector>

namespace koersgok {

struct Raster {
    std::vector<std::string> koppen;             // header row (pool text, Windows-1252)
    std::vector<int> breedtes;                   // column widths in pixels
    std::vector<std::vector<std::string>> rijen; // one text per column
    // The record a row shows (participant, stage, rider or team slot), for links; rows past
    // its end or with 0 show none.
    std::vector<int> rijSlot;

    int Kolommen() const { return static_cast<int>(koppen.size()); }
    int Rijen() const { return static_cast<int>(rijen.size()); }
    // The text of a cell; empty outside the grid.
    const std::string& Cel(int rij, int kolom) const;
    int Slot(int rij) const;
};

} // namespace koersgok
