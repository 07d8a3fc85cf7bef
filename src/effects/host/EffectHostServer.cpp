/*
 * Answers requests to load, query and run effect modules. run takes one message at a time and
 * hands it to answer, which reads the operation, carries it out and builds a reply that starts
 * with a status. Modules stay in a list between requests and are known by their position in it;
 * the shared pixel exchange stays mapped until a request replaces or drops it. Failures of a
 * module become a reply, but a ChannelError goes up through answer and ends run.
 */
#include "effects/host/EffectHostServer.h"

#include "common/ZintaraError.h"
#include "effects/channel/HostProtocol.h"
#include "effects/host/ModuleRun.h"
#include "graphics/Bitmap32.h"
#include "graphics/SharedMemory.h"

#include <atomic>
#include <exception>
#include <new>

EffectHostServer::EffectHostServer(int socket) : m_socket(socket) {}

EffectHostServer::~EffectHostServer()
{
    SharedMemory::unmap(m_exchange, m_exchangeBytes);
}

// Returns 0 when the socket is closed and 3 after a malformed request. Both messages are made anew
// on each pass, so files left in them are closed before the next request.
int EffectHostServer::run()
{
    for (;;) {
        HostMessage request;
        HostMessage reply;
        try {
            if (receiveMessage(m_socket, request) != Transfer::Done)
                return 0;
            answer(request, reply);
        } catch (const ChannelError&) {
            // Zintara would not send this: whoever did gets no answer.
            return 3;
        }
        if (sendMessage(m_socket, reply) != Transfer::Done)
            return 0;
    }
}

// An unloaded module leaves a null entry, so the others keep their numbers and a stale number
// throws instead of meeting another module.
const EffectModule& EffectHostServer::module(int32_t number) const
{
    if (number < 0 || size_t(number) >= m_modules.size() || !m_modules[size_t(number)])
        throw ZintaraError(QStringLiteral("Invalid plugin"));
    return *m_modules[size_t(number)];
}

// Both fields are read even when no new file comes, as the next field follows them. A negative
// position keeps the present mapping; a file with a size of zero or less just drops it. Closing
// the descriptor on return leaves the new mapping in place.
void EffectHostServer::takeExchange(MessageReader& in)
{
    const int32_t position = in.getInt();
    const int32_t bytes = in.getInt();
    if (position < 0)
        return;
    UniqueFd fd = in.takeFd(position);
    SharedMemory::unmap(m_exchange, m_exchangeBytes);
    // Cleared before the new mapping is tried, so that a failure leaves an empty exchange and not
    // a pointer to unmapped memory.
    m_exchange = nullptr;
    m_exchangeBytes = 0;
    if (bytes <= 0)
        return;
    m_exchange = SharedMemory::map(fd.get(), size_t(bytes), SharedMemory::Access::Shared);
    if (!m_exchange)
        throw std::bad_alloc();
    m_exchangeBytes = size_t(bytes);
}

Bitmap32 EffectHostServer::bitmapFrom(MessageReader& in, bool isSource)
{
    const int32_t width = in.getInt();
    const int32_t height = in.getInt();
    const int32_t position = in.getInt();
    const int32_t offset = in.getInt();
    if (width < 0 || height < 0)
        throw ChannelError("negative bitmap size");
    Bitmap32 bitmap;
    if (position >= 0) {
        // A module that writes into its source changes only its own copy.
        bitmap = Bitmap32::mapShared(in.takeFd(position).release(), width, height, isSource);
    } else {
        const size_t bytes = size_t(width) * size_t(height) * 4;
        // Subtracting instead of adding keeps the check from wrapping. In an exchange of 1000
        // bytes, a 5 by 5 bitmap needs 100 and fits at offset 900 but not at 904.
        if (offset < 0 || size_t(offset) > m_exchangeBytes || bytes > m_exchangeBytes - offset)
            throw ChannelError("bitmap outside the exchange");
        bitmap = Bitmap32::borrow(
            reinterpret_cast<uint32_t*>(static_cast<char*>(m_exchange) + offset), width, height);
    }
    if (!isSource)
        bitmap.setAlwaysShared(true);
    return bitmap;
}

// The size is sent in every case, as the module may have changed it. -1 follows for a target that
// is empty, still has its pixels at given, or has no descriptor; otherwise its file goes along.
void EffectHostServer::putTarget(HostMessage& reply, Bitmap32& target, const uint32_t* given)
{
    reply.putInt(target.width());
    reply.putInt(target.height());
    if (target.isEmpty() || target.bits() == given || target.sharedMemoryFd() < 0)
        reply.putInt(-1);
    else
        reply.putInt(reply.putFd(target.sharedMemoryFd()));
}

namespace {

// The status and message of the failure being handled; a malformed request
// is not the module's doing and goes on up.
void putFailure(HostMessage& reply)
{
    // Rethrows the current exception to sort it by type, so this may only be called while one is
    // being handled. bad_alloc and ChannelError derive from std::exception and must be caught
    // before it.
    try {
        throw;
    } catch (const ZintaraError& error) {
        reply.putInt(int32_t(HostStatus::Failed));
        reply.putText(error.message());
    } catch (const std::bad_alloc&) {
        reply.putInt(int32_t(HostStatus::Failed));
        reply.putText(QStringLiteral("Out of memory"));
    } catch (const ChannelError&) {
        throw;
    } catch (const std::exception& error) {
        reply.putInt(int32_t(HostStatus::Threw));
        reply.putText(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        reply.putInt(int32_t(HostStatus::Threw));
        reply.putText(QString());
    }
}

} // namespace

// A malformed field throws out of here and ends the whole request, while a failed module lookup or
// run becomes the status of this run alone.
void EffectHostServer::runOne(MessageReader& in, HostMessage& out)
{
    // Every field is read before the module runs, so that a failure of one
    // run leaves the reader at the next.
    const int32_t number = in.getInt();
    const QString proc = in.getText();
    const QString values = in.getText();
    const QString separator = in.getText();
    const int32_t width = in.getInt();
    const int32_t height = in.getInt();
    Bitmap32 source = bitmapFrom(in, true);
    Bitmap32 target = bitmapFrom(in, false);
    // Cleared here rather than by Zintara: the module's writes then find
    // the lines in this side's cache.
    target.fill(0);
    // Noted before the module runs, so putTarget can tell whether the target still uses the same
    // pixels.
    const uint32_t* given = target.bits();
    try {
        runModuleProc(module(number), source, target, proc, values, separator, width, height);
    } catch (...) {
        putFailure(out);
        return;
    }
    // Straight into the answer: a file's position counts among all of its files.
    out.putInt(int32_t(HostStatus::Ok));
    putTarget(out, target, given);
}

void EffectHostServer::answer(HostMessage& request, HostMessage& reply)
{
    MessageReader in(request);
    const auto op = HostOp(in.getInt());
    // The answer is collected apart from reply, so that a failure halfway drops the fields already
    // put and the reply holds only the failure.
    HostMessage out;
    try {
        switch (op) {
        case HostOp::Load: {
            const QString path = in.getText();
            const int32_t libraryVersion = in.getInt();
            auto loaded = std::make_unique<EffectModule>(libraryVersion);
            loaded->load(path);
            // The number is the list's size before the module is added, 0 for the first. The
            // module is added last, so a failed load uses up no number.
            out.putInt(int32_t(m_modules.size()));
            out.putText(loaded->name());
            out.putText(loaded->infoTitle());
            out.putText(loaded->infoSubtitle());
            out.putText(loaded->infoText());
            m_modules.push_back(std::move(loaded));
            break;
        }
        case HostOp::Unload: {
            const int32_t number = in.getInt();
            // Called for its check alone: it throws for a number that is out of range or already
            // unloaded.
            module(number);
            m_modules[size_t(number)].reset();
            break;
        }
        case HostOp::ProcCount:
            out.putInt(module(in.getInt()).procCount());
            break;
        case HostOp::ProcName:
        case HostOp::procGroup:
        case HostOp::paramDefinition: {
            const EffectModule& m = module(in.getInt());
            const int32_t index = in.getInt();
            out.putText(op == HostOp::ProcName    ? m.procName(index)
                        : op == HostOp::procGroup ? m.procGroup(index)
                                                  : m.paramDefinition(index));
            break;
        }
        case HostOp::ProcIndex: {
            const EffectModule& m = module(in.getInt());
            out.putInt(m.procIndex(in.getText()));
            break;
        }
        case HostOp::Run: {
            const EffectModule& m = module(in.getInt());
            const QString proc = in.getText();
            const QString values = in.getText();
            const QString separator = in.getText();
            const int32_t width = in.getInt();
            const int32_t height = in.getInt();
            takeExchange(in);
            Bitmap32 source = bitmapFrom(in, true);
            Bitmap32 target = bitmapFrom(in, false);
            const uint32_t* given = target.bits();
            runModuleProc(m, source, target, proc, values, separator, width, height);
            putTarget(out, target, given);
            break;
        }
        case HostOp::Invoke: {
            const EffectModule& m = module(in.getInt());
            const int32_t index = in.getInt();
            const int32_t count = in.getInt();
            if (count < 0 || count > 4096)
                throw ChannelError("parameter count");
            std::vector<QByteArray> values;
            for (int32_t i = 0; i < count; ++i)
                values.push_back(in.getBytes());
            const int32_t width = in.getInt();
            const int32_t height = in.getInt();
            takeExchange(in);
            Bitmap32 source = bitmapFrom(in, true);
            Bitmap32 target = bitmapFrom(in, false);
            const uint32_t* given = target.bits();
            invokeModuleProc(m, index, values, source, target, width, height);
            putTarget(out, target, given);
            break;
        }
        case HostOp::RunMany: {
            takeExchange(in);
            const int32_t count = in.getInt();
            if (count < 0 || count > kMaxRunsPerRequest)
                throw ChannelError("run count");
            // Without a mapping the size is 0, so this also rules out a null m_exchange below.
            if (m_exchangeBytes < kExchangeHeaderBytes)
                throw ChannelError("no exchange for the progress word");
            std::atomic_ref<int32_t> progress(*static_cast<int32_t*>(m_exchange));
            for (int32_t i = 0; i < count; ++i) {
                // Stored before the run starts: if the host dies during the third run, the word
                // reads 3. Release order lets a reader that loads it with acquire see the pixels
                // of the runs before.
                progress.store(i + 1, std::memory_order_release);
                runOne(in, out);
            }
            break;
        }
        case HostOp::DropExchange:
            SharedMemory::unmap(m_exchange, m_exchangeBytes);
            m_exchange = nullptr;
            m_exchangeBytes = 0;
            break;
        default:
            throw ChannelError("unknown request");
        }
        reply.putInt(int32_t(HostStatus::Ok));
        // reply has no files yet, so the positions written into out stay right after the move.
        reply.data.append(out.data);
        reply.fds = std::move(out.fds);
    } catch (...) {
        putFailure(reply);
    }
}
