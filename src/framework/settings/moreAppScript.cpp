// More apps link.
#include "framework/settings/moreAppScript.h"

#include "core/Log.h"
#include "core/TypeRegistry.h"
#include "framework/ads/AdInitializer.h"
#include "framework/base/LinkNotice.h"

namespace mischief {

// Opens the selected brand's developer page on a click, reading the address at that moment; the
// log line follows whether or not a page could be opened.
void moreAppScript::registerType(TypeRegistry& reg) {
    reg.type<moreAppScript>("moreAppScript")
        .method("moreAppsClickListener", &moreAppScript::moreAppsClickListener);
}

void moreAppScript::moreAppsClickListener() {
    openLinkOrNotify(engine(), AdInitializer::SelectedBrand.DeveloperPageURL, "more apps");
    Log::info("in more apps click listener");
}

}  // namespace mischief
