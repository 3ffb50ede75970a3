#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Server {

// The request line and headers as they came, checked before the HTTP parser reads them: where
// two readers of the same bytes could find different requests (framing), or where the head is
// larger than a request needs, the request is refused and its connection closed.
class RequestHeadCheck {
public:
    struct Refusal {
        int status = 400;
        std::string message;
    };

    // The head runs up to and with the blank line that ends it.
    static std::optional<Refusal> Check(std::string_view head);
    // A head past HttpLimits::MaxHeaderBytes, whether or not its end has come.
    static Refusal HeadersTooLarge();
};

} // namespace Server
