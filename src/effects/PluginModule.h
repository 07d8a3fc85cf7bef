#pragma once

#include "common/ZintaraError.h"

#include <QString>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <span>

class Bitmap32;

// A module brought its host down or ran past its time limit; the message
// names the plug-in and proc and what happened. The same request fails the
// same way again, and costs a new host or the whole time limit each time.
class EffectModuleFault : public ZintaraError
{
public:
    using ZintaraError::ZintaraError;
};

class EffectHostSession;
class EffectParamList;

// One effect module, as the rest of Zintara sees it. The module itself runs
// in the effect host process (zintara-effects), never in Zintara: every
// operation here is a request to that host. Every question is put to the
// module again, so a caller always sees what the module says now.
//
// Failures are ZintaraError with the text the user sees. Besides the
// module's own load errors these are the host's: a module that crashes,
// aborts, throws or runs past its time gives "<name> (<proc>) stopped
// unexpectedly (segmentation fault)", "<name> (<proc>) did not finish within
// 10 s" and the like (without " (<proc>)" for a question that names no proc),
// as EffectModuleFault. The next request then starts a fresh host; Zintara
// itself runs on.
class PluginModule
{
public:
    // libraryVersion is the version of libkproc the program runs with; a
    // module that needs more is refused. Without a session the plug-in starts
    // an effect host of its own.
    explicit PluginModule(int32_t libraryVersion, std::shared_ptr<EffectHostSession> session = {});
    ~PluginModule();
    PluginModule(const PluginModule&) = delete;
    PluginModule& operator=(const PluginModule&) = delete;

    // Throws ZintaraError with the reason ("<path> not found", "Error
    // loading <path>", "Invalid plugin", "Requires KProc Library version >=
    // <n>"), EffectModuleFault when loading brought the host down or ran
    // past its time; the object then holds no module.
    void load(const QString& path);
    void unload();
    bool isLoaded() const { return m_slot >= 0; }

    int32_t procCount() const;
    QString procName(int32_t index) const;
    QString procGroup(int32_t index) const;
    // The whole text the module reports, NUL characters included.
    QString paramDefinition(int32_t index) const;
    // Exact, case-sensitive match; -1 when no proc has that name.
    int32_t procIndex(const QString& procName) const;

    // Runs proc index over source into target with the parameters' values
    // as they stand (in the order of the proc's definition): what the effect
    // dialog does. target goes to the module as it is, size and content; it
    // takes the module's result only when the module has finished.
    // imageWidth and imageHeight are the picture's size as the entry records it.
    void invokeProc(int32_t index, const EffectParamList& params, const Bitmap32& source,
                    Bitmap32& target, int32_t imageWidth, int32_t imageHeight) const;

    // runEffect in one request: the proc looked up by name, the parameters
    // rebuilt from the definition and the value text (double values with
    // decimalSeparator), target cleared to source's size before the module
    // runs. "Can't locate <proc> proc in <Name>" when the proc is missing;
    // target changes only when the module has run.
    void runProc(const QString& procName, const QString& values, const QString& decimalSeparator,
                 const Bitmap32& source, Bitmap32& target, int32_t imageWidth,
                 int32_t imageHeight) const;

    // One runProc of runProcs; error is set when it failed (the exception
    // runProc would have thrown), and target then keeps its content.
    struct ProcRun
    {
        const PluginModule* plugin = nullptr;
        QString procName;
        QString values;
        QString decimalSeparator;
        const Bitmap32* source = nullptr;
        Bitmap32* target = nullptr;
        int32_t imageWidth = 0;
        int32_t imageHeight = 0;
        std::exception_ptr error;
    };
    // runProc for each, small pictures several to a request to the host:
    // what painting a screen of thumbnails does. Each run succeeds or fails
    // as it would alone.
    static void runProcs(std::span<ProcRun> runs);

    const QString& name() const { return m_name; }
    const QString& infoTitle() const { return m_infoTitle; }
    const QString& infoSubtitle() const { return m_infoSubtitle; }
    const QString& infoText() const { return m_infoText; }

private:
    // Puts a request about this module and turns a host failure into the
    // user's message, named after the module and (when not empty) the proc.
    template <typename Request> auto guarded(const QString& proc, Request request) const;
    // How a failure of this module's proc is named for the user.
    QString who(const QString& proc) const;
    void requireLoaded() const;

    int32_t m_libraryVersion;
    std::shared_ptr<EffectHostSession> m_session;
    int m_slot = -1;
    QString m_name;
    QString m_infoTitle;
    QString m_infoSubtitle;
    QString m_infoText;
};
