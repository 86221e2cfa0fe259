/*
 * Gives the fixed local texts of the batch log and builds the unzip lines from an extraction's
 * outcome: the tag, a reason when nothing could be read, and a counts line when only some entries
 * were written.
 */
#include "tools/files/BatchTexts.h"

#include <string>

#include "services/LocalLiteral.h"
#include "tools/files/ZipExtract.h"

namespace tvr::batch_texts {

const Text& ZipSucceeded() { return LOCAL_TEXT("[压缩成功]"); }
const Text& ZipFailed() { return LOCAL_TEXT("[---压缩失败---]"); }
const Text& UnzipSucceeded() { return LOCAL_TEXT("[解压成功]"); }
const Text& UnzipPartly() { return LOCAL_TEXT("[---部分解压---]"); }
const Text& UnzipFailed() { return LOCAL_TEXT("[---解压失败---]"); }
const Text& BadArgument() { return LOCAL_TEXT("[---参数错误---]"); }
const Text& MoveSucceeded() { return LOCAL_TEXT("[移动成功]"); }
const Text& MoveFailed() { return LOCAL_TEXT("[---移动失败---]"); }
const Text& DeleteSucceeded() { return LOCAL_TEXT("[删除成功]"); }
const Text& DeleteFailed() { return LOCAL_TEXT("[---删除失败---]"); }
const Text& ArchiveRenamed() { return LOCAL_TEXT("[同名压缩包已存在,另存为]"); }

const Text& UnzipTag(const ExtractOutcome& outcome) {
    switch (outcome.result) {
        case ZipResult::Success:
            return UnzipSucceeded();
        case ZipResult::Failure:
            // A failure that still wrote at least one entry counts as partial.
            return outcome.extracted > 0 ? UnzipPartly() : UnzipFailed();
        case ZipResult::BadArgument:
            break;
    }
    // BadArgument, and any result outside the cases above, ends here.
    return BadArgument();
}

Text UnzipProblem(const ExtractOutcome& outcome) {
    using Problem = ExtractOutcome::Problem;
    // The result is checked before the problem, so a success or a bad argument never reaches the
    // switch.
    if (outcome.result == ZipResult::Success) return {};
    if (outcome.result == ZipResult::BadArgument) return LOCAL_TEXT("（不是文件或已不存在）");
    switch (outcome.problem) {
        case Problem::NotAZip:
            return LOCAL_TEXT("（不是zip压缩包或已损坏）");
        case Problem::Unreadable:
            return LOCAL_TEXT("（无法读取压缩包）");
        case Problem::TargetUnusable:
            return LOCAL_TEXT("（无法写入解压的文件夹）");
        // Problem::None means the archive was read; what went wrong is told by UnzipCounts
        // instead.
        case Problem::None:
            break;
    }
    return {};
}

Text UnzipCounts(const ExtractOutcome& outcome) {
    if (outcome.result != ZipResult::Failure || outcome.problem != ExtractOutcome::Problem::None) return {};
    Text counts = LOCAL_TEXT("　　已解压") + std::to_string(outcome.extracted) + LOCAL_TEXT("个");
    const auto add = [&counts](std::size_t count, const Text& before, const Text& after) {
        if (count > 0) counts += LOCAL_TEXT("，") + before + std::to_string(count) + after;
    };
    add(outcome.nameTaken, LOCAL_TEXT("跳过"), LOCAL_TEXT("个同名文件"));
    add(outcome.encrypted, {}, LOCAL_TEXT("个有密码，未解压"));
    add(outcome.refused, LOCAL_TEXT("拒绝"), LOCAL_TEXT("个不安全的条目"));
    add(outcome.lineBreakNames, LOCAL_TEXT("拒绝"), LOCAL_TEXT("个带换行的文件名"));
    add(outcome.failed, {}, LOCAL_TEXT("个解压出错"));
    return counts;
}

// The percent is appended bare, with no sign: 40 gives "单个文件压缩进度_已完成40".
Text ZipProgressTitle(int percent) { return LOCAL_TEXT("单个文件压缩进度_已完成") + std::to_string(percent); }
const Text& ZipDoneTitle() { return LOCAL_TEXT("压缩完毕！"); }
const Text& UnzipDoneTitle() { return LOCAL_TEXT("解压完毕！"); }
Text MovingTitle(const Text& name) { return LOCAL_TEXT("正在移动") + name; }
Text DeletingTitle(const Text& name) { return LOCAL_TEXT("正在删除") + name; }

const Text& ResultFolderLabel() { return LOCAL_TEXT("结果在："); }
const Text& ResultFolderNotOpened() { return LOCAL_TEXT("（没有找到能打开文件夹的程序，请自己打开）"); }

const Text& DeleteForGoodQuestion() {
    return LOCAL_TEXT("选中的文件里有回收站收不下的，它们将被彻底删除，无法恢复。确定要删除吗？");
}

}  // namespace tvr::batch_texts
