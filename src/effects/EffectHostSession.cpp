#include "effects/EffectHostSession.h"

#include "graphics/Bitmap32.h"
#include "graphics/SharedMemory.h"

#include <QtDebug>
#include <cstring>
#include <new>

namespace {

// A shared memory file holding a copy of bytes, or -1.
UniqueFd sharedCopy(const void* bytes, size_t size)
{
    UniqueFd fd(SharedMemory::create(size));
    if (!fd.valid())
        throw std::bad_alloc();
    if (bytes && size > 0) {
        void* address = SharedMemory::map(fd.get(), size, SharedMemory::Access::Shared);
        if (!address)
            throw std::bad_alloc();
        std::memcpy(address, bytes, size);
        SharedMemory::unmap(address, size);
    }
    return fd;
}

void putBitmap(HostMessage& request, int width, int height, int32_t position, size_t offset)
{
    request.putInt(width);
    request.putInt(height);
    request.putInt(position);
    request.putInt(int32_t(offset));
}

} // namespace

EffectHostSession::EffectHostSession(QString program) : m_host(std::move(program))
{
    // Started last: it uses every member above.
    m_releaser = std::jthread([this](std::stop_token stop) { releaseIdleExchange(stop); });
}

EffectHostSession::~EffectHostSession()
{
    m_releaser.request_stop();
    m_releaser.join();
}

void EffectHostSession::releaseIdleExchange(std::stop_token stop)
{
    // An exchange for wallpaper-sized pictures holds two frames; kept for
    // a while it serves the next ones (a hot key pressed again, the effect
    // dialog's previews), but not for the hours until the next change.
    std::unique_lock lock(m_mutex);
    while (!stop.stop_requested()) {
        if (m_host.exchangeBytes() <= kKeptExchangeBytes) {
            m_wakeReleaser.wait(lock, stop,
                                [this] { return m_host.exchangeBytes() > kKeptExchangeBytes; });
            continue;
        }
        const auto due = m_lastExchangeUse + m_host.limits().exchangeIdle;
        if (std::chrono::steady_clock::now() < due) {
            m_wakeReleaser.wait_until(lock, stop, due, [] { return false; });
            continue;
        }
        try {
            m_host.dropExchange();
        } catch (const std::exception& error) {
            // A host that cannot be told is ended by the failed call; the
            // memory goes with it.
            qWarning("effect host: letting the pixel exchange go failed: %s", error.what());
        }
    }
}

size_t EffectHostSession::exchangeBytes()
{
    std::scoped_lock guard(m_mutex);
    return m_host.exchangeBytes();
}

void EffectHostSession::dropExchange()
{
    std::scoped_lock guard(m_mutex);
    m_host.dropExchange();
}

int32_t EffectHostSession::loadInHost(const QString& path, int32_t libraryVersion, Info* info)
{
    HostMessage request;
    request.putInt(int32_t(HostOp::Load));
    request.putText(path);
    request.putInt(libraryVersion);
    HostMessage reply = m_host.call(request, m_host.limits().questions);
    MessageReader in(reply);
    const int32_t number = in.getInt();
    Info read;
    read.name = in.getText();
    read.title = in.getText();
    read.subtitle = in.getText();
    read.text = in.getText();
    if (info)
        *info = read;
    return number;
}

int EffectHostSession::load(const QString& path, int32_t libraryVersion, Info& info)
{
    std::scoped_lock guard(m_mutex);
    m_host.ensureRunning();
    Module module;
    module.path = path;
    module.libraryVersion = libraryVersion;
    module.number = loadInHost(path, libraryVersion, &info);
    module.generation = m_host.generation();
    m_modules.push_back(module);
    return int(m_modules.size()) - 1;
}

void EffectHostSession::unload(int slot)
{
    std::scoped_lock guard(m_mutex);
    Module& module = m_modules.at(size_t(slot));
    module.unloaded = true;
    if (module.generation != m_host.generation() || !m_host.running())
        return;
    HostMessage request;
    request.putInt(int32_t(HostOp::Unload));
    request.putInt(module.number);
    try {
        m_host.call(request, m_host.limits().questions);
    } catch (const ZintaraError&) {
        // A module that fails even to go is gone with its host.
    }
}

int32_t EffectHostSession::numberInHost(int slot)
{
    Module& module = m_modules.at(size_t(slot));
    if (module.unloaded)
        throw ZintaraError(QStringLiteral("Invalid plugin"));
    m_host.ensureRunning();
    if (module.generation != m_host.generation()) {
        module.number = loadInHost(module.path, module.libraryVersion, nullptr);
        module.generation = m_host.generation();
    }
    return module.number;
}

HostMessage EffectHostSession::ask(int slot, HostOp op,
                                   const std::function<void(HostMessage&)>& fields)
{
    std::scoped_lock guard(m_mutex);
    const int32_t number = numberInHost(slot);
    HostMessage request;
    request.putInt(int32_t(op));
    request.putInt(number);
    if (fields)
        fields(request);
    return m_host.call(request, m_host.limits().questions);
}

void EffectHostSession::run(int slot, HostOp op, const std::function<void(HostMessage&)>& fields,
                            const Bitmap32& source, Bitmap32& target, bool keepTarget)
{
    std::scoped_lock guard(m_mutex);
    const int32_t number = numberInHost(slot);
    HostMessage request;
    request.putInt(int32_t(op));
    request.putInt(number);
    if (fields)
        fields(request);

    const int targetWidth = keepTarget ? target.width() : source.width();
    const int targetHeight = keepTarget ? target.height() : source.height();
    const size_t sourceBytes = source.pixelCount() * 4;
    const size_t targetBytes = size_t(std::max(targetWidth, 0)) * std::max(targetHeight, 0) * 4;
    const bool large = sourceBytes + targetBytes > m_host.limits().exchangeLimit;

    UniqueFd targetFd;
    char* exchange = nullptr;
    if (!large) {
        // Copied through memory both sides keep mapped: two copies cost less
        // than the first touch of every page of files mapped afresh.
        exchange = m_host.exchange(sourceBytes + targetBytes, request);
        m_lastExchangeUse = std::chrono::steady_clock::now();
        // Only an exchange it is to let go concerns the releaser; woken for
        // every thumbnail it would queue for the lock this call holds.
        if (m_host.exchangeBytes() > kKeptExchangeBytes)
            m_wakeReleaser.notify_all();
        if (sourceBytes)
            std::memcpy(exchange, source.bits(), sourceBytes);
        if (keepTarget && targetBytes)
            std::memcpy(exchange + sourceBytes, target.bits(), targetBytes);
        else if (targetBytes)
            std::memset(exchange + sourceBytes, 0, targetBytes);
        putBitmap(request, source.width(), source.height(), -1, 0);
        putBitmap(request, targetWidth, targetHeight, -1, sourceBytes);
    } else {
        // A picture too large to keep an exchange for goes as its own file,
        // without a copy when its pixels are in shared memory already.
        m_host.exchange(0, request);
        int32_t sourcePosition;
        if (source.sharedMemoryFd() >= 0) {
            sourcePosition = request.putFd(source.sharedMemoryFd());
        } else {
            const UniqueFd copy = sharedCopy(source.bits(), sourceBytes);
            sourcePosition = request.putFd(copy.get());
        }
        putBitmap(request, source.width(), source.height(), sourcePosition, 0);
        targetFd = sharedCopy(keepTarget ? target.bits() : nullptr, targetBytes);
        putBitmap(request, targetWidth, targetHeight, request.putFd(targetFd.get()), 0);
    }

    HostMessage reply = m_host.call(request, m_host.invokeLimit(source.pixelCount()));
    MessageReader in(reply);
    const int32_t width = in.getInt();
    const int32_t height = in.getInt();
    const int32_t position = in.getInt();
    if (width <= 0 || height <= 0) {
        target.clear();
    } else if (position >= 0) {
        target = Bitmap32::mapShared(in.takeFd(position).release(), width, height, false);
    } else if (large) {
        if (size_t(width) * size_t(height) * 4 > targetBytes)
            throw ChannelError("target outside its file");
        target = Bitmap32::mapShared(targetFd.release(), width, height, false);
    } else {
        const size_t bytes = size_t(width) * size_t(height) * 4;
        if (bytes > targetBytes)
            throw ChannelError("target outside the exchange");
        target.setSizeUninitialized(width, height);
        std::memcpy(target.bits(), exchange + sourceBytes, bytes);
    }
}
