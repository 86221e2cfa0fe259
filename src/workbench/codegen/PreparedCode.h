#pragma once
// Generated code made ready for the viewer off the UI thread: the pieces a
// generator writes are collected, turned into the viewer's text ("\n" line
// ends, UTF-16, line index made) and its colour ranges, so the viewer takes
// megabytes of code in one step. The viewer shows exactly what appending the
// pieces one by one would show.
#include <QString>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "services/CodeSink.h"
#include "services/Text.h"
#include "widgets/ColourRuns.h"
#include "widgets/LargeTextBuffer.h"

namespace tvr {

// What the status bar shows while a page prepares code.
inline QString CodeRunningStatus() { return QStringLiteral("正在生成代码..."); }

struct PreparedCode {
    LargeTextBuffer text;
    std::vector<ColourRun> runs;
};

class PreparedCodeSink final : public CodeSink {
  public:
    void Append(std::string_view text, std::int32_t colour) override;
    void Clear() override;

    // The code written so far, converted; the sink is empty afterwards.
    PreparedCode Take();
    // The same on a worker: the stop is looked at as the text is converted
    // and indexed (nothing when stopped).
    std::optional<PreparedCode> Take(std::stop_token stop);

  private:
    struct Piece {
        std::size_t end = 0;  // where the piece ends in `local_`
        std::int32_t colour = 0;
    };
    Text local_;
    std::vector<Piece> pieces_;
};

}  // namespace tvr
