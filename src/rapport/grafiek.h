#pragma once
// A chart as plain data: lines, texts and filled rectangles at coordinates in pixels, so that
// one drawing serves the consult window (painted by Qt) and the web site (written as SVG).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "pool/verloop.h"

namespace koersgok {

struct GrafiekPunt {
    double x = 0, y = 0;
};

struct GrafiekLijn {
    std::vector<GrafiekPunt> punten;
    std::string kleur; // "#rrggbb"
    double dikte = 1;
};

enum class GrafiekAnker { Begin, Midden, Eind };

struct GrafiekTekst {
    double x = 0, y = 0; // the base line's start, middle or end, as anchored
    std::string tekst;   // pool text (Windows-1252)
    GrafiekAnker anker = GrafiekAnker::Begin;
    double grootte = 11; // letter height in pixels
    std::string kleur = "#333333";
    double draai = 0; // degrees, clockwise, around (x, y)
};

struct GrafiekVlak {
    double x = 0, y = 0, breedte = 0, hoogte = 0;
    std::string kleur;
};

struct Grafiek {
    double breedte = 0, hoogte = 0;
    std::vector<GrafiekVlak> vlakken; // drawn first
    std::vector<GrafiekLijn> lijnen;
    std::vector<GrafiekTekst> teksten; // drawn last
};

// The colour of the n-th line of a chart (ten that tell apart, then again from the first).
std::string_view LijnKleur(int n);

// The width in pixels of a text (pool text) at a letter height in pixels. A window measures
// with its own font; a page, whose reader's font is unknown, with SchatBreedte.
using TekstMaat = std::function<double(std::string_view tekst, double grootte)>;
// A generous estimate for a sans-serif letter: wide enough for capitals, so that a text never
// runs past the room it was given.
double SchatBreedte(std::string_view tekst, double grootte);

// The course of the standings drawn in an area of the given size: the points on the vertical
// axis, the stages along the bottom, one line per participant and a legend. The legend stands
// at the right when its longest entry leaves the plot most of the width, else below the plot
// in as many columns as fit; its texts are never cut. Without stages or lines the chart says
// so in its middle.
Grafiek TekenVerloop(const Verloop& v, double breedte, double hoogte,
                     const TekstMaat& maat = SchatBreedte);

// The chart as an SVG element (pool text, escaped), to stand in a page or, with
// SvgBestand, on its own as a UTF-8 file.
std::string GrafiekSvg(const Grafiek& g, std::string_view titel);
std::string SvgBestand(const Grafiek& g, std::string_view titel);

} // namespace koersgok
