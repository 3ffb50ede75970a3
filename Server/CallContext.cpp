#include "Server/CallContext.h"

namespace Server {

CallContext::CallContext(Store& store, AuthStore& auth, const ServerConfig& config, std::string uid, std::string sessionId, std::int64_t nowMs)
    : auth(auth),
      ledger(store),
      earns(store),
      documents(store),
      orders(store),
      referrals(store),
      scores(store),
      config(config),
      uid(std::move(uid)),
      sessionId(std::move(sessionId)),
      nowMs(nowMs)
{
}

} // namespace Server
