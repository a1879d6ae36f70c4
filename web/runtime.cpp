// The few runtime routines the module needs, defined here so that none of them brings in
// the C library's stdio, whose system calls would be imports. A fault ends in a trap,
// which the page reports like any other error of the module.
#include <__verbose_abort>
#include <cstddef>
#include <cstdlib>
#include <new>

extern "C" void __cxa_pure_virtual() { __builtin_trap(); }

// libc++ calls this where it would otherwise throw (there are no exceptions here).
void std::__libcpp_verbose_abort(const char*, ...) { __builtin_trap(); }

namespace {
void* Allocate(std::size_t size) {
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    __builtin_trap();
}
}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return std::malloc(size ? size : 1); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return std::malloc(size ? size : 1); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
