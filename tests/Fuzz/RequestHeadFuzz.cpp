// The check of a request's raw head on any bytes, as a client may send them: it must never crash or
// read outside the head (the sanitizers watch), and a head it accepts holds no byte that could end a
// header line early or hide one.
#include "Server/RequestHeadCheck.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view head(reinterpret_cast<const char*>(data), size);
    const auto refusal = Server::RequestHeadCheck::Check(head);
    const std::string_view lines = head.substr(0, head.find("\r\n\r\n"));
    if (!refusal && lines.find('\0') != std::string_view::npos) {
        std::abort();
    }
    return 0;
}
