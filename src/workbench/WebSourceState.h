#pragma once
// The last web page fetched into the subject box: its address and the
// encoding it was decoded with ("GBK" or "UTF-8"). The subject tools set them;
// the code generators write them into the fetch lines of the code.
#include "services/Text.h"

namespace tvr {

struct WebSourceState {
    Text lastWebAddress;
    Text replyEncoding;
};

}  // namespace tvr
