#pragma once
// The texts of the batch log window: its titles and the tags that start each
// log line (a tag is followed directly by the row's name).
#include "services/Text.h"

namespace tvr {
struct ExtractOutcome;
}

namespace tvr::batch_texts {

const Text& ZipSucceeded();     // [压缩成功]
const Text& ZipFailed();        // [---压缩失败---]
const Text& UnzipSucceeded();   // [解压成功]
const Text& UnzipPartly();      // [---部分解压---]: some entries were written, some not
const Text& UnzipFailed();      // [---解压失败---]
const Text& BadArgument();      // [---参数错误---]
const Text& MoveSucceeded();    // [移动成功]
const Text& MoveFailed();       // [---移动失败---]
const Text& DeleteSucceeded();  // [删除成功]
const Text& DeleteFailed();     // [---删除失败---]
const Text& ArchiveRenamed();   // tag of the line naming an archive saved under a free name

// The tag of an unzip's line: a success, a part of the entries written, or nothing written.
const Text& UnzipTag(const ExtractOutcome& outcome);
// Why an archive could not be unpacked at all, to follow the row's name:
// "（不是zip压缩包或已损坏）". Empty after a success and when its entries were looked at.
Text UnzipProblem(const ExtractOutcome& outcome);
// What an unzip that was not whole did with the entries, a line of its own
// under the row's (the log is narrow): "　　已解压2个，跳过1个同名文件".
// Empty after a success and when the archive could not be read.
Text UnzipCounts(const ExtractOutcome& outcome);

Text ZipProgressTitle(int percent);    // 单个文件压缩进度_已完成<percent>
const Text& ZipDoneTitle();            // 压缩完毕！
const Text& UnzipDoneTitle();          // 解压完毕！
Text MovingTitle(const Text& name);    // 正在移动<name>
Text DeletingTitle(const Text& name);  // 正在删除<name>

// The line under the log that names a batch's output folder.
const Text& ResultFolderLabel();      // 结果在：, followed by the folder
const Text& ResultFolderNotOpened();  // added when no program could open it

// The one question asked before entries that no trash can take are deleted for good.
const Text& DeleteForGoodQuestion();

}  // namespace tvr::batch_texts
