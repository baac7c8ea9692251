/*
 * Checks a page strictly, in one pass over its bytes, and collects every problem instead of
 * stopping at the first. LoopTags walks the page: text between tags is checked for stray '&',
 * comments and "<!" declarations are skipped, and each tag is parsed by LeesTag and passed to a
 * callback. ControleerHtml's callback keeps a stack of open element names to check nesting,
 * letting p and li be closed implicitly. AttribuutWaarden reuses the same walk only to collect
 * attribute values and discards the problems. Each problem text ends with the byte position it
 * refers to.
 */
#include "support/htmlcontrole.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace koersgok::test {

namespace {

// Only ASCII letters change. The cast to unsigned char keeps bytes above 127 valid arguments for
// tolower.
std::string Klein(std::string_view s) {
    std::string uit(s);
    for (char& c : uit)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return uit;
}

// These elements never take a closing tag, so they are not pushed on the stack of open elements.
// The name has already been lower-cased.
bool IsLeeg(const std::string& tag) {
    constexpr std::array<std::string_view, 7> leeg{"meta", "br",    "img", "link",
                                                   "hr",   "input", "col"};
    return std::find(leeg.begin(), leeg.end(), tag) != leeg.end();
}

bool MagOpenBlijven(const std::string& tag) {
    return tag == "p" || tag == "li";
}

// s is the text between '&' and ';'. "#233" and "#x41" pass, and so do the six names listed. "#"
// and "#x" alone fail because no digits follow.
bool IsEntiteit(std::string_view s) {
    constexpr std::array<std::string_view, 6> namen{"amp", "lt", "gt", "quot", "nbsp", "apos"};
    if (s.empty())
        return false;
    if (s[0] == '#') {
        const bool hex = s.size() > 1 && (s[1] == 'x' || s[1] == 'X');
        const std::string_view cijfers = s.substr(hex ? 2 : 1);
        return !cijfers.empty() && std::all_of(cijfers.begin(), cijfers.end(), [&](char c) {
            return hex ? std::isxdigit(static_cast<unsigned char>(c)) != 0
                       : std::isdigit(static_cast<unsigned char>(c)) != 0;
        });
    }
    return std::find(namen.begin(), namen.end(), s) != namen.end();
}

struct Tag {
    std::string naam;
    bool sluit = false;     // </x>
    bool zelfsluit = false; // <x/>
    std::vector<std::pair<std::string, std::string>> attributen;
};

// Reads the tag that starts at html[i] == '<'; sets i after it. Empty name: no tag.
Tag LeesTag(std::string_view html, std::size_t& i, std::vector<std::string>& fouten) {
    // Positions in the error texts are bytes from the start of the page.
    Tag t;
    const std::size_t begin = i;
    ++i;
    if (i < html.size() && html[i] == '/') {
        t.sluit = true;
        ++i;
    }
    // The name may contain letters, digits, '-' and ':'. For "< b" the name is empty, because a
    // space follows the '<'.
    while (i < html.size() &&
           (std::isalnum(static_cast<unsigned char>(html[i])) || html[i] == '-' || html[i] == ':'))
        t.naam += html[i++];
    t.naam = Klein(t.naam);
    if (t.naam.empty()) {
        fouten.push_back("losse '<' op " + std::to_string(begin));
        return t;
    }
    // Each pass skips whitespace, then either ends the tag or reads one attribute.
    for (;;) {
        while (i < html.size() && std::isspace(static_cast<unsigned char>(html[i])))
            ++i;
        if (i >= html.size()) {
            fouten.push_back("tag zonder einde op " + std::to_string(begin));
            return t;
        }
        if (html[i] == '>') {
            ++i;
            return t;
        }
        if (html[i] == '/' && i + 1 < html.size() && html[i + 1] == '>') {
            t.zelfsluit = true;
            i += 2;
            return t;
        }
        std::string naam;
        while (i < html.size() && !std::isspace(static_cast<unsigned char>(html[i])) &&
               html[i] != '=' && html[i] != '>' && html[i] != '/')
            naam += html[i++];
        // This is a '/' that is not followed by '>'. Skipping one byte keeps the loop moving;
        // without it the same byte would be read forever.
        if (naam.empty()) {
            fouten.push_back("onleesbaar attribuut op " + std::to_string(i));
            ++i;
            continue;
        }
        std::string waarde;
        // An attribute without '=' is stored with an empty value.
        if (i < html.size() && html[i] == '=') {
            ++i;
            // An unquoted value is reported and the attribute is not stored. The next pass then
            // reads the value's bytes as a new attribute name.
            if (i >= html.size() || (html[i] != '"' && html[i] != '\'')) {
                fouten.push_back("attribuut " + naam + " zonder aanhalingstekens op " +
                                 std::to_string(i));
                continue;
            }
            const char quote = html[i++];
            const std::size_t eind = html.find(quote, i);
            // An unclosed quote uses up the rest of the page, so the walk ends after this tag.
            if (eind == std::string_view::npos) {
                fouten.push_back("attribuut " + naam + " zonder einde op " + std::to_string(i));
                i = html.size();
                return t;
            }
            waarde = std::string(html.substr(i, eind - i));
            // A '<' inside a quoted value is reported, but the value is still kept.
            if (waarde.find('<') != std::string::npos)
                fouten.push_back("'<' in attribuut " + naam + " op " + std::to_string(i));
            i = eind + 1;
        }
        // Attribute names are lower-cased; values are kept as written, with entities not decoded.
        t.attributen.emplace_back(Klein(naam), waarde);
    }
}

// Every '&' in text starts a known entity.
void ControleerTekst(std::string_view tekst, std::size_t positie,
                     std::vector<std::string>& fouten) {
    // Each '&' is matched with the next ';'. In "a & b;" the text between them is " b", which is
    // no entity, so that '&' is reported at its position in the page.
    for (std::size_t j = tekst.find('&'); j != std::string_view::npos; j = tekst.find('&', j + 1)) {
        const std::size_t eind = tekst.find(';', j);
        if (eind == std::string_view::npos || !IsEntiteit(tekst.substr(j + 1, eind - j - 1)))
            fouten.push_back("losse '&' op " + std::to_string(positie + j));
    }
}

// Both public functions share this walk. f receives each parsed tag together with the position of
// its '<'.
template <class F> void LoopTags(std::string_view html, std::vector<std::string>& fouten, F f) {
    std::size_t i = 0;
    // These three bytes at the very start are skipped, so the text check begins after them.
    if (html.substr(0, 3) == "\xEF\xBB\xBF")
        i = 3;
    while (i < html.size()) {
        const std::size_t lt = html.find('<', i);
        const std::size_t tekstEind = lt == std::string_view::npos ? html.size() : lt;
        ControleerTekst(html.substr(i, tekstEind - i), i, fouten);
        if (lt == std::string_view::npos)
            break;
        i = lt;
        // A comment is skipped whole, without checking its contents. An unclosed comment ends the
        // walk.
        if (html.substr(i, 4) == "<!--") {
            const std::size_t eind = html.find("-->", i);
            i = eind == std::string_view::npos ? html.size() : eind + 3;
            continue;
        }
        // Other "<!" constructs are skipped up to the next '>'.
        if (html.substr(i, 2) == "<!") {
            const std::size_t eind = html.find('>', i);
            i = eind == std::string_view::npos ? html.size() : eind + 1;
            continue;
        }
        const std::size_t positie = i;
        const Tag t = LeesTag(html, i, fouten);
        // When a '<' started no tag, its error is already recorded and reading resumes one byte
        // after it, treating what follows as text.
        if (!t.naam.empty())
            f(t, positie);
        else
            i = positie + 1;
    }
}

} // namespace

std::vector<std::string> ControleerHtml(std::string_view html) {
    std::vector<std::string> fouten;
    std::vector<std::string> open;
    LoopTags(html, fouten, [&](const Tag& t, std::size_t positie) {
        // Attribute values get the same '&' check as text. Their errors carry the tag's position.
        for (const auto& [naam, waarde] : t.attributen)
            ControleerTekst(waarde, positie, fouten);
        // The program writes no scripts: one here came from a text that was not escaped.
        if (t.naam == "script")
            fouten.push_back("<script> op " + std::to_string(positie));
        // Self-closing and void tags never enter the stack.
        if (!t.sluit) {
            if (t.zelfsluit || IsLeeg(t.naam))
                return;
            // A new <p> closes an open <p> that is on top of the stack.
            if (t.naam == "p" && !open.empty() && open.back() == "p")
                open.pop_back();
            open.push_back(t.naam);
            return;
        }
        // A closing tag first pops any open p or li above it. For "<ul><li>a<li>b</ul>" the stack
        // ul, li, li loses both li entries, and then ul matches.
        while (!open.empty() && open.back() != t.naam && MagOpenBlijven(open.back()))
            open.pop_back();
        // For "<b><i></b>" the top is i, which may not stay open, so "</b>" is reported along with
        // the open <i>, and the stack is left as it was.
        if (open.empty() || open.back() != t.naam) {
            fouten.push_back("</" + t.naam + "> zonder open <" + t.naam + "> op " +
                             std::to_string(positie) +
                             (open.empty() ? std::string() : " (open: <" + open.back() + ">)"));
            return;
        }
        open.pop_back();
    });
    // Elements still open at the end are reported, except p and li.
    for (const std::string& tag : open)
        if (!MagOpenBlijven(tag))
            fouten.push_back("<" + tag + "> niet gesloten");
    return fouten;
}

// Only opening and self-closing tags count. The tag and attribute are compared with lower-cased
// names, so the caller passes them in lower case.
std::vector<std::string> AttribuutWaarden(std::string_view html, std::string_view tag,
                                          std::string_view attribuut) {
    std::vector<std::string> fouten, uit;
    LoopTags(html, fouten, [&](const Tag& t, std::size_t) {
        if (t.sluit || t.naam != tag)
            return;
        for (const auto& [naam, waarde] : t.attributen)
            if (naam == attribuut)
                uit.push_back(waarde);
    });
    return uit;
}

} // namespace koersgok::test
