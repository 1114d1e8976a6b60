#include "platform/registry/hive.h"

#include <algorithm>

namespace vantry::registry {
namespace {

unsigned char FoldCase(unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; }

}  // namespace

bool NameLess::operator()(std::string_view a, std::string_view b) const {
  return std::lexicographical_compare(
      a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return FoldCase(static_cast<unsigned char>(x)) < FoldCase(static_cast<unsigned char>(y));
      });
}

bool NamesEqual(std::string_view a, std::string_view b) {
  return a.size() == b.size() && !NameLess{}(a, b) && !NameLess{}(b, a);
}

RegistryKey::RegistryKey(const RegistryKey& other) : values(other.values) {
  for (const auto& [name, key] : other.subkeys) {
    subkeys.emplace(name, std::make_unique<RegistryKey>(*key));
  }
}

RegistryKey& RegistryKey::operator=(const RegistryKey& other) {
  if (this != &other) {
    RegistryKey copy(other);
    values.swap(copy.values);
    subkeys.swap(copy.subkeys);
  }
  return *this;
}

RegistryKey* RegistryKey::Find(const std::vector<std::string>& path) {
  RegistryKey* key = this;
  for (const std::string& name : path) {
    auto it = key->subkeys.find(name);
    if (it == key->subkeys.end()) return nullptr;
    key = it->second.get();
  }
  return key;
}

RegistryKey& RegistryKey::CreatePath(const std::vector<std::string>& path, bool* created) {
  RegistryKey* key = this;
  bool made = false;
  for (const std::string& name : path) {
    auto [it, inserted] = key->subkeys.try_emplace(name, nullptr);
    if (inserted) it->second = std::make_unique<RegistryKey>();
    made = inserted;
    key = it->second.get();
  }
  if (created != nullptr) *created = made;
  return *key;
}

bool RegistryKey::DeletePath(const std::vector<std::string>& path) {
  if (path.empty()) return false;
  RegistryKey* parent = Find(std::vector<std::string>(path.begin(), path.end() - 1));
  return parent != nullptr && parent->subkeys.erase(path.back()) > 0;
}

bool operator==(const RegistryKey& a, const RegistryKey& b) {
  if (a.values != b.values || a.subkeys.size() != b.subkeys.size()) return false;
  auto x = a.subkeys.begin();
  for (auto y = b.subkeys.begin(); y != b.subkeys.end(); ++x, ++y) {
    // Spelling counts too: a hive written and read back keeps every name as it was.
    if (x->first != y->first || !(*x->second == *y->second)) return false;
  }
  return true;
}

}  // namespace vantry::registry
