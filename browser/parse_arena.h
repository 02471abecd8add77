#pragma once
// The memory behind one parsed page. Gumbo frees its tree recursively, which a deeply nested
// page would overflow the stack with, so every block it allocates comes from here and all go
// at once with the arena. Small blocks are carved from large chunks and reused by size class,
// which also spares the parser most of its malloc and free calls.

#include <cstddef>
#include <vector>

namespace tickwin::browser {

class ParseArena {
public:
    ParseArena() = default;
    ParseArena(const ParseArena&) = delete;
    ParseArena& operator=(const ParseArena&) = delete;
    ~ParseArena();

    // For GumboOptions: userdata is the arena.
    static void* Allocate(void* userdata, size_t size);
    static void Deallocate(void* userdata, void* pointer);

private:
    static constexpr int kClasses = 8; // payloads of 16, 32, ... 2048 bytes
    void* allocate(size_t size);
    void deallocate(void* pointer);
    void* carve(size_t bytes);

    std::vector<void*> m_chunks;
    char* m_cursor = nullptr;
    char* m_limit = nullptr;
    void* m_free[kClasses] = {};
    std::vector<void*> m_large; // blocks of their own; null once freed
    std::vector<size_t> m_freeLargeSlots;
};

} // namespace tickwin::browser
