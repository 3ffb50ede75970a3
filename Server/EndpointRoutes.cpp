/*
 * Picks the endpoint for a request's method and path and hands it the parts of the request it
 * takes. The table of exact paths is searched first, then the two path shapes that carry two
 * variable segments: functions and documents. What matches none of them, including a known path
 * with the wrong method, gets the 404 reply. Tokens and bodies are passed on unread, for the
 * endpoints to check.
 */
#include "Server/EndpointRoutes.h"

#include <array>
#include <charconv>
#include <optional>
#include <string_view>

namespace Server {

namespace {

struct FixedRoute {
    std::string_view method;
    std::string_view path;
    // A plain function pointer: the table's lambdas capture nothing, so they convert to it and the
    // table can be constexpr.
    Endpoints::Reply (*answer)(Endpoints&, const HttpRequest&);
};

constexpr std::array FixedRoutes = {
    FixedRoute{"GET", "/v1/health", [](Endpoints& endpoints, const HttpRequest&) { return endpoints.Health(); }},
    FixedRoute{"POST", "/v1/auth/anonymous", [](Endpoints& endpoints, const HttpRequest& request) { return endpoints.SignInAnonymously(request.caller); }},
    FixedRoute{"POST", "/v1/auth/refresh", [](Endpoints& endpoints, const HttpRequest& request) { return endpoints.Refresh(request.body); }},
    FixedRoute{"POST", "/v1/auth/signout",
        [](Endpoints& endpoints, const HttpRequest& request) { return endpoints.SignOut(request.authorization); }},
    FixedRoute{"POST", "/v1/identity/token",
        [](Endpoints& endpoints, const HttpRequest& request) { return endpoints.IssuePlatformIdToken(request.body, request.fromLoopback); }},
    FixedRoute{"POST", "/v1/auth/phone/send", [](Endpoints& endpoints, const HttpRequest& request) { return endpoints.SendPhoneCode(request.body, request.caller); }},
    FixedRoute{"POST", "/v1/auth/credential",
        [](Endpoints& endpoints, const HttpRequest& request) { return endpoints.SignInWithCredential(request.body); }},
    FixedRoute{"POST", "/v1/auth/link",
        [](Endpoints& endpoints, const HttpRequest& request) { return endpoints.LinkCredential(request.authorization, request.body); }},
};

// "%XY" is a byte; a broken escape stays as it is. A "+" is itself in a path.
std::string PercentDecoded(std::string_view text)
{
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned char byte = 0;
        // Both digits must be there and both must be read: "%41" becomes "A", while "%4" at the
        // end and "%4G" stay as they are, since from_chars then stops before the third character.
        const bool escape = text[i] == '%' && i + 2 < text.size()
            && std::from_chars(text.data() + i + 1, text.data() + i + 3, byte, 16).ptr == text.data() + i + 3;
        if (escape) {
            decoded += static_cast<char>(byte);
            // Steps over the two digits; the loop itself steps over the "%".
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

// The two segments after the prefix, decoded; none when the path has another shape.
struct TwoSegments {
    std::string first;
    std::string second;
};

std::optional<TwoSegments> SegmentsAfter(std::string_view prefix, std::string_view path)
{
    // substr stops at the end of a shorter path, so such a path simply compares unequal.
    if (path.substr(0, prefix.size()) != prefix) {
        return std::nullopt;
    }
    const std::string_view rest = path.substr(prefix.size());
    const std::size_t slash = rest.find('/');
    // Exactly two non-empty segments pass: "a/b" does, while "a", "/b", "a/" and "a/b/c" do not.
    if (slash == std::string_view::npos || slash == 0 || slash + 1 == rest.size() || rest.find('/', slash + 1) != std::string_view::npos) {
        return std::nullopt;
    }
    // Decoded only after the split, so an escaped slash stays inside its segment: "a%2Fb/c" gives
    // "a/b" and "c".
    return TwoSegments{PercentDecoded(rest.substr(0, slash)), PercentDecoded(rest.substr(slash + 1))};
}

} // namespace

Endpoints::Reply EndpointRoutes::Answer(const HttpRequest& request) const
{
    for (const FixedRoute& route : FixedRoutes) {
        // Both comparisons are exact, so a trailing slash or a method in lower case does not
        // match.
        if (route.method == request.method && route.path == request.path) {
            return route.answer(_endpoints, request);
        }
    }
    // Functions answer to POST alone; with another method the path also fails the documents prefix
    // and ends at the 404.
    if (const auto function = SegmentsAfter("/v1/functions/", request.path); function && request.method == "POST") {
        return _endpoints.Call(function->first, function->second, request.authorization, request.body);
    }
    // Another method on a document path falls out of this block to the same 404 as an unknown
    // path.
    if (const auto document = SegmentsAfter("/v1/documents/", request.path)) {
        if (request.method == "GET") {
            return _endpoints.GetDocument(document->first, document->second, request.authorization);
        }
        if (request.method == "PUT") {
            return _endpoints.SetDocument(document->first, document->second, request.authorization, request.body);
        }
        if (request.method == "PATCH") {
            return _endpoints.UpdateDocument(document->first, document->second, request.authorization, request.body);
        }
    }
    return Endpoints::Error(404, "NOT_FOUND", "no such endpoint");
}

} // namespace Server
