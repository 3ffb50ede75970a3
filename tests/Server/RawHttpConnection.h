#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

// A plain TCP connection to a server on loopback that sends bytes exactly as given, for requests
// no HTTP client would make, and reads the answers as they come.
class RawHttpConnection {
public:
    struct Response {
        int status = 0;
        std::string body;
    };

    explicit RawHttpConnection(int port);
    ~RawHttpConnection();
    RawHttpConnection(const RawHttpConnection&) = delete;
    RawHttpConnection& operator=(const RawHttpConnection&) = delete;

    // False once the server has closed its side.
    bool Send(std::string_view bytes);
    // The next whole response (framed by its Content-Length); none when the connection closed or
    // the bound passed first.
    std::optional<Response> ReadResponse(std::chrono::milliseconds bound = std::chrono::seconds(10));
    // True when the server closes the connection within the bound and sends nothing more before.
    bool ClosedByServer(std::chrono::milliseconds bound = std::chrono::seconds(10));

private:
    // Appends what arrives within the bound; false when the connection is closed or the bound passed.
    bool ReadMore(std::chrono::steady_clock::time_point deadline);

    int _socket = -1;
    std::string _received;
};
