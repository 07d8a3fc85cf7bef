#pragma once

#include <cstddef>

// Memory that another process can map: an anonymous memory file (memfd). A
// picture handed to the effect host travels as such a file, so its pixels are
// never copied through a pipe.
namespace SharedMemory {

// A new memory file of the given size, close-on-exec; -1 when the system
// offers none (the caller then keeps the pixels on the heap).
int create(size_t bytes);

enum class Access
{
    // Writes reach the file and every other mapping of it.
    Shared,
    // Reads see the file; writes stay in this process.
    CopyOnWrite,
};

// Maps the first bytes of fd, its pages made present at once (far cheaper
// than one fault per page). Null on failure.
void* map(int fd, size_t bytes, Access access);
void unmap(void* address, size_t bytes);

} // namespace SharedMemory
