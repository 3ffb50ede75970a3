#pragma once

#include <cstdint>
#include <string>

namespace Server {

class Store;

// The gift-card orders redemptions placed, for delivery. Inside the caller's transaction.
class Orders {
public:
    struct Order {
        std::string orderId;
        std::string uid;
        std::string productId;
        std::int64_t tokens = 0;
        std::string deliveryEmail;
        std::int64_t createdAtMs = 0;
    };

    static void Place(Store& database, const Order& order);
};

} // namespace Server
