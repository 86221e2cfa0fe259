#pragma once
// The question box of the JSON fetch: how to decode the reply. Yes keeps the
// bytes as local text, No decodes UTF-8, Cancel (also Esc or closing the box)
// undoes \u escapes: every answer fetches.
#include <functional>

#include "json/JsonFetch.h"

class QWidget;

namespace tvr {

using JsonDecodingQuestion = std::function<JsonReplyDecoding(QWidget* parent)>;

JsonReplyDecoding AskJsonReplyDecoding(QWidget* parent);

}  // namespace tvr
