#pragma once
// A strict reading of the pages the program writes: whether they parse as HTML without the
// browser having to guess. Checks that every tag ends, attribute values are quoted, elements
// are closed in the order they were opened (p and li may stay open, as HTML allows), and text
// holds no bare '<' and no '&' outside a known entity. The program writes no scripts, so a
// <script> element counts as a problem too.

#include <string>
#include <string_view>
#include <vector>

namespace koersgok::test {

// The problems found, each with its byte position; empty when the page reads cleanly.
std::vector<std::string> ControleerHtml(std::string_view html);

// The values of an attribute on every tag of a kind, in order (e.g. every href of <a>).
std::vector<std::string> AttribuutWaarden(std::string_view html, std::string_view tag,
                                          std::string_view attribuut);

} // namespace koersgok::test
