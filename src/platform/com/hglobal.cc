// hglobal.cc: global memory blocks, tracked in a process-wide table so that
// handles can be checked.
#include "platform/com/hglobal.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <unordered_map>

#include "platform/base/last_error.h"

namespace {

struct Block {
  BYTE* data = nullptr;  // null for a moveable block of size 0
  SIZE_T size = 0;
  bool moveable = false;
  UINT locks = 0;
};

// Blocks above this size are refused, as a full address space would refuse them.
constexpr SIZE_T kMaxBlock = SIZE_T{1} << 40;

struct Table {
  std::mutex mutex;
  std::unordered_map<HGLOBAL, Block*> blocks;
};

Table& Blocks() {
  // Made in static storage and never destroyed: it outlives every static
  // destructor, and making it allocates nothing.
  alignas(Table) static unsigned char storage[sizeof(Table)];
  static Table* table = new (storage) Table;
  return *table;
}

Block* Find(HGLOBAL h) {
  auto it = Blocks().blocks.find(h);
  if (it == Blocks().blocks.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return it->second;
}

BYTE* AllocateData(SIZE_T bytes, bool zero) {
  void* p = zero ? std::calloc(bytes == 0 ? 1 : bytes, 1) : std::malloc(bytes == 0 ? 1 : bytes);
  return static_cast<BYTE*>(p);
}

}  // namespace

HGLOBAL GlobalAlloc(UINT uFlags, SIZE_T dwBytes) {
  if ((uFlags & ~(GMEM_MOVEABLE | GMEM_ZEROINIT)) != 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (dwBytes > kMaxBlock) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  // Nothing may be thrown from here: without memory for the block or its
  // table entry, the answer is null and ERROR_NOT_ENOUGH_MEMORY.
  std::unique_ptr<Block> block(new (std::nothrow) Block);
  if (block == nullptr) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  block->moveable = (uFlags & GMEM_MOVEABLE) != 0;
  block->size = dwBytes;
  if (!block->moveable || dwBytes > 0) {
    block->data = AllocateData(dwBytes, (uFlags & GMEM_ZEROINIT) != 0);
    if (block->data == nullptr) {
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return nullptr;
    }
  }
  HGLOBAL handle =
      block->moveable ? static_cast<HGLOBAL>(block.get()) : static_cast<HGLOBAL>(block->data);
  std::lock_guard lock(Blocks().mutex);
  try {
    Blocks().blocks.emplace(handle, block.get());
  } catch (const std::bad_alloc&) {
    std::free(block->data);
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  block.release();
  return handle;
}

HGLOBAL GlobalReAlloc(HGLOBAL hMem, SIZE_T dwBytes, UINT uFlags) {
  std::lock_guard lock(Blocks().mutex);
  Block* block = Find(hMem);
  if (block == nullptr) return nullptr;
  if (dwBytes > kMaxBlock || (block->moveable && block->locks > 0 && dwBytes > block->size) ||
      (!block->moveable && dwBytes > block->size && !(uFlags & GMEM_MOVEABLE))) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  BYTE* data = AllocateData(dwBytes, false);
  if (data == nullptr) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  SIZE_T kept = dwBytes < block->size ? dwBytes : block->size;
  if (kept > 0) std::memcpy(data, block->data, kept);
  if (dwBytes > kept) std::memset(data + kept, 0, dwBytes - kept);  // zeroed either way
  std::free(block->data);
  block->data = data;
  block->size = dwBytes;
  if (block->moveable) return hMem;
  // The entry moves to its new key without an allocation (the table held it
  // a moment ago, so it needs no more buckets).
  auto entry = Blocks().blocks.extract(hMem);
  entry.key() = data;
  Blocks().blocks.insert(std::move(entry));
  return data;
}

LPVOID GlobalLock(HGLOBAL hMem) {
  std::lock_guard lock(Blocks().mutex);
  Block* block = Find(hMem);
  if (block == nullptr) return nullptr;
  if (block->moveable) {
    if (block->size == 0) return nullptr;  // nothing to lock
    ++block->locks;
  }
  return block->data;
}

BOOL GlobalUnlock(HGLOBAL hMem) {
  std::lock_guard lock(Blocks().mutex);
  Block* block = Find(hMem);
  if (block == nullptr) return FALSE;
  if (!block->moveable || block->locks == 0) {
    SetLastError(ERROR_NOT_LOCKED);
    return FALSE;
  }
  if (--block->locks > 0) return TRUE;
  SetLastError(ERROR_SUCCESS);
  return FALSE;
}

SIZE_T GlobalSize(HGLOBAL hMem) {
  std::lock_guard lock(Blocks().mutex);
  Block* block = Find(hMem);
  return block == nullptr ? 0 : block->size;
}

HGLOBAL GlobalFree(HGLOBAL hMem) {
  std::lock_guard lock(Blocks().mutex);
  Block* block = Find(hMem);
  if (block == nullptr) return hMem;
  Blocks().blocks.erase(hMem);
  std::free(block->data);
  delete block;
  return nullptr;
}
