/*
 * Stores a redemption's order as one row in orders, taking the id and the creation time from the
 * caller rather than making them here.
 */
#include "Server/Orders.h"

#include "Server/Store.h"

namespace Server {

void Orders::Place(const Order& order)
{
    _store.Prepare("INSERT INTO orders (order_id, uid, product_id, tokens, delivery_email, created_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6)")
        .Bind(1, order.orderId)
        .Bind(2, order.uid)
        .Bind(3, order.productId)
        .Bind(4, order.tokens)
        .Bind(5, order.deliveryEmail)
        .Bind(6, order.createdAtMs)
        .Run();
}

} // namespace Server
