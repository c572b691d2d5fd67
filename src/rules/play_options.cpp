// The play options' one instance.
#include "rules/play_options.h"

namespace rules {

PlayOptions playOptions;

}  // namespace rules
