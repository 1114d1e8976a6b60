#include "cli/registry_notices.h"

#include <ostream>
#include <utility>

namespace vantry::cli {

RegistryNotices::RegistryNotices(std::ostream& err)
    : before_(registry::SetHiveNoticeSink([&err](const registry::HiveNotice& notice) {
        if (notice.kind == registry::HiveNotice::Kind::kDamagedFileChange) err << "vantry: ";
        err << registry::HiveNoticeLine(notice) << '\n';
      })) {}

RegistryNotices::~RegistryNotices() { registry::SetHiveNoticeSink(std::move(before_)); }

}  // namespace vantry::cli
