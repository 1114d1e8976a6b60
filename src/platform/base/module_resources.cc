// Modules found by address, and the resources they register.
#include <dlfcn.h>

#include <cctype>
#include <cstdint>
#include <list>
#include <mutex>
#include <string>

#include "platform/base/libloaderapi.h"

namespace {

// A resource name or type: a number, or an upper-cased string.
struct ResourceName {
  WORD id = 0;
  std::string text;

  static ResourceName From(LPCSTR name) {
    ResourceName result;
    if (IS_INTRESOURCE(name)) {
      result.id = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name));
    } else {
      for (const char* at = name; *at != '\0'; ++at) {
        result.text += static_cast<char>(std::toupper(static_cast<unsigned char>(*at)));
      }
    }
    return result;
  }
  friend bool operator==(const ResourceName&, const ResourceName&) = default;
};

struct Resource {
  HMODULE module;
  ResourceName type;
  ResourceName name;
  const void* data;
  std::size_t size;
};

// Entries never move (std::list), so an HRSRC is the entry's address; a
// handle is checked against the list before it is followed.
struct ResourceTable {
  std::mutex mutex;
  std::list<Resource> entries;
};

// Never destroyed: modules take their resources back from destructors that
// may run after this file's statics are gone.
ResourceTable& Table() {
  static ResourceTable* const table = new ResourceTable;
  return *table;
}

const Resource* FindEntry(ResourceTable& table, HRSRC handle) {
  for (const Resource& entry : table.entries) {
    if (reinterpret_cast<HRSRC>(const_cast<Resource*>(&entry)) == handle) return &entry;
  }
  return nullptr;
}

}  // namespace

BOOL GetModuleHandleExA(DWORD flags, LPCSTR moduleName, HMODULE* module) {
  if (module == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *module = nullptr;
  Dl_info info{};
  if ((flags & GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS) == 0 ||
      dladdr(reinterpret_cast<const void*>(moduleName), &info) == 0 || info.dli_fbase == nullptr) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return FALSE;
  }
  *module = reinterpret_cast<HMODULE>(info.dli_fbase);
  return TRUE;
}

HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type) {
  if (module == nullptr || name == nullptr || type == nullptr) {
    SetLastError(module == nullptr ? ERROR_MOD_NOT_FOUND : ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const ResourceName wanted_type = ResourceName::From(type);
  const ResourceName wanted_name = ResourceName::From(name);
  ResourceTable& table = Table();
  std::lock_guard lock(table.mutex);
  bool type_found = false;
  for (Resource& entry : table.entries) {
    if (entry.module != module || !(entry.type == wanted_type)) continue;
    type_found = true;
    if (entry.name == wanted_name) return reinterpret_cast<HRSRC>(&entry);
  }
  SetLastError(type_found ? ERROR_RESOURCE_NAME_NOT_FOUND : ERROR_RESOURCE_TYPE_NOT_FOUND);
  return nullptr;
}

HGLOBAL LoadResource(HMODULE, HRSRC resource) {
  ResourceTable& table = Table();
  std::lock_guard lock(table.mutex);
  const Resource* entry = FindEntry(table, resource);
  if (entry == nullptr) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return nullptr;
  }
  return const_cast<void*>(entry->data);
}

LPVOID LockResource(HGLOBAL data) { return data; }

DWORD SizeofResource(HMODULE, HRSRC resource) {
  ResourceTable& table = Table();
  std::lock_guard lock(table.mutex);
  const Resource* entry = FindEntry(table, resource);
  if (entry == nullptr) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return 0;
  }
  return static_cast<DWORD>(entry->size);
}

namespace vantry::base {

void RegisterModuleResource(HMODULE module, LPCSTR type, LPCSTR name, const void* data,
                            std::size_t size) {
  Resource resource{module, ResourceName::From(type), ResourceName::From(name), data, size};
  ResourceTable& table = Table();
  std::lock_guard lock(table.mutex);
  for (Resource& entry : table.entries) {
    if (entry.module == module && entry.type == resource.type && entry.name == resource.name) {
      entry.data = data;
      entry.size = size;
      return;
    }
  }
  table.entries.push_back(std::move(resource));
}

void UnregisterModuleResources(HMODULE module) {
  ResourceTable& table = Table();
  std::lock_guard lock(table.mutex);
  table.entries.remove_if([module](const Resource& entry) { return entry.module == module; });
}

}  // namespace vantry::base
