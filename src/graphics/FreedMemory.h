#pragma once

#include <cstdint>

// A large picture's decode leaves the heap holding what its libraries freed
// (the file's bytes, row buffers, a whole frame of a kind decoded whole): the
// allocator keeps it for later use, and the process stays as large as its
// largest picture made it. After a load of a picture whose frame takes more
// than kLargeLoadBytes, the free memory goes back to the system.
namespace FreedMemory {

constexpr uint64_t kLargeLoadBytes = uint64_t(64) << 20;

// A picture of width x height pixels (its full size, whatever size it was
// decoded at) was loaded: over kLargeLoadBytes the free memory is handed
// back. Safe from any thread.
void afterLoad(uint64_t width, uint64_t height);
// How often it was handed back in this process.
uint64_t returnCount();

} // namespace FreedMemory
