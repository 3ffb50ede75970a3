#pragma once

#include "Server/Endpoints.h"
#include "Server/HttpRequest.h"

namespace Server {

// The HTTP side of the endpoints: which endpoint a method and path name, and what of the request
// it is given. A path names no endpoint: NOT_FOUND in the protocol's error shape.
class EndpointRoutes {
public:
    explicit EndpointRoutes(Endpoints& endpoints) : _endpoints(endpoints) {}

    Endpoints::Reply Answer(const HttpRequest& request) const;

private:
    Endpoints& _endpoints;
};

} // namespace Server
