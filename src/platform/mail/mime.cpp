#include "platform/mail/mime.h"

#include <gmime/gmime.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>

#include "mailbericht/tekstvorm.h"
#include "pool/bestand.h"
#include "pool/tekst.h"
#include "pool/utf8.h"

namespace koersgok {

namespace {

void StartGMime() {
    static std::once_flag eenmaal;
    std::call_once(eenmaal, [] { g_mime_init(); });
}

struct GObjectVrijgave {
    void operator()(void* o) const {
        if (o)
            g_object_unref(o);
    }
};
template <typename T> using GRef = std::unique_ptr<T, GObjectVrijgave>;

struct GVrijgave {
    void operator()(void* p) const { g_free(p); }
};
using GTekst = std::unique_ptr<char, GVrijgave>;

// Parser options: words in broken encodings are still decoded, 8-bit text is tried as UTF-8
// and then as Windows-1252 (the charset of mail programs that do not say theirs).
GMimeParserOptions* Opties() {
    static GMimeParserOptions* opties = [] {
        StartGMime();
        GMimeParserOptions* o = g_mime_parser_options_new();
        g_mime_parser_options_set_rfc2047_compliance_mode(o, GMIME_RFC_COMPLIANCE_LOOSE);
        const char* tekensets[] = {"UTF-8", "windows-1252", nullptr};
        g_mime_parser_options_set_fallback_charsets(o, tekensets);
        return o;
    }();
    return opties;
}

// A header value (cut already) decoded into Windows-1252.
std::string OntKop(const std::string& waarde) {
    if (waarde.empty())
        return {};
    // GMime reads C strings: a NUL ends the value.
    GTekst utf8(g_mime_utils_header_decode_text(Opties(), waarde.c_str()));
    if (!utf8)
        return {};
    return Utf8NaarCp1252(utf8.get());
}

// The fields the parser needs to find the parts, each cut; the rest of the header stays out
// of GMime's hands (sender and subject are decoded here from the cut values).
bool IsMimeVeld(std::string_view naam) {
    const std::string n = HoofdlettersAZ(naam);
    return n == "MIME-VERSION" || n == "CONTENT-TYPE" || n == "CONTENT-TRANSFER-ENCODING" ||
           n == "CONTENT-DISPOSITION";
}

GByteArray* VeiligeKopie(const BerichtKop& kop, std::string_view ruw) {
    std::string koppen;
    std::vector<std::string> gezien;
    for (const KopVeld& v : kop.velden) {
        if (!IsMimeVeld(v.naam))
            continue;
        const std::string naam = HoofdlettersAZ(v.naam);
        if (std::find(gezien.begin(), gezien.end(), naam) != gezien.end())
            continue; // the first of each counts
        gezien.push_back(naam);
        koppen += v.naam + ": " + v.waarde + "\r\n";
    }
    koppen += "\r\n";
    // Line ends as CR LF or LF: a CR alone (a program that writes only CR) becomes LF, so
    // the parts' boundaries are found.
    std::string lichaam(ruw.substr(std::min(kop.lichaam, ruw.size())));
    for (std::size_t i = 0; i < lichaam.size(); ++i)
        if (lichaam[i] == '\r' && (i + 1 == lichaam.size() || lichaam[i + 1] != '\n'))
            lichaam[i] = '\n';
    GByteArray* a = g_byte_array_sized_new(static_cast<guint>(koppen.size() + lichaam.size()));
    g_byte_array_append(a, reinterpret_cast<const guint8*>(koppen.data()),
                        static_cast<guint>(koppen.size()));
    g_byte_array_append(a, reinterpret_cast<const guint8*>(lichaam.data()),
                        static_cast<guint>(lichaam.size()));
    return a;
}

bool IsSoort(GMimeObject* o, const char* soort, const char* sub) {
    GMimeContentType* ct = g_mime_object_get_content_type(o);
    return ct && g_mime_content_type_is_type(ct, soort, sub);
}

// The most further texts (enclosed messages, attached text files) that are kept.
constexpr std::size_t MaxBijgevoegd = 20;

// Where a form may stand: the first text/plain and the first text/html part that are no
// attachment, and, in order, enclosed messages and attached parts that may hold text.
struct Tekstdelen {
    GMimePart* tekst = nullptr;
    GMimePart* html = nullptr;
    std::vector<GMimeObject*> bijgevoegd; // GMimeMessagePart or GMimePart
};

// An attached part that may be a text file: any text/*, or bytes without a declared type
// (application/octet-stream, as mpack and some browsers attach a form).
bool KanTekstZijn(GMimeObject* o) {
    GMimeContentType* ct = g_mime_object_get_content_type(o);
    if (!ct)
        return false;
    return g_mime_content_type_is_type(ct, "text", "*") ||
           g_mime_content_type_is_type(ct, "application", "octet-stream") ||
           g_mime_content_type_is_type(ct, "application", "x-www-form-urlencoded");
}

void ZoekTekstdelen(GMimeObject* o, Tekstdelen& delen, int diepte = 0) {
    if (!o || diepte > 50)
        return;
    if (GMIME_IS_MULTIPART(o)) {
        GMimeMultipart* mp = GMIME_MULTIPART(o);
        const int n = g_mime_multipart_get_count(mp);
        // A signed message: its first part is the text, the second the signature.
        if (GMIME_IS_MULTIPART_SIGNED(o) && n > 0) {
            ZoekTekstdelen(g_mime_multipart_get_part(mp, 0), delen, diepte + 1);
            return;
        }
        for (int i = 0; i < n; ++i)
            ZoekTekstdelen(g_mime_multipart_get_part(mp, i), delen, diepte + 1);
        return;
    }
    if (GMIME_IS_MESSAGE_PART(o)) {
        if (delen.bijgevoegd.size() < MaxBijgevoegd)
            delen.bijgevoegd.push_back(o);
        return;
    }
    if (!GMIME_IS_PART(o))
        return;
    GMimePart* deel = GMIME_PART(o);
    const bool bijlage = g_mime_part_is_attachment(deel);
    if (!bijlage && IsSoort(o, "text", "plain") && !delen.tekst) {
        delen.tekst = deel;
    } else if (!bijlage && IsSoort(o, "text", "html") && !delen.html) {
        delen.html = deel;
    } else if (KanTekstZijn(o) && !IsSoort(o, "text", "html") &&
               delen.bijgevoegd.size() < MaxBijgevoegd) {
        // A second plain text or an attached file; an HTML alternative is no further text.
        delen.bijgevoegd.push_back(o);
    }
}

// The content of a part with its transfer encoding undone, at most MaxFormulierTekst bytes.
std::string Inhoud(GMimePart* deel, GMimeContentEncoding* codering) {
    GMimeDataWrapper* dw = g_mime_part_get_content(deel);
    *codering = GMIME_CONTENT_ENCODING_DEFAULT;
    if (!dw)
        return {};
    GMimeStream* bron = g_mime_data_wrapper_get_stream(dw);
    if (!bron)
        return {};
    *codering = g_mime_data_wrapper_get_encoding(dw);
    GRef<GMimeStream> gefilterd(g_mime_stream_filter_new(bron));
    if (*codering == GMIME_CONTENT_ENCODING_BASE64 ||
        *codering == GMIME_CONTENT_ENCODING_QUOTEDPRINTABLE ||
        *codering == GMIME_CONTENT_ENCODING_UUENCODE) {
        GRef<GMimeFilter> filter(g_mime_filter_basic_new(*codering, FALSE));
        g_mime_stream_filter_add(GMIME_STREAM_FILTER(gefilterd.get()), filter.get());
    }
    g_mime_stream_reset(gefilterd.get());
    std::string uit;
    char buffer[64 * 1024];
    while (uit.size() < MaxFormulierTekst) {
        const ssize_t n = g_mime_stream_read(gefilterd.get(), buffer, sizeof buffer);
        if (n <= 0)
            break;
        uit.append(buffer, std::min<std::size_t>(static_cast<std::size_t>(n),
                                                 MaxFormulierTekst - uit.size()));
    }
    return uit;
}

// A form post whose quoted-printable layer is not declared: a key directly followed by "=3D".
bool DraagtQuotedPrintable(std::string_view s) {
    for (auto pos = s.find("=3D"); pos != std::string_view::npos; pos = s.find("=3D", pos + 1)) {
        if (pos == 0)
            continue;
        const auto c = static_cast<unsigned char>(s[pos - 1]);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
            return true;
    }
    return false;
}

std::string OntQuotedPrintable(std::string_view s) {
    std::string uit(s.size() + 3, '\0');
    int toestand = 0;
    guint32 bewaard = 0;
    const std::size_t n = g_mime_encoding_quoted_decode_step(
        reinterpret_cast<const unsigned char*>(s.data()), s.size(),
        reinterpret_cast<unsigned char*>(uit.data()), &toestand, &bewaard);
    uit.resize(std::min(n, uit.size()));
    return uit;
}

// Bytes in a charset iconv knows to UTF-8; nothing when it does not know it.
std::optional<std::string> MetIconv(const std::string& bytes, const char* tekenset) {
    iconv_t cd = g_mime_iconv_open("UTF-8", tekenset);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    GTekst utf8(g_mime_iconv_strndup(cd, bytes.data(), bytes.size()));
    g_mime_iconv_close(cd);
    if (!utf8)
        return std::nullopt;
    return std::string(utf8.get());
}

// Bytes in the part's charset to UTF-8, without a byte-order mark. The declared charset is
// followed (every one iconv knows). Text that says nothing, or says US-ASCII or UTF-8, is
// taken as UTF-8 when it is valid UTF-8 and as Windows-1252 otherwise; so are the labels
// ISO-8859-1 and Windows-1252, which mail programs use for Windows-1252 (as web browsers read
// them). Bytes that start with a UTF-16 byte-order mark are UTF-16 when no other
// multi-byte charset is declared.
std::string NaarUtf8(const std::string& bytes, const char* tekenset) {
    const std::string ts = tekenset ? KleineLettersAZ(tekenset) : std::string();
    const bool zegtNiets = ts.empty() || ts == "us-ascii" || ts == "ascii" || ts == "utf-8" ||
                           ts == "utf8" || ts == "iso-8859-1" || ts == "iso8859-1" ||
                           ts == "latin1" || ts == "windows-1252" || ts == "cp1252";
    const auto terugval = [&bytes] { return IsUtf8(bytes) ? bytes : Cp1252NaarUtf8(bytes); };
    std::optional<std::string> utf8;
    const bool utf16Bom = bytes.starts_with("\xff\xfe") || bytes.starts_with("\xfe\xff");
    if (utf16Bom && (zegtNiets || ts.starts_with("utf-16") || ts.starts_with("utf16")))
        utf8 = MetIconv(bytes, "UTF-16");
    else if (!zegtNiets)
        utf8 = MetIconv(bytes, tekenset);
    std::string uit = utf8 ? std::move(*utf8) : terugval();
    const std::string_view zonder = ZonderBom(uit);
    return zonder.size() == uit.size() ? uit : std::string(zonder);
}

// The decoded text of a part, UTF-8: transfer encoding, charset, byte-order mark and
// format=flowed undone, HTML without its markup.
std::string DeelTekst(GMimePart* deel) {
    GMimeContentEncoding codering;
    std::string bytes = Inhoud(deel, &codering);
    if (codering != GMIME_CONTENT_ENCODING_QUOTEDPRINTABLE &&
        codering != GMIME_CONTENT_ENCODING_BASE64 && DraagtQuotedPrintable(bytes))
        bytes = OntQuotedPrintable(bytes);
    GMimeObject* o = GMIME_OBJECT(deel);
    std::string utf8 = NaarUtf8(bytes, g_mime_object_get_content_type_parameter(o, "charset"));
    if (IsSoort(o, "text", "html"))
        return HtmlNaarTekst(utf8);
    const char* vorm = g_mime_object_get_content_type_parameter(o, "format");
    if (vorm && KleineLettersAZ(vorm) == "flowed") {
        const char* delSp = g_mime_object_get_content_type_parameter(o, "delsp");
        return OntvouwFlowed(utf8, delSp && KleineLettersAZ(delSp) == "yes");
    }
    return utf8;
}

// Whether the bytes of an attachment read as text: no NUL byte (UTF-16 aside).
bool IsTekstInhoud(std::string_view bytes) {
    if (bytes.starts_with("\xff\xfe") || bytes.starts_with("\xfe\xff"))
        return true;
    return bytes.find('\0') == std::string_view::npos;
}

std::string Herkomst(GMimeObject* o) {
    if (GMIME_IS_MESSAGE_PART(o))
        return "een doorgestuurd bericht (bijlage)";
    const char* naam = g_mime_part_get_filename(GMIME_PART(o));
    if (naam && *naam)
        return "de bijlage \"" + std::string(naam) + "\"";
    return "een tweede tekstdeel van het bericht";
}

// The message's own text and the further texts of its enclosed messages and attachments.
void LeesTeksten(GMimeMessage* bericht, Bericht& b, int diepte = 0) {
    Tekstdelen delen;
    ZoekTekstdelen(g_mime_message_get_mime_part(bericht), delen);
    if (GMimePart* deel = delen.tekst ? delen.tekst : delen.html)
        b.regels = TekstRegels(DeelTekst(deel));
    for (GMimeObject* o : delen.bijgevoegd) {
        if (b.bijgevoegd.size() >= MaxBijgevoegd)
            break;
        BijgevoegdeTekst t;
        t.herkomstUtf8 = Herkomst(o);
        if (GMIME_IS_MESSAGE_PART(o)) {
            GMimeMessage* binnen = g_mime_message_part_get_message(GMIME_MESSAGE_PART(o));
            if (!binnen || diepte >= 5)
                continue;
            Bericht ingesloten;
            LeesTeksten(binnen, ingesloten, diepte + 1);
            t.regels = std::move(ingesloten.regels);
            b.bijgevoegd.push_back(std::move(t));
            for (BijgevoegdeTekst& verder : ingesloten.bijgevoegd) {
                verder.herkomstUtf8 += " in " + Herkomst(o);
                b.bijgevoegd.push_back(std::move(verder));
            }
            continue;
        }
        GMimeContentEncoding codering;
        if (!IsTekstInhoud(Inhoud(GMIME_PART(o), &codering)))
            continue;
        t.regels = TekstRegels(DeelTekst(GMIME_PART(o)));
        b.bijgevoegd.push_back(std::move(t));
    }
}

// --- HTML to text ---

// A character reference as UTF-8; &#0; is no character either.
void VoegCodepuntToe(std::string& uit, char32_t c) {
    VoegUtf8Toe(uit, c == 0 ? 0xFFFD : c);
}

struct Entiteit {
    std::string_view naam;
    char32_t teken;
};
constexpr Entiteit Entiteiten[] = {
    {"amp", '&'},     {"lt", '<'},      {"gt", '>'},      {"quot", '"'},    {"apos", '\''},
    {"nbsp", 0xA0},   {"euro", 0x20AC}, {"eacute", 0xE9}, {"euml", 0xEB},   {"egrave", 0xE8},
    {"ecirc", 0xEA},  {"aacute", 0xE1}, {"auml", 0xE4},   {"agrave", 0xE0}, {"aring", 0xE5},
    {"ouml", 0xF6},   {"oacute", 0xF3}, {"oslash", 0xF8}, {"uuml", 0xFC},   {"uacute", 0xFA},
    {"iuml", 0xEF},   {"iacute", 0xED}, {"ccedil", 0xE7}, {"ntilde", 0xF1}, {"szlig", 0xDF},
    {"Eacute", 0xC9}, {"Ouml", 0xD6},   {"Oslash", 0xD8}, {"Uuml", 0xDC},   {"Auml", 0xC4},
    {"Aring", 0xC5},  {"copy", 0xA9},
};

// Resolves one character reference at s[i] == '&'; the length used, 0 when it is none.
std::size_t LeesEntiteit(std::string_view s, std::size_t i, std::string& uit) {
    const auto puntkomma = s.find(';', i + 1);
    if (puntkomma == std::string_view::npos || puntkomma - i > 12)
        return 0;
    const std::string_view naam = s.substr(i + 1, puntkomma - i - 1);
    if (naam.size() >= 2 && naam[0] == '#') {
        const bool hex = naam[1] == 'x' || naam[1] == 'X';
        const std::string_view cijfers = naam.substr(hex ? 2 : 1);
        if (cijfers.empty())
            return 0;
        char32_t c = 0;
        for (char d : cijfers) {
            int w = d >= '0' && d <= '9' ? d - '0' : -1;
            if (hex && w < 0)
                w = d >= 'a' && d <= 'f' ? d - 'a' + 10 : d >= 'A' && d <= 'F' ? d - 'A' + 10 : -1;
            if (w < 0)
                return 0;
            c = c * (hex ? 16 : 10) + static_cast<char32_t>(w);
        }
        VoegCodepuntToe(uit, c);
        return puntkomma - i + 1;
    }
    for (const Entiteit& e : Entiteiten)
        if (e.naam == naam) {
            VoegCodepuntToe(uit, e.teken);
            return puntkomma - i + 1;
        }
    return 0;
}

// Where "</naam" starts in s (letters compared in capitals), npos when nowhere.
std::size_t ZoekSluittag(std::string_view s, std::string_view naam) {
    for (auto pos = s.find("</"); pos != std::string_view::npos; pos = s.find("</", pos + 2))
        if (HoofdlettersAZ(s.substr(pos + 2, naam.size())) == naam)
            return pos;
    return std::string_view::npos;
}

} // namespace

std::string HtmlNaarTekst(std::string_view html) {
    std::string uit;
    uit.reserve(html.size());
    std::size_t i = 0;
    while (i < html.size()) {
        const char c = html[i];
        if (c == '<') {
            const auto eind = html.find('>', i + 1);
            if (eind == std::string_view::npos)
                break; // an unfinished tag: the rest is markup
            std::string tag = HoofdlettersAZ(html.substr(i + 1, eind - i - 1));
            const bool sluit = !tag.empty() && tag.front() == '/';
            if (sluit)
                tag.erase(0, 1);
            const auto naamEind = tag.find_first_of(" \t\r\n/");
            const std::string naam = tag.substr(0, naamEind);
            i = eind + 1;
            if (!sluit &&
                (naam == "STYLE" || naam == "SCRIPT" || naam == "HEAD" || naam == "TITLE")) {
                // Leave the content out, up to the closing tag.
                const auto slot = ZoekSluittag(html.substr(i), naam);
                if (slot == std::string_view::npos)
                    break;
                i += slot;
                continue;
            }
            // A line break ends a line always; a block element (its start and its end
            // together) gives one line break, so a paragraph per line doubles nothing.
            if (naam == "BR")
                uit += '\n';
            else if ((naam == "P" || naam == "DIV" || naam == "TR" || naam == "LI" ||
                      naam == "TABLE" || naam == "H1" || naam == "H2" || naam == "H3" ||
                      naam == "BLOCKQUOTE" || naam == "PRE" || naam == "HR" || naam == "UL" ||
                      naam == "OL") &&
                     !uit.empty() && uit.back() != '\n')
                uit += '\n';
            continue;
        }
        if (c == '&') {
            if (const std::size_t n = LeesEntiteit(html, i, uit)) {
                i += n;
                continue;
            }
        }
        if (c == '\r' || c == '\n' || c == '\t') {
            // Line breaks in the source are blanks in HTML.
            if (uit.empty() || (uit.back() != ' ' && uit.back() != '\n'))
                uit += ' ';
            ++i;
            continue;
        }
        uit += c;
        ++i;
    }
    // A non-breaking blank is a blank to the reader.
    std::string schoon;
    schoon.reserve(uit.size());
    for (std::size_t k = 0; k < uit.size(); ++k) {
        if (uit.compare(k, 2, "\xc2\xa0") == 0) {
            schoon += ' ';
            ++k;
        } else {
            schoon += uit[k];
        }
    }
    return schoon;
}

Bericht LeesBericht(std::string ruw) {
    Bericht b;
    const BerichtKop kop = LeesKop(ruw);
    b.afzender = OntKop(kop.Waarde("From"));
    b.onderwerp = OntKop(kop.Waarde("Subject"));
    b.kenmerk = BerichtKenmerk(kop, ruw);
    {
        GRef<GMimeStream> stroom(g_mime_stream_mem_new_with_byte_array(VeiligeKopie(kop, ruw)));
        GRef<GMimeParser> parser(g_mime_parser_new_with_stream(stroom.get()));
        GRef<GMimeMessage> bericht(g_mime_parser_construct_message(parser.get(), Opties()));
        if (bericht)
            LeesTeksten(bericht.get(), b);
    }
    b.bron = std::move(ruw);
    return b;
}

BerichtBestand LeesBerichtBestand(const std::filesystem::path& pad) {
    BerichtBestand uit;
    std::error_code ec;
    const auto grootte = std::filesystem::file_size(pad, ec);
    if (!ec && grootte > MaxBerichtBestand) {
        uit.fout = "Het bericht " + pad.string() + " is groter dan 64 MB en wordt niet gelezen.";
        return uit;
    }
    Gelezen gelezen = LeesBestand(pad, ec ? MaxBerichtBestand : grootte);
    if (gelezen.fout)
        uit.fout = gelezen.fout->Tekst();
    else if (!gelezen.bestaat)
        uit.fout = "Het bericht " + pad.string() + " bestaat niet.";
    else
        uit.bericht = LeesBericht(std::move(gelezen.inhoud));
    return uit;
}

namespace {

// A text for a header: Windows-1252 to UTF-8, control characters as blanks.
std::string KopTekst(std::string_view cp1252) {
    std::string t = Cp1252NaarUtf8(cp1252);
    for (char& c : t)
        if (static_cast<unsigned char>(c) < 32 || c == 127)
            c = ' ';
    return t;
}

GRef<GMimeStream> Stroom(std::string_view bytes) {
    return GRef<GMimeStream>(g_mime_stream_mem_new_with_buffer(bytes.data(), bytes.size()));
}

void ZetInhoud(GMimePart* deel, std::string_view bytes) {
    GRef<GMimeStream> s = Stroom(bytes);
    GRef<GMimeDataWrapper> w(
        g_mime_data_wrapper_new_with_stream(s.get(), GMIME_CONTENT_ENCODING_DEFAULT));
    g_mime_part_set_content(deel, w.get());
}

GMimePart* Tekstdeel(const std::vector<std::string>& regels) {
    bool ascii = true;
    std::string utf8;
    for (const std::string& r : regels) {
        for (char c : r)
            ascii = ascii && ((c >= 32 && c <= 126) || c == '\t');
        ascii = ascii && r.size() <= 998;
        utf8 += Cp1252NaarUtf8(r);
        utf8 += "\r\n";
    }
    GMimeTextPart* t = g_mime_text_part_new_with_subtype("plain");
    g_mime_object_set_content_type_parameter(GMIME_OBJECT(t), "charset",
                                             ascii ? "us-ascii" : "utf-8");
    ZetInhoud(GMIME_PART(t), utf8);
    g_mime_part_set_content_encoding(GMIME_PART(t), ascii ? GMIME_CONTENT_ENCODING_7BIT
                                                          : GMIME_CONTENT_ENCODING_QUOTEDPRINTABLE);
    return GMIME_PART(t);
}

GMimePart* Bijlagedeel(const MailBijlage& b) {
    const std::string soort = InhoudSoort(b.naamUtf8);
    const auto streep = soort.find('/');
    GMimePart* deel = g_mime_part_new_with_type(soort.substr(0, streep).c_str(),
                                                soort.substr(streep + 1).c_str());
    std::string naam = b.naamUtf8;
    for (char& c : naam)
        if (static_cast<unsigned char>(c) < 32 || c == 127)
            c = '_';
    g_mime_part_set_filename(deel, naam.c_str());
    ZetInhoud(deel, b.inhoud);
    g_mime_part_set_content_encoding(deel, GMIME_CONTENT_ENCODING_BASE64);
    return deel;
}

} // namespace

std::variant<UitgaandeMail, std::string> StelMailSamen(const MailOpmaak& m) {
    if (std::string fout = AdresFout(m); !fout.empty())
        return fout;
    StartGMime();
    GRef<GMimeMessage> bericht(g_mime_message_new(TRUE));
    GMimeMessage* b = bericht.get();
    const std::string naam = KopTekst(m.afzenderNaam);
    g_mime_message_add_mailbox(b, GMIME_ADDRESS_TYPE_FROM, naam.empty() ? nullptr : naam.c_str(),
                               m.afzenderAdres.c_str());
    for (const std::string& o : m.ontvangers)
        g_mime_message_add_mailbox(b, GMIME_ADDRESS_TYPE_TO, nullptr, o.c_str());
    if (!m.antwoordAdres.empty())
        g_mime_message_add_mailbox(b, GMIME_ADDRESS_TYPE_REPLY_TO, nullptr,
                                   m.antwoordAdres.c_str());
    g_mime_message_set_subject(b, KopTekst(m.onderwerp).c_str(), "utf-8");
    GDateTime* tijd = g_date_time_new_from_unix_local(
        std::chrono::duration_cast<std::chrono::seconds>(m.tijd.time_since_epoch()).count());
    g_mime_message_set_date(b, tijd);
    g_date_time_unref(tijd);
    const std::string domein = m.afzenderAdres.substr(m.afzenderAdres.find('@') + 1);
    GTekst id(g_mime_utils_generate_message_id(domein.c_str()));
    g_mime_message_set_message_id(b, id.get());
    if (!m.mailer.empty())
        g_mime_object_set_header(GMIME_OBJECT(b), "X-Mailer", KopTekst(m.mailer).c_str(), "utf-8");
    GMimePart* tekst = Tekstdeel(m.regels);
    if (m.bijlagen.empty()) {
        g_mime_message_set_mime_part(b, GMIME_OBJECT(tekst));
    } else {
        GRef<GMimeMultipart> mp(g_mime_multipart_new_with_subtype("mixed"));
        g_mime_multipart_add(mp.get(), GMIME_OBJECT(tekst));
        for (const MailBijlage& bijlage : m.bijlagen) {
            GRef<GMimePart> deel(Bijlagedeel(bijlage));
            g_mime_multipart_add(mp.get(), GMIME_OBJECT(deel.get()));
        }
        g_mime_message_set_mime_part(b, GMIME_OBJECT(mp.get()));
    }
    g_object_unref(tekst);

    GMimeFormatOptions* opmaak = g_mime_format_options_new();
    g_mime_format_options_set_newline_format(opmaak, GMIME_NEWLINE_FORMAT_DOS);
    GRef<GMimeStream> uit(g_mime_stream_mem_new());
    g_mime_object_write_to_stream(GMIME_OBJECT(b), opmaak, uit.get());
    g_mime_format_options_free(opmaak);
    GByteArray* a = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(uit.get()));
    std::string tekstUit(reinterpret_cast<const char*>(a->data), a->len);
    return UitgaandeMail{m.afzenderAdres, m.ontvangers, std::move(tekstUit)};
}

std::variant<UitgaandeMail, std::string>
StelMailSamen(const std::variant<MailOpmaak, std::string>& opmaak) {
    if (const auto* fout = std::get_if<std::string>(&opmaak))
        return *fout;
    return StelMailSamen(std::get<MailOpmaak>(opmaak));
}

namespace {

void VerzamelDelen(GMimeObject* o, std::vector<BerichtDeel>& delen, int diepte) {
    if (!o || diepte > 50)
        return;
    if (GMIME_IS_MULTIPART(o)) {
        GMimeMultipart* mp = GMIME_MULTIPART(o);
        for (int i = 0; i < g_mime_multipart_get_count(mp); ++i)
            VerzamelDelen(g_mime_multipart_get_part(mp, i), delen, diepte + 1);
        return;
    }
    if (!GMIME_IS_PART(o))
        return;
    BerichtDeel deel;
    GMimeContentType* ct = g_mime_object_get_content_type(o);
    if (ct) {
        GTekst soort(g_mime_content_type_get_mime_type(ct));
        deel.soort = soort ? soort.get() : "";
    }
    if (const char* naam = g_mime_part_get_filename(GMIME_PART(o)))
        deel.naamUtf8 = naam;
    if (const char* ts = g_mime_object_get_content_type_parameter(o, "charset"))
        deel.tekenset = ts;
    GMimeDataWrapper* dw = g_mime_part_get_content(GMIME_PART(o));
    if (dw) {
        GRef<GMimeStream> uit(g_mime_stream_mem_new());
        g_mime_data_wrapper_write_to_stream(dw, uit.get());
        GByteArray* a = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(uit.get()));
        deel.inhoud.assign(reinterpret_cast<const char*>(a->data), a->len);
    }
    delen.push_back(std::move(deel));
}

} // namespace

std::vector<BerichtDeel> BerichtDelen(const std::string& ruw) {
    std::vector<BerichtDeel> delen;
    const BerichtKop kop = LeesKop(ruw);
    GRef<GMimeStream> stroom(g_mime_stream_mem_new_with_byte_array(VeiligeKopie(kop, ruw)));
    GRef<GMimeParser> parser(g_mime_parser_new_with_stream(stroom.get()));
    GRef<GMimeMessage> bericht(g_mime_parser_construct_message(parser.get(), Opties()));
    if (bericht)
        VerzamelDelen(g_mime_message_get_mime_part(bericht.get()), delen, 0);
    return delen;
}

} // namespace koersgok
