/*
 * Replaces the global operator new and delete of the program that links it. The replaced forms of
 * new all end in CountedAlloc, so one flag and one counter cover them, and each delete hands its
 * block to free because malloc supplied it.
 */
#include "alloc_counter.h"

#include <cstdlib>
#include <new>

namespace {

bool g_counting = false;
long g_allocations = 0;

void* CountedAlloc(std::size_t size) noexcept {
  if (g_counting) ++g_allocations;
  // malloc may return null for 0 bytes, which CountedAllocOrThrow would report as bad_alloc, so
  // one byte is requested instead.
  return std::malloc(size == 0 ? 1 : size);
}

void* CountedAllocOrThrow(std::size_t size) {
  if (void* p = CountedAlloc(size)) return p;
  throw std::bad_alloc();
}

}  // namespace

namespace alloc_counter {

void BeginCounting() {
  g_allocations = 0;
  g_counting = true;
}

long EndCounting() {
  g_counting = false;
  return g_allocations;
}

}  // namespace alloc_counter

void* operator new(std::size_t size) {
  return CountedAllocOrThrow(size);
}
void* operator new[](std::size_t size) {
  return CountedAllocOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return CountedAlloc(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return CountedAlloc(size);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
