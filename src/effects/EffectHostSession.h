#pragma once

#include "effects/EffectHost.h"
#include "effects/channel/HostProtocol.h"

#include <QString>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <span>
#include <stop_token>
#include <thread>
#include <vector>

class Bitmap32;

// The modules one registry has loaded into its effect host, and the requests
// about them. A host started after the last one failed is told again, on the
// first request that needs it, about each module it is asked about; module
// numbers here (slots) stay the same across hosts. Thread-safe: one request
// at a time.
class EffectHostSession
{
public:
    explicit EffectHostSession(QString program = EffectHost::defaultProgram());
    ~EffectHostSession();
    EffectHostSession(const EffectHostSession&) = delete;
    EffectHostSession& operator=(const EffectHostSession&) = delete;

    // A pixel exchange up to this size (thumbnails, previews) stays while
    // the host runs; a larger one goes after the limits' exchangeIdle.
    static constexpr size_t kKeptExchangeBytes = size_t(8) << 20;

    struct Info
    {
        QString name;
        QString title;
        QString subtitle;
        QString text;
    };

    // Loads a module; its slot. Throws ZintaraError with the load's message,
    // EffectHostFailure when the module brought the host down.
    int load(const QString& path, int32_t libraryVersion, Info& info);
    // Lets the module go; later requests about the slot fail.
    void unload(int slot);

    // A question about a loaded module; fields puts the request's fields
    // after the module number. The answer's fields follow.
    HostMessage ask(int slot, HostOp op, const std::function<void(HostMessage&)>& fields);

    // Runs a proc: fields as for ask, then the pictures. source goes across
    // as it is; target's content too when keepTarget, otherwise the module
    // finds it cleared and of the source's size. target changes only when
    // the module has run.
    void run(int slot, HostOp op, const std::function<void(HostMessage&)>& fields,
             const Bitmap32& source, Bitmap32& target, bool keepTarget);

    // One run of runMany and what became of it.
    struct Run
    {
        enum class Outcome
        {
            NotRun,
            Done,
            // message is for the user as it is.
            Failed,
            // The module brought the host down, threw or ran past its time;
            // message says what happened, after the module's name.
            Faulted,
        };

        int slot = -1;
        QString proc;
        QString values;
        QString separator;
        int32_t imageWidth = 0;
        int32_t imageHeight = 0;
        const Bitmap32* source = nullptr;
        // Cleared and of the source's size for the module (runProc's way).
        Bitmap32* target = nullptr;

        Outcome outcome = Outcome::NotRun;
        QString message;
    };

    // Runs procs by name as run() does, many small pictures (thumbnails) to
    // a request: a host wakes once for them all instead of once each. Each
    // run ends Done, Failed or Faulted as it would alone; after a run that
    // brought the host down, the runs not yet answered for go again in a
    // fresh host. A picture too large to share a request goes alone.
    void runMany(std::span<Run> runs);

    EffectHost& host() { return m_host; }
    // Lets the pixel exchange go now, whatever its size.
    void dropExchange();
    size_t exchangeBytes();

private:
    struct Module
    {
        QString path;
        int32_t libraryVersion = 0;
        bool unloaded = false;
        // Its number in the running host, valid while generation matches.
        int32_t number = -1;
        unsigned generation = 0;
    };

    int32_t numberInHost(int slot);
    int32_t loadInHost(const QString& path, int32_t libraryVersion, Info* info);

    void releaseIdleExchange(std::stop_token stop);
    // Reads the answer's target into target: from a file of the answer's,
    // from ownFile when given, else from the exchange at exchangeTarget;
    // capacity bytes are there.
    static void readTarget(MessageReader& in, const char* exchangeTarget, size_t capacity,
                           Bitmap32& target, UniqueFd* ownFile);
    void runLocked(int slot, HostOp op, const std::function<void(HostMessage&)>& fields,
                   const Bitmap32& source, Bitmap32& target, bool keepTarget);
    // The exchange for a request, of at least bytes.
    char* useExchange(size_t bytes, HostMessage& request);
    // One request of runMany for runs that fit it together. A host gone
    // before it ran any of them gets them once more while mayRetry.
    void runRequest(std::vector<Run*> runs, bool& mayRetry);
    void runAlone(Run& run);

    std::mutex m_mutex;
    EffectHost m_host;
    std::vector<Module> m_modules;
    std::chrono::steady_clock::time_point m_lastExchangeUse;
    std::condition_variable_any m_wakeReleaser;
    std::jthread m_releaser;
};
