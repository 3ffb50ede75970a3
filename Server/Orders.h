#pragma once

#include <cstdint>
#include <string>

namespace Server {

class Store;

// The gift-card orders redemptions placed, for delivery. Inside the caller's transaction.
class Orders {
public:
    explicit Orders(Store& store) : _store(store) {}

    struct Order {
        std::string orderId;
        std::string uid;
        std::string productId;
        std::int64_t tokens = 0;
        std::string deliveryEmail;
        std::int64_t createdAtMs = 0;
    };

    void Place(const Order& order);

private:
    Store& _store;
};

} // namespace Server
