// The exchange bracket of one command operation, held for as long as the
// operation runs: begun when made, ended when it goes out of scope however
// the operation leaves (an exception included), so that no failure leaves
// the link busy for the rest of the run.
#pragma once

#include "link/comm/comm_layer.h"

namespace zk {

class ExchangeBracket {
 public:
  // A refused bracket takes its refusal at once, so that nothing of it is
  // left for the running exchange.
  ExchangeBracket() : begun_(CommBeginExchange()), refusal_(begun_ ? kLinkOk : CommCheckError()) {}
  ~ExchangeBracket() { end(); }
  ExchangeBracket(const ExchangeBracket&) = delete;
  ExchangeBracket& operator=(const ExchangeBracket&) = delete;

  bool begun() const { return begun_; }
  // 8 (not connected) or 6 (another exchange runs) when refused, else 0.
  LinkError refusal() const { return refusal_; }
  // Ends the exchange before the scope does; the outcome stays for
  // CommCheckError.
  void end() {
    if (begun_) CommEndExchange();
    begun_ = false;
  }

 private:
  bool begun_;
  LinkError refusal_;
};

}  // namespace zk
