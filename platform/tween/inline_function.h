#pragma once
// InlineFunction<R(Args...), Capacity>: a move-only callable holder that never allocates.
//
// The callable is stored inside the object itself; one whose captures do not fit is a compile error
// rather than a hidden heap allocation. This is what lets a tween pool start and finish tweens with
// getters, setters and callbacks without touching the heap. Capture a few pointers or values; a
// std::function fits too (moving it in does not allocate).

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace platform {

namespace detail {
template <class T>
struct IsStdFunction : std::false_type {};
template <class Signature>
struct IsStdFunction<std::function<Signature>> : std::true_type {};
}  // namespace detail

template <class Signature, size_t Capacity = 48>
class InlineFunction;

template <class R, class... Args, size_t Capacity>
class InlineFunction<R(Args...), Capacity> {
public:
    static constexpr size_t kCapacity = Capacity;

    InlineFunction() = default;
    InlineFunction(std::nullptr_t) {}

    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, InlineFunction> &&
             std::is_invocable_r_v<R, std::decay_t<F>&, Args...>) InlineFunction(F&& aFunction) {
        using Fn = std::decay_t<F>;
        static_assert(sizeof(Fn) <= Capacity,
                      "callable too large for InlineFunction: capture a few pointers or values, not more");
        static_assert(alignof(Fn) <= alignof(std::max_align_t), "callable over-aligned for InlineFunction");
        static_assert(std::is_nothrow_move_constructible_v<Fn>,
                      "InlineFunction needs a nothrow-movable callable");
        // An empty std::function or a null function pointer stays empty here too.
        if constexpr (detail::IsStdFunction<Fn>::value || std::is_pointer_v<Fn>) {
            if (!aFunction) return;
        }
        ::new (static_cast<void*>(_storage)) Fn(std::forward<F>(aFunction));
        _invoke = [](void* aStorage, Args... aArgs) -> R {
            return (*std::launder(static_cast<Fn*>(aStorage)))(std::forward<Args>(aArgs)...);
        };
        _relocate = [](void* aTo, void* aFrom) noexcept {
            Fn* from = std::launder(static_cast<Fn*>(aFrom));
            if (aTo) ::new (aTo) Fn(std::move(*from));
            from->~Fn();
        };
    }

    InlineFunction(InlineFunction&& aOther) noexcept { MoveFrom(aOther); }
    InlineFunction& operator=(InlineFunction&& aOther) noexcept {
        if (this != &aOther) {
            Reset();
            MoveFrom(aOther);
        }
        return *this;
    }
    InlineFunction(const InlineFunction&) = delete;
    InlineFunction& operator=(const InlineFunction&) = delete;
    ~InlineFunction() { Reset(); }

    void Reset() noexcept {
        if (_relocate) _relocate(nullptr, _storage);
        _invoke = nullptr;
        _relocate = nullptr;
    }

    explicit operator bool() const { return _invoke != nullptr; }

    // Calling an empty InlineFunction is a programming error; check first where it may be empty.
    R operator()(Args... aArgs) { return _invoke(_storage, std::forward<Args>(aArgs)...); }

private:
    void MoveFrom(InlineFunction& aOther) noexcept {
        if (!aOther._invoke) return;
        aOther._relocate(_storage, aOther._storage);
        _invoke = aOther._invoke;
        _relocate = aOther._relocate;
        aOther._invoke = nullptr;
        aOther._relocate = nullptr;
    }

    alignas(std::max_align_t) unsigned char _storage[Capacity];
    R (*_invoke)(void*, Args...) = nullptr;
    void (*_relocate)(void*, void*) noexcept = nullptr;
};

}  // namespace platform
