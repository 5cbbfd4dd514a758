#pragma once

#include <any>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace qel {

namespace clock_callback_detail {
template <class T>
inline constexpr bool IsStdFunction = false;
template <class R, class... Args>
inline constexpr bool IsStdFunction<std::function<R(Args...)>> = true;
}  // namespace clock_callback_detail

// What a clock service calls: any copyable callable taking (time, data), copied and moved like
// the std::function it stands in for. A callable whose state fits INLINE_SIZE bytes and moves
// without throwing (a weak handle with a turn number and a flag, a few pointers) lives inside
// the object, so making, moving and dropping one allocates nothing; a bigger one is kept on the
// heap. Empty when default-made or set to nullptr; calling an empty one throws
// std::bad_function_call. A plain value: one thread at a time.
class ClockCallback {
public:
    static constexpr std::size_t INLINE_SIZE = 48;

    ClockCallback() noexcept = default;
    ClockCallback(std::nullptr_t) noexcept {}

    template <class F>
        requires(!std::same_as<std::remove_cvref_t<F>, ClockCallback> &&
                 std::is_invocable_v<std::decay_t<F>&, std::int64_t, const std::any&> &&
                 std::is_copy_constructible_v<std::decay_t<F>>)
    ClockCallback(F&& callable)
    {
        using Callable = std::decay_t<F>;
        // A null function pointer makes an empty call, as it makes an empty std::function.
        if constexpr (std::is_pointer_v<std::remove_cvref_t<F>> || std::is_member_pointer_v<std::remove_cvref_t<F>>) {
            if (callable == nullptr)
                return;
        } else if constexpr (clock_callback_detail::IsStdFunction<Callable>) {
            // So does an empty std::function.
            if (!callable)
                return;
        }
        if constexpr (Inline<Callable>) {
            std::construct_at(reinterpret_cast<Callable*>(_storage), std::forward<F>(callable));
            _ops = &InlineOps<Callable>;
        } else {
            std::construct_at(reinterpret_cast<std::unique_ptr<Callable>*>(_storage),
                              std::make_unique<Callable>(std::forward<F>(callable)));
            _ops = &HeapOps<Callable>;
        }
    }

    ClockCallback(const ClockCallback& other) : _ops(nullptr)
    {
        if (other._ops != nullptr) {
            other._ops->copy(other._storage, _storage);
            _ops = other._ops;
        }
    }

    ClockCallback(ClockCallback&& other) noexcept : _ops(other._ops)
    {
        if (_ops != nullptr) {
            _ops->move(other._storage, _storage);
            other._ops = nullptr;
        }
    }

    ClockCallback& operator=(const ClockCallback& other)
    {
        if (this != &other) {
            ClockCallback copy(other);
            *this = std::move(copy);
        }
        return *this;
    }

    ClockCallback& operator=(ClockCallback&& other) noexcept
    {
        if (this != &other) {
            // Taken out first: `other` may live inside the callable this one drops.
            ClockCallback taken(std::move(other));
            Reset();
            if (taken._ops != nullptr) {
                taken._ops->move(taken._storage, _storage);
                _ops = taken._ops;
                taken._ops = nullptr;
            }
        }
        return *this;
    }

    ClockCallback& operator=(std::nullptr_t) noexcept
    {
        Reset();
        return *this;
    }

    ~ClockCallback() { Reset(); }

    explicit operator bool() const noexcept { return _ops != nullptr; }

    void operator()(std::int64_t time, const std::any& data) const
    {
        if (_ops == nullptr)
            throw std::bad_function_call();
        _ops->invoke(const_cast<std::byte*>(_storage), time, data);
    }

private:
    struct Ops {
        void (*invoke)(std::byte* storage, std::int64_t time, const std::any& data);
        void (*copy)(const std::byte* from, std::byte* to);
        void (*move)(std::byte* from, std::byte* to) noexcept; // leaves `from` destroyed
        void (*destroy)(std::byte* storage) noexcept;
    };

    template <class Callable>
    static constexpr bool Inline = sizeof(Callable) <= INLINE_SIZE && alignof(Callable) <= alignof(std::max_align_t) &&
                                   std::is_nothrow_move_constructible_v<Callable>;

    template <class T>
    static T& As(std::byte* storage)
    {
        return *std::launder(reinterpret_cast<T*>(storage));
    }
    template <class T>
    static const T& As(const std::byte* storage)
    {
        return *std::launder(reinterpret_cast<const T*>(storage));
    }

    template <class Callable>
    static constexpr Ops InlineOps{
        [](std::byte* storage, std::int64_t time, const std::any& data) { std::invoke(As<Callable>(storage), time, data); },
        [](const std::byte* from, std::byte* to) { std::construct_at(reinterpret_cast<Callable*>(to), As<Callable>(from)); },
        [](std::byte* from, std::byte* to) noexcept {
            std::construct_at(reinterpret_cast<Callable*>(to), std::move(As<Callable>(from)));
            std::destroy_at(&As<Callable>(from));
        },
        [](std::byte* storage) noexcept { std::destroy_at(&As<Callable>(storage)); },
    };

    template <class Callable>
    static constexpr Ops HeapOps{
        [](std::byte* storage, std::int64_t time, const std::any& data) {
            std::invoke(*As<std::unique_ptr<Callable>>(storage), time, data);
        },
        [](const std::byte* from, std::byte* to) {
            std::construct_at(reinterpret_cast<std::unique_ptr<Callable>*>(to),
                              std::make_unique<Callable>(*As<std::unique_ptr<Callable>>(from)));
        },
        [](std::byte* from, std::byte* to) noexcept {
            std::construct_at(reinterpret_cast<std::unique_ptr<Callable>*>(to),
                              std::move(As<std::unique_ptr<Callable>>(from)));
            std::destroy_at(&As<std::unique_ptr<Callable>>(from));
        },
        [](std::byte* storage) noexcept { std::destroy_at(&As<std::unique_ptr<Callable>>(storage)); },
    };

    void Reset() noexcept
    {
        if (_ops != nullptr) {
            _ops->destroy(_storage);
            _ops = nullptr;
        }
    }

    const Ops* _ops = nullptr; // how to call, copy, move and drop what _storage holds; none: empty
    alignas(std::max_align_t) std::byte _storage[INLINE_SIZE];
};

} // namespace qel
