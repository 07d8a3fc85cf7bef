#pragma once

#include "common/ZintaraError.h"
#include "effects/channel/HostChannel.h"

#include <QString>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <sys/types.h>

// What went wrong in the effect host while it served one request, in words
// that follow the name of the plug-in and proc: "stopped unexpectedly
// (segmentation fault)", "did not finish within 10 s".
class EffectHostFailure : public ZintaraError
{
public:
    using ZintaraError::ZintaraError;
};

// The effect host program as Zintara sees it: started on the first request,
// kept running, and started afresh by the request after the one it failed.
// Every request waits for its answer within a time limit; past it the host is
// ended. Not thread-safe by itself: PluginRegistry serialises the requests.
class EffectHost
{
public:
    struct Limits
    {
        // Loading a module and every question about it.
        std::chrono::milliseconds questions{10000};
        // Running a proc: this, plus perMegapixel for each million pixels of
        // the source, so a large wallpaper gets the time it needs.
        std::chrono::milliseconds invoke{10000};
        std::chrono::milliseconds perMegapixel{1000};
        // Pictures whose source and target together fit in this many bytes
        // travel through the pixel exchange; larger ones each in files of
        // their own.
        size_t exchangeLimit = size_t(256) << 20;
        // How long an exchange larger than what thumbnails and previews
        // need stays after its last use.
        std::chrono::milliseconds exchangeIdle{60000};

        // The defaults, or with ZINTARA_EFFECT_TIME_LIMIT (seconds, a
        // fraction allowed) in the environment, that many seconds for every
        // run whatever the picture's size, and for loading a module and every
        // question: a looping module in a test or on a slow machine. A value
        // that is not a number of seconds up to an hour is ignored.
        static Limits fromEnvironment();
    };

    // program: the host executable; by default zintara-effects beside the
    // running program.
    explicit EffectHost(QString program = defaultProgram());
    ~EffectHost();
    EffectHost(const EffectHost&) = delete;
    EffectHost& operator=(const EffectHost&) = delete;

    static QString defaultProgram();

    // Sends the request and returns the answer after its status. A failure
    // the host reports comes as ZintaraError with its text; a module that
    // threw, a host that died or ran past limit as EffectHostFailure. The
    // host is started first when none runs (ZintaraError when it cannot be).
    //
    // With progress (a request of several runs, see HostOp::RunMany) the
    // limit holds for each stretch in which what progress reads stays the
    // same, so every run gets the whole limit.
    HostMessage call(const HostMessage& request, std::chrono::milliseconds limit,
                     const std::function<int32_t()>& progress = {});
    // How a module's uncaught exception is reported, given the text it carried.
    static QString thrownText(const QString& what);

    // Increases with every host started: what a new host has not been told
    // yet (the modules, the pixel exchange) must be told again.
    unsigned generation() const { return m_generation; }
    // Requests sent, to every host so far.
    uint64_t requestsSent() const { return m_requestsSent; }
    bool running() const { return m_pid > 0; }
    // Starts the host now when none runs.
    void ensureRunning();
    // As ensureRunning, and a host that has ended since it last answered
    // (killed from outside while idle) is replaced first, so that the next
    // request goes to a live one instead of failing. A new host has a new
    // generation: what is numbered in the old one must be told again.
    void ensureLive();
    pid_t pid() const { return m_pid; }

    const Limits& limits() const { return m_limits; }
    void setLimits(const Limits& limits) { m_limits = limits; }
    std::chrono::milliseconds invokeLimit(size_t sourcePixels) const;

    // The pixel exchange: shared memory both sides keep mapped, so that a
    // picture crosses as two copies between pages already present. (A
    // freshly mapped page costs far more on first touch than a copy: on
    // virtual machines many times more.) Returns at least bytes of it and
    // puts its fields into request (the file itself when this host has not
    // seen it yet). Valid until the next call of exchange() or
    // dropExchange().
    char* exchange(size_t bytes, HostMessage& request);
    size_t exchangeBytes() const { return m_exchangeBytes; }
    // Lets the exchange go on both sides, so that its memory returns to the
    // system. Throws as call() does; the exchange is gone here either way.
    void dropExchange();

private:
    void start();
    // Ends the host; with kill it does not wait for the host to finish.
    void stop(bool kill);
    // Reaps the host when it has ended; false while it runs.
    bool reapIfEnded();
    // Why the host is gone, once it is.
    QString reapAfterExit();

    QString m_program;
    Limits m_limits;
    pid_t m_pid = -1;
    UniqueFd m_socket;
    unsigned m_generation = 0;
    uint64_t m_requestsSent = 0;

    UniqueFd m_exchangeFd;
    char* m_exchange = nullptr;
    size_t m_exchangeBytes = 0;
    unsigned m_exchangeGeneration = 0;
};
