/*
 * Lays out the standings course as plain chart data and writes it as SVG. TekenVerloop measures
 * the legend through the given TekstMaat, places the legend at the right or below, sizes the plot
 * area, picks a rounded scale, and adds grid lines with labels, stage ticks and one polyline per
 * participant that starts at zero. GrafiekSvg writes rectangles, then lines, then texts, so later
 * items paint over earlier ones; SvgBestand adds the XML declaration and converts the whole text
 * to UTF-8.
 */
#include "rapport/grafiek.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "pool/tekst.h"

namespace koersgok {

namespace {

constexpr std::array<std::string_view, 10> Kleuren{"#1f77b4", "#d62728", "#2ca02c", "#ff7f0e",
                                                   "#9467bd", "#8c564b", "#e377c2", "#17becf",
                                                   "#7f7f7f", "#bcbd22"};

// A step of 1, 2 or 5 times a power of ten that divides the range into at most `stappen`.
double MooieStap(double bereik, int stappen) {
    // The raw step is at least 1, which keeps log10 defined and steps whole: a range of 730 over 5
    // steps gives 146, power 100, and 200 as the first factor reaching it.
    const double ruw = std::max(bereik / stappen, 1.0);
    const double macht = std::pow(10.0, std::floor(std::log10(ruw)));
    for (double f : {1.0, 2.0, 5.0, 10.0})
        if (f * macht >= ruw)
            return f * macht;
    return 10 * macht;
}

// A coordinate with one decimal and a decimal point, whatever the C locale says (an SVG
// reader takes "12,5" for two numbers).
std::string Getal(double d) {
    char buf[32];
    // to_chars ignores the locale; 12.0 gives "12", and -0.04 gives "-0.0", which ends as "0".
    auto [eind, fout] = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed, 1);
    if (fout != std::errc())
        return "0";
    std::string s(buf, eind);
    if (s.size() > 2 && s.compare(s.size() - 2, 2, ".0") == 0)
        s.resize(s.size() - 2);
    if (s == "-0")
        s = "0";
    return s;
}

// Text for SVG: escaped, and without the control characters XML does not allow.
std::string SvgTekst(std::string_view tekst) {
    std::string schoon(tekst);
    for (char& c : schoon)
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t')
            c = ' ';
    return HtmlTekst(schoon);
}

} // namespace

std::string_view LijnKleur(int n) {
    // abs lets a negative n index too: n = 12 gives entry 2 and n = -3 gives entry 3.
    return Kleuren[static_cast<std::size_t>(std::abs(n)) % Kleuren.size()];
}

double SchatBreedte(std::string_view tekst, double grootte) {
    double em = 0;
    // Counts em per byte in three width classes plus a default: "Mi" is 0.95 + 0.4 = 1.35 em, or
    // 13.5 px at size 10.
    for (char c : tekst) {
        const auto u = static_cast<unsigned char>(c);
        if (c == ' ' || c == '.' || c == ',' || c == '(' || c == ')' || c == '-' || c == 'i' ||
            c == 'l' || c == 'j' || c == 't' || c == 'f' || c == 'I' || c == '\'' || c == '!')
            em += 0.4;
        else if (c == 'm' || c == 'w' || c == 'M' || c == 'W' || u == 0x80 || u >= 0xC6)
            em += 0.95;
        else if (c >= 'A' && c <= 'Z')
            em += 0.75;
        else
            em += 0.62;
    }
    return em * grootte;
}

Grafiek TekenVerloop(const Verloop& v, double breedte, double hoogte, const TekstMaat& maat) {
    Grafiek g;
    g.breedte = breedte;
    g.hoogte = hoogte;
    // A white rectangle of the full size goes first, behind everything.
    g.vlakken.push_back({0, 0, breedte, hoogte, "#ffffff"});
    if (v.etappes.empty() || v.lijnen.empty()) {
        g.teksten.push_back(
            {breedte / 2, hoogte / 2, "Nog geen etappe verreden", GrafiekAnker::Midden, 14});
        return g;
    }

    // The legend's entries: a stroke in the line's colour, the name and the points.
    constexpr double LegendaRegel = 18, Streep = 30, Marge = 8, KleinsteLetter = 7;
    double letter = 11;
    std::vector<std::string> legenda;
    for (const VerloopLijn& l : v.lijnen) {
        // An entry shows the last value of the line, or "0" when it has none.
        const std::string punten = l.punten.empty() ? "0" : std::to_string(l.punten.back());
        legenda.push_back(l.naam + " (" + punten + ")");
    }
    auto langsteBij = [&](double grootte) {
        double b = 0;
        for (const std::string& t : legenda)
            b = std::max(b, maat(t, grootte));
        return b;
    };
    double langste = langsteBij(letter);
    // An entry wider than the whole chart gets a smaller letter.
    if (Streep + langste + 2 * Marge > breedte) {
        // Shrinks in proportion to the room left, but never below 7, then measures again: width
        // 200 with longest 250 at 11 gives 11·154/250 ≈ 6.8, so 7.
        letter = std::max(KleinsteLetter, letter * (breedte - Streep - 2 * Marge) / langste);
        langste = langsteBij(letter);
    }
    const double entry = Streep + langste + Marge;
    // At the right while it leaves the plot 60% of the width, else below in columns.
    const bool rechtsLegenda = entry + Marge <= breedte * 0.4;
    const std::size_t kolommen =
        rechtsLegenda
            ? 1
            : std::max<std::size_t>(1, static_cast<std::size_t>((breedte - Marge) / entry));
    // Rounds up: 7 entries in 3 columns need 3 rows.
    const std::size_t legendaRijen = (legenda.size() + kolommen - 1) / kolommen;
    const double onderLegenda = rechtsLegenda ? 0.0 : LegendaRegel * legendaRijen + 4;

    // The plot area: room for the points at the left, the stages below, the legend.
    const double links = 44, boven = 14, onder = 34 + onderLegenda;
    const double rechts = rechtsLegenda ? breedte - entry - Marge : breedte - Marge;
    const double bodem = hoogte - onder;
    // At least 10 px each way, so the scale never divides by zero or turns over in a tiny area.
    const double plotB = std::max(rechts - links, 10.0), plotH = std::max(bodem - boven, 10.0);

    // Starting at 0 and 1 keeps zero on the axis and the range at least 1, even when every point
    // is 0.
    std::int64_t laag = 0, hoog = 1;
    for (const VerloopLijn& l : v.lijnen)
        for (std::int64_t p : l.punten) {
            laag = std::min(laag, p);
            hoog = std::max(hoog, p);
        }
    const double stap = MooieStap(static_cast<double>(hoog - laag), 5);
    // The bounds are rounded out to whole steps: low -30 and high 730 with step 200 give -200 to
    // 800.
    const double vanaf = std::floor(static_cast<double>(laag) / stap) * stap;
    const double tot = std::ceil(static_cast<double>(hoog) / stap) * stap;
    // Maps vanaf to bodem and tot to the top of the plot area.
    auto y = [&](double w) { return bodem - (w - vanaf) / (tot - vanaf) * plotH; };
    const std::size_t n = v.etappes.size();
    // The start (0 points before the first stage) and one step per stage.
    auto x = [&](std::size_t i) { return links + plotB * static_cast<double>(i) / n; };

    // The half-step margin keeps tot in the loop despite rounding errors built up by the repeated
    // additions.
    for (double w = vanaf; w <= tot + stap / 2; w += stap) {
        // The zero line is drawn darker than the other grid lines.
        g.lijnen.push_back({{{links, y(w)}, {rechts, y(w)}}, w == 0 ? "#999999" : "#e3e3e3", 1});
        g.teksten.push_back({links - 6, y(w) + 4, Getal(w), GrafiekAnker::Eind, 11, "#555555"});
    }
    g.lijnen.push_back({{{links, boven}, {links, bodem}}, "#999999", 1});
    // Stage names below their point; every k-th one when they would not fit.
    const std::size_t elke =
        std::max<std::size_t>(1, static_cast<std::size_t>(std::ceil(28.0 * n / plotB)));
    for (std::size_t i = 0; i < n; ++i) {
        g.lijnen.push_back({{{x(i + 1), bodem}, {x(i + 1), bodem + 4}}, "#999999", 1});
        // The last stage is always labelled, whatever k is.
        if ((i + 1) % elke == 0 || i + 1 == n)
            g.teksten.push_back(
                {x(i + 1), bodem + 17, v.afkortingen[i], GrafiekAnker::Midden, 10, "#555555"});
    }
    g.teksten.push_back(
        {links, bodem + 31, "Punten na elke etappe", GrafiekAnker::Begin, 10, "#777777"});

    for (std::size_t l = 0; l < v.lijnen.size(); ++l) {
        GrafiekLijn lijn;
        lijn.kleur = LijnKleur(static_cast<int>(l));
        // The first line is drawn thicker than the others.
        lijn.dikte = l == 0 ? 2.5 : 1.8;
        // Every line starts at zero at the left axis, before the first stage.
        lijn.punten.push_back({x(0), y(0)});
        // A line with fewer points than there are stages simply ends early.
        for (std::size_t i = 0; i < v.lijnen[l].punten.size(); ++i)
            lijn.punten.push_back({x(i + 1), y(static_cast<double>(v.lijnen[l].punten[i]))});
        g.lijnen.push_back(std::move(lijn));
        // The legend entry: at the right one under the other, below the plot row by row.
        const double lx =
            rechtsLegenda ? rechts + Marge : Marge + entry * static_cast<double>(l % kolommen);
        const double ly = rechtsLegenda ? boven + 8 + LegendaRegel * static_cast<double>(l)
                                        : hoogte - onderLegenda + 12 +
                                              LegendaRegel * static_cast<double>(l / kolommen);
        // The stroke runs from lx + 2 to lx + 18, and the name starts at lx + 22, inside the
        // Streep width.
        g.lijnen.push_back({{{lx + 2, ly - 4}, {lx + 18, ly - 4}},
                            std::string(LijnKleur(static_cast<int>(l))),
                            3});
        g.teksten.push_back(
            {lx + Streep - 8, ly, legenda[l], GrafiekAnker::Begin, letter, "#222222"});
    }
    return g;
}

std::string GrafiekSvg(const Grafiek& g, std::string_view titel) {
    // Size and viewBox get the same numbers, so one unit is one pixel.
    const std::string b = Getal(g.breedte), h = Getal(g.hoogte);
    std::string uit = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + b + " " + h +
                      "\" width=\"" + b + "\" height=\"" + h +
                      "\" role=\"img\" font-family=\"sans-serif\"><title>" + SvgTekst(titel) +
                      "</title>\n";
    for (const GrafiekVlak& v : g.vlakken)
        uit += "<rect x=\"" + Getal(v.x) + "\" y=\"" + Getal(v.y) + "\" width=\"" +
               Getal(v.breedte) + "\" height=\"" + Getal(v.hoogte) + "\" fill=\"" + v.kleur +
               "\"/>\n";
    for (const GrafiekLijn& l : g.lijnen) {
        uit += "<polyline fill=\"none\" stroke=\"" + l.kleur + "\" stroke-width=\"" +
               Getal(l.dikte) + "\" stroke-linejoin=\"round\" points=\"";
        for (std::size_t i = 0; i < l.punten.size(); ++i)
            uit += (i ? " " : "") + Getal(l.punten[i].x) + "," + Getal(l.punten[i].y);
        uit += "\"/>\n";
    }
    for (const GrafiekTekst& t : g.teksten) {
        const char* anker = t.anker == GrafiekAnker::Begin    ? "start"
                            : t.anker == GrafiekAnker::Midden ? "middle"
                                                              : "end";
        uit += "<text x=\"" + Getal(t.x) + "\" y=\"" + Getal(t.y) + "\" font-size=\"" +
               Getal(t.grootte) + "\" fill=\"" + t.kleur + "\" text-anchor=\"" + anker + "\"";
        // The rotation is added only when draai is set, and turns around the text's own anchor
        // point.
        if (t.draai != 0)
            uit += " transform=\"rotate(" + Getal(t.draai) + " " + Getal(t.x) + " " + Getal(t.y) +
                   ")\"";
        uit += ">" + SvgTekst(t.tekst) + "</text>\n";
    }
    uit += "</svg>";
    return uit;
}

std::string SvgBestand(const Grafiek& g, std::string_view titel) {
    // The SVG element carries pool text in Windows-1252, so the whole element is converted to
    // match the UTF-8 declaration.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + Cp1252NaarUtf8(GrafiekSvg(g, titel)) +
           "\n";
}

} // namespace koersgok
