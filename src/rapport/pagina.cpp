/*
 * Turns a Raster into an HTML page. HtmlKoptekst, HtmlTabel and HtmlVoettekst each return one
 * table as Windows-1252 text. RasterPagina joins them after a meta element and title and converts
 * the whole page to UTF-8. SchrijfRasterPagina hands the result to SchrijfVeilig.
 */
#include "rapport/pagina.h"

#include "pool/tekst.h"
#include "rapport/rapport.h"

namespace koersgok {

std::string HtmlKoptekst(const TSysteem& s, std::string_view paginaTitel) {
    // Both pool texts and the page title pass through HtmlTekst, so markup characters in them show
    // as text.
    return "<table border=\"1\" width=\"100%\"><tr><td width=\"25%\"><b>" +
           HtmlTekst(s.Titel.sv()) + "</b></td><td width=\"50%\"><p align=\"center\"><b>" +
           HtmlTekst(paginaTitel) + "</b></td><td width=\"25%\"><p align=\"right\"><b>" +
           HtmlTekst(s.Organisatie.sv()) + "</b></td></tr></table><p align=\"left\">";
}

std::string HtmlVoettekst(const Datum& datum) {
    return "<table border=\"1\" width=\"100%\"><tr><td width=\"15%\"><b>" + DatumTekst(datum) +
           "</b></td><td width=\"70%\"><p align=\"center\"><i>" + std::string(rapport::Vermelding) +
           "</i></td> <td width=\"15%\">&nbsp;</td></tr></table>";
}

std::string HtmlTabel(const Raster& r) {
    // A default-constructed CelLink is empty and tests false, so HtmlTabel gives no cell a link.
    return HtmlTabel(r, CelLink());
}

std::string HtmlTabel(const Raster& r, const CelLink& link) {
    std::string uit = "<table border=\"1\" width=\"100%\" cellspacing=\"0\" cellpadding=\"2\">\n";
    uit += "<tr>";
    // The header row and the column count come from koppen alone: cells beyond the last heading
    // are not written.
    for (const std::string& kop : r.koppen)
        uit += "<td><b>" + HtmlTekst(kop) + "</b></td>";
    uit += "</tr>\n";
    for (int rij = 0; rij < r.Rijen(); ++rij) {
        uit += "<tr>";
        for (int k = 0; k < r.Kolommen(); ++k) {
            // Raster::Cel returns an empty string for a column a short row lacks, so every row
            // gets one td per heading.
            const std::string adres = link ? link(rij, k) : std::string();
            // A link is written only when both the address and the cell text are non-empty, so an
            // empty cell never becomes a bare link.
            if (adres.empty() || r.Cel(rij, k).empty())
                uit += "<td>" + HtmlTekst(r.Cel(rij, k)) + "</td>";
            else
                uit += "<td><a href=\"" + HtmlTekst(adres) + "\">" + HtmlTekst(r.Cel(rij, k)) +
                       "</a></td>";
        }
        uit += "</tr>\n";
    }
    uit += "</table>";
    return uit;
}

std::string RasterPagina(const TSysteem& s, std::string_view paginaTitel, const Raster& r,
                         const Datum& datum) {
    const std::string pagina = "<meta charset=\"utf-8\">\n<title>" + HtmlTekst(paginaTitel) +
                               "</title>\n" + HtmlKoptekst(s, paginaTitel) + "\n" + HtmlTabel(r) +
                               "\n" + HtmlVoettekst(datum) + "\n";
    // The page is assembled in Windows-1252 and converted as a whole, and the byte-order mark is
    // added after the conversion so its bytes are not converted again.
    return "\xEF\xBB\xBF" + Cp1252NaarUtf8(pagina);
}

MogelijkeFout SchrijfRasterPagina(const std::filesystem::path& pad, const TSysteem& s,
                                  std::string_view paginaTitel, const Raster& r,
                                  const Datum& datum) {
    // A page of the LAN folder, read by the participants.
    return SchrijfVeilig(pad, RasterPagina(s, paginaTitel, r, datum), Toegang::Iedereen);
}

} // namespace koersgok
