/*
 * Loads one effect module as a shared library and wraps its C functions in methods that return Qt
 * strings. load finds the entry points, checks the library version the module asks for and only
 * then keeps the handle; without a handle the queries and invokeProc throw ZintaraError. The
 * module writes its texts into buffers made here, sized by a fixed limit or by a length it gives
 * first.
 */
#include "effects/host/EffectModule.h"

#include "common/ZintaraError.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QtDebug>
#include <cstring>
#include <dlfcn.h>

namespace {

QString textFromBuffer(const QByteArray& buffer)
{
    // A module may fill all 255 characters and leave out the NUL.
    const char* data = buffer.constData();
    return QString::fromUtf8(data, qsizetype(strnlen(data, ZFP_TEXT_BUFFER - 1)));
}

template <typename Function> Function lookUp(void* handle, const char* name)
{
    void* address = dlsym(handle, name);
    if (!address)
        throw ZintaraError(QStringLiteral("Invalid plugin"));
    return reinterpret_cast<Function>(address);
}

} // namespace

void EffectModule::ModuleCloser::operator()(void* handle) const
{
    dlclose(handle);
}

EffectModule::EffectModule(int32_t libraryVersion) : m_libraryVersion(libraryVersion) {}

EffectModule::~EffectModule()
{
    unload();
}

// The present module goes first, so a failed load leaves none loaded. The path is made absolute
// because dlopen looks up a name without a slash in the library search paths.
void EffectModule::load(const QString& path)
{
    unload();
    const QFileInfo file(path);
    if (!file.exists() || file.isDir())
        throw ZintaraError(path + QStringLiteral(" not found"));

    // Resolving every symbol now makes a module with a missing dependency
    // fail here instead of in the middle of an effect.
    ModuleHandle handle(
        dlopen(QFile::encodeName(file.absoluteFilePath()).constData(), RTLD_NOW | RTLD_LOCAL));
    if (!handle) {
        const char* reason = dlerror();
        qWarning("%s", reason ? reason : "dlopen failed");
        throw ZintaraError(QStringLiteral("Error loading ") + path);
    }
    try {
        m_getProcCount = lookUp<ZfpGetProcCount>(handle.get(), "GetProcCount");
        m_getProcName = lookUp<ZfpGetProcText>(handle.get(), "GetProcName");
        m_getProcGroup = lookUp<ZfpGetProcText>(handle.get(), "GetProcGroup");
        m_getParamsLength = lookUp<ZfpGetParamsLength>(handle.get(), "GetParamsLength");
        m_getParams = lookUp<ZfpGetParams>(handle.get(), "GetParams");
        m_invokeProc = lookUp<ZfpInvokeProc>(handle.get(), "InvokeProc");
        m_getInfo = lookUp<ZfpGetInfo>(handle.get(), "GetInfo");
        readInfo();
        m_name = file.completeBaseName();
    } catch (...) {
        // The local handle releases the module, once, on the way out.
        unload();
        throw;
    }
    // Kept only once everything has worked, so a handle that is set means that the function
    // pointers are set too.
    m_handle = std::move(handle);
}

void EffectModule::readInfo()
{
    QByteArray title(ZFP_TEXT_BUFFER, '\0');
    QByteArray subtitle(ZFP_TEXT_BUFFER, '\0');
    QByteArray text(ZFP_TEXT_BUFFER, '\0');
    int32_t requiredVersion = 0;
    m_getInfo(title.data(), subtitle.data(), text.data(), &requiredVersion);
    // An equal version will do: with library version 5, a module that asks for 5 loads and one
    // that asks for 6 throws. One that writes no version counts as 0.
    if (requiredVersion > m_libraryVersion)
        throw ZintaraError(QStringLiteral("Requires KProc Library version >= ") +
                           QString::number(requiredVersion));
    m_infoTitle = textFromBuffer(title);
    m_infoSubtitle = textFromBuffer(subtitle);
    m_infoText = textFromBuffer(text);
}

// The pointers lead into the library and must not outlive the handle. The name and info texts keep
// their last values.
void EffectModule::unload()
{
    m_getProcCount = nullptr;
    m_getProcName = nullptr;
    m_getProcGroup = nullptr;
    m_getParamsLength = nullptr;
    m_getParams = nullptr;
    m_invokeProc = nullptr;
    m_getInfo = nullptr;
    m_handle.reset();
}

void EffectModule::requireLoaded() const
{
    if (!m_handle)
        throw ZintaraError(QStringLiteral("Invalid plugin"));
}

int32_t EffectModule::procCount() const
{
    requireLoaded();
    return m_getProcCount();
}

QString EffectModule::procName(int32_t index) const
{
    requireLoaded();
    QByteArray buffer(ZFP_TEXT_BUFFER, '\0');
    m_getProcName(index, buffer.data());
    return textFromBuffer(buffer);
}

QString EffectModule::procGroup(int32_t index) const
{
    requireLoaded();
    QByteArray buffer(ZFP_TEXT_BUFFER, '\0');
    m_getProcGroup(index, buffer.data());
    return textFromBuffer(buffer);
}

// Asks for the length first and adds one byte for the NUL: for a length of 12 the module gets 13
// bytes and must not write more. A negative length counts as 0 and gives an empty text.
QString EffectModule::paramDefinition(int32_t index) const
{
    requireLoaded();
    int32_t length = 0;
    m_getParamsLength(index, &length);
    if (length < 0)
        length = 0;
    QByteArray buffer(qsizetype(length) + 1, '\0');
    m_getParams(index, buffer.data());
    buffer[length] = '\0';
    return QString::fromUtf8(buffer.constData(), length);
}

// Asks the module for one name after another until one matches. The match is case-sensitive, the
// first of two equal names wins, and -1 means none.
int32_t EffectModule::procIndex(const QString& procName) const
{
    const int32_t count = procCount();
    for (int32_t i = 0; i < count; ++i) {
        if (this->procName(i) == procName)
            return i;
    }
    return -1;
}

void EffectModule::invokeProc(int32_t index, TInvokeRecord* record) const
{
    requireLoaded();
    m_invokeProc(index, record);
}
