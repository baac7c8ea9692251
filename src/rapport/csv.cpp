#include "rapport/csv.h"

#include "pool/tekst.h"

namespace koersgok::rapport {

namespace {

bool IsGetal(std::string_view t) {
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '-' || t[i] == '+'))
        ++i;
    if (i == t.size())
        return false;
    bool cijfer = false;
    for (; i < t.size(); ++i) {
        if (t[i] >= '0' && t[i] <= '9')
            cijfer = true;
        else if (t[i] != ',' && t[i] != '.')
            return false;
    }
    return cijfer;
}

void RegelsVan(const Band& b, std::string& uit) {
    const int n = b.Regels();
    for (int r = 0; r < n; ++r) {
        std::vector<std::string> cellen;
        bool iets = false;
        for (const Label& l : b.labels) {
            if (l.regel != r)
                continue;
            iets = true;
            cellen.push_back(Cp1252NaarUtf8(l.tekst));
        }
        if (!iets)
            continue;
        uit += CsvRegel(cellen);
        uit += "\r\n";
    }
}

} // namespace

std::string CsvCel(std::string_view t) {
    std::string cel(t);
    if (!t.empty() &&
        (t[0] == '=' || t[0] == '+' || t[0] == '-' || t[0] == '@' || t[0] == '\t' ||
         t[0] == '\r') &&
        !IsGetal(t))
        cel.insert(cel.begin(), '\'');
    if (cel.find_first_of(",\"\r\n") == std::string::npos)
        return cel;
    std::string q = "\"";
    for (char c : cel) {
        if (c == '"')
            q += '"';
        q += c;
    }
    q += '"';
    return q;
}

std::string CsvRegel(const std::vector<std::string>& cellen) {
    std::string uit;
    for (std::size_t i = 0; i < cellen.size(); ++i) {
        if (i > 0)
            uit += ',';
        uit += CsvCel(cellen[i]);
    }
    return uit;
}

std::string CsvTekst(const Rapport& r) {
    std::string uit = "\xEF\xBB\xBF";
    RegelsVan(r.paginaKop, uit);
    if (r.titelBand)
        RegelsVan(*r.titelBand, uit);
    if (r.kolomKop)
        RegelsVan(*r.kolomKop, uit);
    for (const Band& b : r.detail)
        RegelsVan(b, uit);
    if (r.samenvatting)
        RegelsVan(*r.samenvatting, uit);
    return uit;
}

MogelijkeFout SchrijfCsv(const Rapport& r, const std::filesystem::path& pad) {
    return SchrijfVeilig(pad, CsvTekst(r));
}

} // namespace koersgok::rapport
