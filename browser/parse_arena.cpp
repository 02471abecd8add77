/*
 * Hands out memory for parsing a page and releases it all together when the arena is destroyed.
 * Small requests are rounded up to a size class and cut from shared chunks; freed ones go on a
 * list for their class and are reused from there. Larger requests get a malloc block of their own,
 * recorded in a slot so that the destructor can find it. The header before each payload tells
 * deallocate which way to go.
 */
#include "browser/parse_arena.h"

#include <QtGlobal>
#include <bit>
#include <cstdlib>
#include <cstring>

namespace tickwin::browser {
namespace {

// Every block starts with a header that keeps malloc's 16-byte alignment for the payload and
// says where the block came from: a size class, or the slot of a large block.
constexpr size_t kHeader = 16;
// The top bit stays clear of class and slot numbers, so one word holds both: slot 3 is stored as 3
// with that bit set.
constexpr size_t kLargeFlag = size_t(1) << (sizeof(size_t) * 8 - 1);
constexpr size_t kChunk = 64 * 1024;

// Rounds up to a power of two: 17 to 32 bytes give class 1, 33 gives class 2. Sizes up to 16, zero
// included, share class 0, which keeps size - 1 from wrapping.
int ClassOf(size_t size) {
    return size <= 16 ? 0 : int(std::bit_width(size - 1)) - 4;
}

size_t PayloadOf(int cls) {
    return size_t(16) << cls;
}

void* Checked(void* block) {
    if (!block)
        qFatal("out of memory while parsing a page"); // the parser has no way to report it
    return block;
}

} // namespace

ParseArena::~ParseArena() {
    for (void* chunk : m_chunks)
        std::free(chunk);
    for (void* block : m_large)
        std::free(block);
}

void* ParseArena::Allocate(void* userdata, size_t size) {
    return static_cast<ParseArena*>(userdata)->allocate(size);
}

void ParseArena::Deallocate(void* userdata, void* pointer) {
    if (pointer)
        static_cast<ParseArena*>(userdata)->deallocate(pointer);
}

void* ParseArena::carve(size_t bytes) {
    // What is left of the old chunk stays unused until the destructor. A request must fit in a
    // fresh chunk, as the size is not checked again.
    if (size_t(m_limit - m_cursor) < bytes) {
        m_cursor = static_cast<char*>(Checked(std::malloc(kChunk)));
        m_limit = m_cursor + kChunk;
        m_chunks.push_back(m_cursor);
    }
    void* block = m_cursor;
    m_cursor += bytes;
    return block;
}

void* ParseArena::allocate(size_t size) {
    size_t tag;
    char* block;
    if (size <= PayloadOf(kClasses - 1)) {
        const int cls = ClassOf(size);
        tag = size_t(cls);
        if (m_free[cls]) {
            char* payload = static_cast<char*>(m_free[cls]);
            // The payload's first bytes hold the next free block; the header still carries its
            // class from the first use.
            std::memcpy(&m_free[cls], payload, sizeof(void*));
            return payload;
        }
        block = static_cast<char*>(carve(kHeader + PayloadOf(cls)));
    } else {
        block = static_cast<char*>(Checked(std::malloc(kHeader + size)));
        size_t slot;
        if (m_freeLargeSlots.empty()) {
            slot = m_large.size();
            m_large.push_back(block);
        } else {
            slot = m_freeLargeSlots.back();
            m_freeLargeSlots.pop_back();
            m_large[slot] = block;
        }
        tag = slot | kLargeFlag;
    }
    std::memcpy(block, &tag, sizeof tag);
    return block + kHeader;
}

void ParseArena::deallocate(void* pointer) {
    char* payload = static_cast<char*>(pointer);
    char* block = payload - kHeader;
    size_t tag;
    std::memcpy(&tag, block, sizeof tag);
    if (tag & kLargeFlag) {
        const size_t slot = tag & ~kLargeFlag;
        // The emptied slot keeps the destructor from freeing this block twice, and the next large
        // block takes it over.
        m_large[slot] = nullptr;
        m_freeLargeSlots.push_back(slot);
        std::free(block);
        return;
    }
    std::memcpy(payload, &m_free[tag], sizeof(void*)); // the free list runs through payloads
    m_free[tag] = payload;
}

} // namespace tickwin::browser
