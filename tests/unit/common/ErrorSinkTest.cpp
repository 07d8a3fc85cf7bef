#include "common/ErrorSink.h"

#include "RecordingErrorSink.h"
#include "common/ZintaraError.h"

#include <functional>
#include <gtest/gtest.h>
#include <new>
#include <stdexcept>

// A command run through a sink: what it raises is shown once, in the text
// the user reads, and the caller learns whether it went through.
TEST(ErrorSink, RunShowsWhatTheCommandRaisesOnce)
{
    const struct
    {
        const char* name;
        std::function<void()> command;
        bool succeeded;
        QStringList shown;
    } cases[] = {
        {"nothing raised", [] {}, true, {}},
        {"a command's failure",
         [] { throw ZintaraError(QStringLiteral("Cannot load image \"a.jpg\"")); }, false,
         {"Cannot load image \"a.jpg\""}},
        {"no memory", [] { throw std::bad_alloc(); }, false, {"Out of memory"}},
        {"anything else", [] { throw std::runtime_error("disk gone"); }, false, {"disk gone"}},
        {"not an exception", [] { throw 7; }, false, {"Unknown error"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingErrorSink sink;
        EXPECT_EQ(sink.run(c.command), c.succeeded);
        EXPECT_EQ(sink.shown, c.shown);
    }
}
