#include "platform/storage/stat_enumerator.h"

#include <new>

#include "platform/com/com_base.h"
#include "platform/com/com_object.h"
#include "platform/storage/gsf_stream.h"

namespace vantry::storage {
namespace {

class StatEnumerator : public ComObject<IEnumSTATSTG> {
 public:
  StatEnumerator(std::shared_ptr<const std::vector<ElementInfo>> elements, std::size_t next)
      : elements_(std::move(elements)), next_(next) {}

  HRESULT Next(ULONG celt, STATSTG* rgelt, ULONG* pceltFetched) override {
    if (pceltFetched != nullptr) *pceltFetched = 0;
    if (rgelt == nullptr || (pceltFetched == nullptr && celt != 1)) return STG_E_INVALIDPOINTER;
    ULONG fetched = 0;
    while (fetched < celt && next_ < elements_->size()) {
      const ElementInfo& element = (*elements_)[next_];
      STATSTG& stat = rgelt[fetched];
      stat = STATSTG{};
      stat.pwcsName = CoTaskMemString(element.name);
      if (stat.pwcsName == nullptr) {
        for (ULONG i = 0; i < fetched; ++i) CoTaskMemFree(rgelt[i].pwcsName);
        return STG_E_INSUFFICIENTMEMORY;
      }
      stat.type = element.type;
      stat.cbSize.QuadPart = element.size;
      ++fetched;
      ++next_;
    }
    if (pceltFetched != nullptr) *pceltFetched = fetched;
    return fetched == celt ? S_OK : S_FALSE;
  }

  HRESULT Skip(ULONG celt) override {
    const std::size_t left = elements_->size() - next_;
    next_ += celt < left ? celt : left;
    return celt <= left ? S_OK : S_FALSE;
  }

  HRESULT Reset() override {
    next_ = 0;
    return S_OK;
  }

  HRESULT Clone(IEnumSTATSTG** ppenum) override {
    if (ppenum == nullptr) return STG_E_INVALIDPOINTER;
    *ppenum = nullptr;
    return NewComObject<StatEnumerator>(ppenum, elements_, next_);
  }

 private:
  std::shared_ptr<const std::vector<ElementInfo>> elements_;
  std::size_t next_;
};

}  // namespace

HRESULT CreateStatEnumerator(std::shared_ptr<const std::vector<ElementInfo>> elements,
                             IEnumSTATSTG** out) {
  if (out == nullptr) return STG_E_INVALIDPOINTER;
  *out = nullptr;
  return NewComObject<StatEnumerator>(out, std::move(elements), 0);
}

}  // namespace vantry::storage
