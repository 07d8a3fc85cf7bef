#pragma once

#include "common/ErrorSink.h"
#include "common/ErrorText.h"

#include <QString>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

// The standard error box, and handlers that show their own failures in it.
// A failure must never leave a slot, a timer, a tray or hot-key handler:
// Qt's event dispatch is not a path for exceptions, so each handler catches
// what its command raises, shows it and returns; the program carries on.

// The error box: "Zintara", the text as plain text, Ok. It ends on the
// signals that end the program (EndingBoxes); the text is logged instead
// when no box can be shown. One serves the whole program.
class ErrorBox final : public ErrorSink
{
public:
    static ErrorBox& instance();
    void showError(const QString& text) override;
};

// Runs command; whatever it raises goes to the error box. True when it
// finished without error.
bool runShowingErrors(const std::function<void()>& command);

// Wraps a handler for connect(): the result runs it through runShowingErrors,
// with the signal's arguments when it takes them, else with none.
template <typename Handler> [[nodiscard]] auto showingErrors(Handler handler)
{
    return [handler = std::move(handler)](auto&&... args) mutable {
        runShowingErrors([&] {
            if constexpr (std::is_invocable_v<Handler&, decltype(args)...>)
                handler(std::forward<decltype(args)>(args)...);
            else
                handler();
        });
    };
}
