#pragma once

#include <cstddef>
#include <cstdint>

// Requests Zintara puts to its effect host, and how the host answers. Each
// request is one message: the operation, then its fields in the order given;
// each answer starts with a HostStatus.
enum class HostOp : int32_t
{
    // path, library version -> module number, name, info title, subtitle, text
    Load = 1,
    // module number -> nothing
    Unload,
    // module number -> count
    ProcCount,
    // module number, proc index -> text
    ProcName,
    procGroup,
    paramDefinition,
    // module number, proc name -> proc index or -1
    ProcIndex,
    // module number, proc name, value text, decimal separator, picture width,
    // height, the pixel exchange, source, target -> target
    Run,
    // module number, proc index, count and bytes of each parameter value,
    // picture width, height, the pixel exchange, source, target -> target
    Invoke,
    // nothing -> nothing; the host lets its mapping of the pixel exchange go
    DropExchange,
    // the pixel exchange, count, then for each run: module number, proc name,
    // value text, decimal separator, picture width, height, source, target
    // (both in the exchange; the host clears the target) -> for each run its
    // status, then its target or its message. The runs go in order; before
    // each the host writes its number (counted from 1) into the progress
    // word at the start of the exchange, so that after a host that died or
    // hung it is known which run did it.
    RunMany,
};

// Bytes at the start of the exchange kept for the progress word of RunMany;
// the pictures of a RunMany lie after them.
constexpr size_t kExchangeHeaderBytes = 64;
// At most this many runs in one RunMany.
constexpr int32_t kMaxRunsPerRequest = 64;

enum class HostStatus : int32_t
{
    Ok = 0,
    // A message for the user follows, to be passed on as it is.
    Failed = 1,
    // The module threw; what it said follows.
    Threw = 2,
};

// A bitmap in a request or an answer: width, height, then where its pixels
// are: the position of a shared memory file among the message's files, or
// -1 and an offset into the pixel exchange (a shared memory area both sides
// keep mapped, for small pictures such as thumbnails).
//
// The pixel exchange field of a request is the position of a new exchange
// file, or -1 for the one the host already has.
