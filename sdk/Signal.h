#pragma once
// Signal: an event of a service object that handlers subscribe to and unsubscribe from, as the
// phone SDKs' events work. Emitting runs a copy of the handler list, so a handler may
// unsubscribe itself (or others) while the event is being delivered.
#include <functional>
#include <utility>
#include <vector>

namespace sdk {

template <class... Args>
class Signal {
 public:
  using Handler = std::function<void(Args...)>;
  using Id = unsigned long long;

  Id Subscribe(Handler handler) {
    Id id = ++lastId_;
    handlers_.emplace_back(id, std::move(handler));
    return id;
  }
  void Unsubscribe(Id id) {
    std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
  }
  void Clear() { handlers_.clear(); }
  size_t Count() const { return handlers_.size(); }

  void Emit(Args... args) const {
    auto copy = handlers_;
    for (auto& [id, handler] : copy)
      if (Subscribed(id)) handler(args...);
  }

 private:
  bool Subscribed(Id id) const {
    for (auto& h : handlers_)
      if (h.first == id) return true;
    return false;
  }
  std::vector<std::pair<Id, Handler>> handlers_;
  Id lastId_ = 0;
};

}  // namespace sdk
