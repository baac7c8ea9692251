#pragma once
// Building participation messages as a browser and a mail program make them: the form's
// fields form-encoded, that text in quoted-printable, in a message with a header.

#include <string>
#include <utility>
#include <vector>

namespace koersgok::test {

using Velden = std::vector<std::pair<std::string, std::string>>;

// "key=value&key=value" as a browser encodes a submitted form: letters, digits and "*-._"
// as they are, a blank as '+', a line break of a text area as %0D%0A, every other byte as
// %XX. Values are Windows-1252 bytes.
std::string FormulierCodering(const Velden& velden);

// Quoted-printable as a mail program writes it: '=' as =3D, bytes outside printable ASCII as
// =XX, lines of at most 76 characters ended by a soft break '='.
std::vector<std::string> QpRegels(const std::string& tekst, std::size_t breedte = 76);

// A whole message: From, To, Subject and the body lines, joined by the line end.
std::string Bericht(const std::string& onderwerp, const std::vector<std::string>& regels,
                    const std::string& eol = "\r\n",
                    const std::string& afzender = "Jan <jan@example.org>");

} // namespace koersgok::test
