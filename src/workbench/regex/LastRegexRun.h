#pragma once
// What the last successful regex test leaves for the code generators: the
// number of capture groups (the group columns' titles stay in the result
// list, where the user may rename them).
namespace tvr {

struct LastRegexRun {
    int regexGroupCount = 0;
};

}  // namespace tvr
