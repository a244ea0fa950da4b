// Keeps exceptions from crossing Qt's event dispatch: handlers run inside guarded(...), and what
// escapes them goes to the application-wide exception handler.
#pragma once

#include <QString>

#include <exception>
#include <functional>
#include <type_traits>

using ApplicationExceptionHandler = std::function<void(std::exception_ptr)>;

/// An empty handler restores the fallback, which only logs the message.
void setApplicationExceptionHandler(ApplicationExceptionHandler handler);
bool hasApplicationExceptionHandler();
/// SilentAbort is dropped without a word; anything else goes to the installed handler. Never throws.
void handleApplicationException(std::exception_ptr e) noexcept;
/// The text a user sees for an exception.
QString exceptionMessage(std::exception_ptr e);

/// Wraps a handler for connect(): the wrapper never lets an exception out. Signal arguments are
/// passed on when the handler takes them.
template <class F>
auto guarded(F handler)
{
    return [handler = std::move(handler)](auto&&... args) mutable -> void {
        try {
            if constexpr (std::is_invocable_v<F&, decltype(args)...>)
                std::invoke(handler, std::forward<decltype(args)>(args)...);
            else
                std::invoke(handler);
        } catch (...) {
            handleApplicationException(std::current_exception());
        }
    };
}

/// guarded(this, &TF_Exemplo::B_OKClick)
template <class T, class R, class... A>
auto guarded(T* object, R (T::*method)(A...))
{
    return guarded([object, method](A... args) { (object->*method)(std::forward<A>(args)...); });
}
