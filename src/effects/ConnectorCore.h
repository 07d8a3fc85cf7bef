#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>

class PluginModule;
class PluginRegistry;
class EffectParamList;
struct EffectInvocation;

// The Apply button as the connector sees it: who it is, so that a cause can
// be compared with it, and what a click runs now, which a connector takes
// over and chains.
class ApplyButtonSlot
{
public:
    using Handler = std::function<void(QObject* cause)>;

    explicit ApplyButtonSlot(QObject* button = nullptr) : m_button(button) {}
    QObject* button() const { return m_button; }
    // A click: runs the handler with the button as the cause.
    void click() const;

    Handler handler;

private:
    QObject* m_button;
};

// The editors' values as their parameters take them at an apply: one text
// per editor, in editor order.
class ParamEditorValues
{
public:
    virtual ~ParamEditorValues() = default;
    virtual int editorCount() const = 0;
    virtual QString editorValueText(int index) const = 0;
};

// What the parameter editors of the effect dialog do, without the widgets:
// finding the proc, loading its parameters, running it from the editors'
// values, chaining the Apply button and the colour pick's state.
//
// Changes from the editors come in fast (a dragged track bar), so they are
// coalesced: a requested apply runs from the event loop, at most one runs at
// a time, and one that comes in meanwhile runs once afterwards with the
// editors' values of that moment.
class ConnectorCore
{
public:
    // Hands a job to the event loop; the default posts it to this thread's loop.
    using Poster = std::function<void(std::function<void()>)>;
    using ErrorSink = std::function<void(const QString& message)>;

    explicit ConnectorCore(Poster post = {});
    ~ConnectorCore();
    ConnectorCore(const ConnectorCore&) = delete;
    ConnectorCore& operator=(const ConnectorCore&) = delete;

    // Set by the dialog before each build. None of them is owned.
    EffectParamList* params = nullptr;
    const PluginRegistry* plugins = nullptr;
    QString pluginName;
    QString procedureName;
    QString entryProc;
    QString entryValues;
    ApplyButtonSlot* applyButton = nullptr;
    EffectInvocation* invocation = nullptr;
    bool autoApply = false;

    const PluginModule* plugin() const { return m_plugin; }
    int32_t procedureIndex() const { return m_procedureIndex; }
    bool isPicking() const { return m_picking; }
    const ApplyButtonSlot::Handler& savedApplyHandler() const { return m_savedApplyHandler; }

    // The first half of a build, after the old editors are gone: finds the
    // plug-in and the proc and loads the parameters, with the entry's values
    // when the proc's name is the entry's. False, doing nothing, while params
    // or plugins is not set. Throws ZintaraError when the plug-in or the proc
    // is not there.
    bool loadProc();
    // The end of a build, once the editors exist: the Apply button runs
    // applyValues from now on, after which its old handler is chained; with
    // auto apply on, the effect runs once.
    void finishBuild();

    // Where the editors' values come from; null while there are none.
    void setEditors(const ParamEditorValues* editors) { m_editors = editors; }
    // params take the values the editors show now. An apply does this
    // first; so does anything that reads params for what the user chose.
    void takeEditorValues();

    // Runs the proc now from the editors' values, unless auto apply is off
    // and the cause is not the Apply button. Throws ZintaraError from the
    // module; the Apply button's old handler runs only after a success.
    void applyValues(QObject* cause);
    // A change in an editor: applyValues from the event loop, coalesced.
    // Failures go to the error sink.
    void requestApply(QObject* cause);
    void setErrorSink(ErrorSink sink) { m_errorSink = std::move(sink); }
    // Invocations of the module so far, for the curious (tests, benchmarks).
    int invokeCount() const { return m_invokeCount; }

    // The colour pick from the screen: a drag that starts on the "+" button.
    void onPickStarted() { m_picking = true; }
    // The pick is over; it then applies once with the "+" button as cause.
    void onPickEnded(QObject* cause);

    // Forgets the proc, the editors and anything waiting to run.
    void reset();

private:
    void runRequested();
    void runGuarded(QObject* cause);

    Poster m_post;
    QObject m_context; // posted jobs die with the connector
    ErrorSink m_errorSink;
    const ParamEditorValues* m_editors = nullptr;
    const PluginModule* m_plugin = nullptr;
    int32_t m_procedureIndex = -1;
    bool m_picking = false;
    ApplyButtonSlot::Handler m_savedApplyHandler;
    bool m_inFlight = false;
    bool m_queued = false;        // a run is posted and not yet started
    bool m_againAfterRun = false; // a request came while a run was in flight
    QObject* m_queuedCause = nullptr;
    int m_invokeCount = 0;
    uint64_t m_generation = 0; // posted jobs from before a reset are stale
};
