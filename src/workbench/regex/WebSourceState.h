#pragma once
// The last address fetched into the subject box and the decoding chosen for
// it: restored from 配置/网址 and 配置/编码类型 at start, offered by the next
// fetch and written into the generated code.
#include <optional>

#include "services/Text.h"

namespace tvr {

struct WebSourceState {
    Text lastWebAddress;
    Text replyEncoding;
    // An address another page puts forward for the next fetch's prompt (a
    // loaded expression file, a replayed example); the prompt takes it once.
    std::optional<Text> offeredAddress;
};

}  // namespace tvr
