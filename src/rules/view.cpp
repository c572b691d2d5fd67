// The installed view and the quiet one.
#include "rules/view.h"

#include "rules/quiet_view.h"
#include "rules/random.h"

namespace rules {

namespace {

QuietView& quietView() {
    static QuietView quiet;
    return quiet;
}

View* installed = nullptr;

}  // namespace

View& view() {
    return installed != nullptr ? *installed : quietView();
}

void installView(View& v) {
    installed = &v;
}

void installQuietView() {
    installed = nullptr;
}

void QuietView::randomTones() {
    for (int i = 0; i < 5; ++i) nextRandom();
}

}  // namespace rules
