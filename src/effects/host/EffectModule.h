#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <zfplugin.h>

// One effect module loaded into this process. Only the effect host program
// does this (and the in-process baseline of the effects benchmark): module
// code never runs inside Zintara itself, which uses PluginModule. Every question
// is put to the module again, so a caller always sees what the module says now.
class EffectModule
{
public:
    // libraryVersion is the version of libkproc the program runs with; a
    // module that needs more is refused.
    explicit EffectModule(int32_t libraryVersion);
    ~EffectModule();
    EffectModule(const EffectModule&) = delete;
    EffectModule& operator=(const EffectModule&) = delete;

    // Throws ZintaraError with the reason; the object then holds no module.
    void load(const QString& path);
    void unload();

    int32_t procCount() const;
    QString procName(int32_t index) const;
    QString procGroup(int32_t index) const;
    // The whole text the module reports, NUL characters included.
    QString paramDefinition(int32_t index) const;
    // Exact, case-sensitive match; -1 when no proc has that name.
    int32_t procIndex(const QString& procName) const;
    // Runs a proc; the record and everything it points to belong to the caller.
    void invokeProc(int32_t index, TInvokeRecord* record) const;

    void* handle() const { return m_handle.get(); }
    const QString& name() const { return m_name; }
    const QString& infoTitle() const { return m_infoTitle; }
    const QString& infoSubtitle() const { return m_infoSubtitle; }
    const QString& infoText() const { return m_infoText; }

private:
    struct ModuleCloser
    {
        void operator()(void* handle) const;
    };
    using ModuleHandle = std::unique_ptr<void, ModuleCloser>;

    void readInfo();
    void requireLoaded() const;

    int32_t m_libraryVersion;
    ModuleHandle m_handle;
    ZfpGetProcCount m_getProcCount = nullptr;
    ZfpGetProcText m_getProcName = nullptr;
    ZfpGetProcText m_getProcGroup = nullptr;
    ZfpGetParamsLength m_getParamsLength = nullptr;
    ZfpGetParams m_getParams = nullptr;
    ZfpInvokeProc m_invokeProc = nullptr;
    ZfpGetInfo m_getInfo = nullptr;
    QString m_name;
    QString m_infoTitle;
    QString m_infoSubtitle;
    QString m_infoText;
};
