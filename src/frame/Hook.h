#pragma once
// Calls from a lower library up into a higher one. The lower library declares
// the hook under a name; the program installs every hook at start-up, and
// missingHooks() names the ones still empty, so a hook nobody installed is a
// start-up failure instead of a call that quietly does nothing.
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace hookRegistry {
void add(const void* hook, const char* name, bool (*isSet)(const void*));
void remove(const void* hook);
}  // namespace hookRegistry

// The names of every live hook that has nothing installed, in creation order.
std::vector<std::string> missingHooks();

template <class Signature>
class THook;

template <class R, class... Args>
class THook<R(Args...)> {
    static_assert(std::is_void_v<R> || std::is_default_constructible_v<R>,
                  "a hook's result must have a default for the empty hook");

  public:
    using Function = std::function<R(Args...)>;

    explicit THook(const char* name) : name_(name) { hookRegistry::add(this, name, &isSet); }
    ~THook() { hookRegistry::remove(this); }
    THook(const THook&) = delete;
    // Takes over the other hook's installed call; the name stays (so a whole
    // hook struct can be emptied by assigning a new one).
    THook& operator=(const THook& other) {
        fn_ = other.fn_;
        return *this;
    }

    THook& operator=(Function f) {
        fn_ = std::move(f);
        return *this;
    }
    explicit operator bool() const { return static_cast<bool>(fn_); }
    const char* name() const { return name_; }

    // Runs the installed call. An empty hook (a library tested on its own)
    // does nothing and gives the result type's default.
    R operator()(Args... args) const {
        if (!fn_) {
            if constexpr (std::is_void_v<R>)
                return;
            else
                return R{};
        }
        return fn_(std::forward<Args>(args)...);
    }

  private:
    static bool isSet(const void* self) { return static_cast<bool>(static_cast<const THook*>(self)->fn_); }

    const char* name_;
    Function fn_;
};
