#pragma once
// Multicast events and one-shot callbacks.
//
// Event<Args...> is the "Event..." convention: any number of subscribers, called in subscription order,
// staying subscribed until they unsubscribe. Callback<Args...> is the "On..." convention: one stored
// callback that runs once and is cleared before it runs (so it may store its successor).
//
// Raising never allocates, nor does subscribing again once an event has had as many subscriptions
// before (removed entries are kept for reuse), so objects that come and go subscribe for free. Handlers
// may subscribe or unsubscribe (themselves or others) while the event is being raised: new handlers are
// first called by the next raise, removed ones are skipped at once.

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

// Identifies one subscription; returned by Subscribe, accepted by Unsubscribe.
struct Subscription {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    // Subscribers are bound to this event's owner: copying an event copies none of them.
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }

    Subscription Subscribe(Handler aHandler) {
        std::unique_ptr<Entry> e;
        if (_spare.empty()) {
            e = std::make_unique<Entry>();
        } else {
            e = std::move(_spare.back());
            _spare.pop_back();
            *e = Entry{};
        }
        e->id = ++_nextId;
        e->handler = std::move(aHandler);
        _entries.push_back(std::move(e));
        ++_live;
        return Subscription{_nextId};
    }

    // Subscribes a member function; the same (object, function) pair can later be unsubscribed by name.
    template <class T, class R>
    Subscription Subscribe(T* aObject, R (T::*aMethod)(Args...)) {
        Subscription s = Subscribe([aObject, aMethod](Args... aArgs) { (aObject->*aMethod)(aArgs...); });
        Entry& e = *_entries.back();
        e.owner = aObject;
        static_assert(sizeof(aMethod) <= sizeof(e.method), "member function pointer larger than expected");
        std::memcpy(e.method, &aMethod, sizeof(aMethod));
        return s;
    }

    // Subscribes a handler on behalf of aOwner, which can later take back its latest subscription.
    Subscription Subscribe(const void* aOwner, Handler aHandler) {
        Subscription s = Subscribe(std::move(aHandler));
        _entries.back()->owner = aOwner;
        return s;
    }

    // Removes aOwner's latest subscription (of any kind); false when it has none.
    bool UnsubscribeLast(const void* aOwner) {
        for (size_t i = _entries.size(); i-- > 0;) {
            if (_entries[i]->alive && _entries[i]->owner == aOwner) return RemoveAt(i);
        }
        return false;
    }

    // Removes that subscription; false when it was not (or no longer) subscribed.
    bool Unsubscribe(Subscription aSubscription) {
        for (size_t i = _entries.size(); i-- > 0;) {
            if (_entries[i]->alive && _entries[i]->id == aSubscription.id) return RemoveAt(i);
        }
        return false;
    }

    // Removes the latest subscription of that (object, function) pair, like removing a delegate.
    template <class T, class R>
    bool Unsubscribe(T* aObject, R (T::*aMethod)(Args...)) {
        unsigned char key[sizeof(Entry::method)] = {};
        std::memcpy(key, &aMethod, sizeof(aMethod));
        for (size_t i = _entries.size(); i-- > 0;) {
            Entry& e = *_entries[i];
            if (e.alive && e.owner == aObject && std::memcmp(e.method, key, sizeof(key)) == 0) {
                return RemoveAt(i);
            }
        }
        return false;
    }

    // Removes every member-function subscription of that object.
    void UnsubscribeAll(const void* aObject) {
        for (size_t i = _entries.size(); i-- > 0;) {
            if (_entries[i]->alive && _entries[i]->owner == aObject) RemoveAt(i);
        }
    }

    void Clear() {
        for (size_t i = _entries.size(); i-- > 0;) {
            if (_entries[i]->alive) RemoveAt(i);
        }
    }

    void Raise(Args... aArgs) {
        // Only those subscribed when the raise starts are called. Entries are heap-stable, so a handler
        // may subscribe others (growing the list) or unsubscribe itself while it runs.
        const size_t count = _entries.size();
        ++_raising;
        for (size_t i = 0; i < count; ++i) {
            Entry* e = _entries[i].get();
            if (e->alive) e->handler(aArgs...);
        }
        if (--_raising == 0 && _holes) Compact();
    }
    void operator()(Args... aArgs) { Raise(aArgs...); }

    // Number of live subscriptions.
    int Count() const { return _live; }
    bool Empty() const { return _live == 0; }

private:
    struct Entry {
        uint64_t id = 0;
        const void* owner = nullptr;
        alignas(void*) unsigned char method[2 * sizeof(void*)] = {};
        bool alive = true;
        Handler handler;
    };

    bool RemoveAt(size_t aIndex) {
        --_live;
        if (_raising > 0) {
            // Leave a hole: the walk in progress holds indexes and maybe this very handler.
            _entries[aIndex]->alive = false;
            _holes = true;
        } else {
            Recycle(std::move(_entries[aIndex]));
            _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(aIndex));
        }
        return true;
    }

    void Compact() {
        for (std::unique_ptr<Entry>& e : _entries) {
            if (!e->alive) Recycle(std::move(e));
        }
        std::erase_if(_entries, [](const std::unique_ptr<Entry>& e) { return !e; });
        _holes = false;
    }

    // Keeps a removed entry for the next Subscribe; its handler (and what that holds) goes now.
    void Recycle(std::unique_ptr<Entry> aEntry) {
        aEntry->handler = nullptr;
        _spare.push_back(std::move(aEntry));
    }

    std::vector<std::unique_ptr<Entry>> _entries;
    std::vector<std::unique_ptr<Entry>> _spare;
    uint64_t _nextId = 0;
    int _live = 0;
    int _raising = 0;
    bool _holes = false;
};

// One stored callback, cleared before it runs.
template <class... Args>
class Callback {
public:
    using Handler = std::function<void(Args...)>;

    void Set(Handler aHandler) { _handler = std::move(aHandler); }
    void Reset() { _handler = nullptr; }
    explicit operator bool() const { return static_cast<bool>(_handler); }

    // Runs the stored callback, if any, and returns whether one ran.
    bool Invoke(Args... aArgs) {
        if (!_handler) return false;
        Handler h = std::move(_handler);
        _handler = nullptr;
        h(aArgs...);
        return true;
    }

private:
    Handler _handler;
};

}  // namespace platform
