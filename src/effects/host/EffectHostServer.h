#pragma once

#include "effects/channel/HostChannel.h"
#include "effects/host/EffectModule.h"

#include <cstdint>
#include <memory>
#include <vector>

class Bitmap32;
class MessageReader;

// The effect host's side of the channel: loads modules and runs them as
// Zintara asks, one request at a time, until Zintara goes away. Whatever a
// module does wrong can at worst end this process.
class EffectHostServer
{
public:
    explicit EffectHostServer(int socket);
    ~EffectHostServer();
    EffectHostServer(const EffectHostServer&) = delete;
    EffectHostServer& operator=(const EffectHostServer&) = delete;

    // Serves until the other end closes; the exit code of the host.
    int run();

private:
    void answer(HostMessage& request, HostMessage& reply);
    const EffectModule& module(int32_t number) const;
    void takeExchange(MessageReader& in);
    Bitmap32 bitmapFrom(MessageReader& in, bool isSource);
    void putTarget(HostMessage& reply, Bitmap32& target, const uint32_t* given);
    // One run of a RunMany: reads its fields and puts its status and result.
    void runOne(MessageReader& in, HostMessage& out);

    int m_socket;
    std::vector<std::unique_ptr<EffectModule>> m_modules;
    void* m_exchange = nullptr;
    size_t m_exchangeBytes = 0;
};
