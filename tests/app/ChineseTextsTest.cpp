// Qt's own dialogs in Chinese, on a system whose language is English: the
// program's start (its own main below) sets the locale before the
// application object and installs the translations after it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/ChineseTexts.h"
#include "support/TempFolder.h"

namespace tvr {
namespace {

// Qt's folder dialog, as the program opens it on a desktop without a native one.
TEST(ChineseTexts, TheFolderDialogSpeaksChinese) {
    testing_support::TempFolder folder;
    const std::filesystem::path sub = folder.path() / "子文件夹";
    std::filesystem::create_directory(sub);
    const QDateTime modified(QDate(2024, 3, 5), QTime(14, 7));
    std::filesystem::last_write_time(sub, std::chrono::file_clock::from_sys(std::chrono::sys_seconds(
                                              std::chrono::seconds(modified.toSecsSinceEpoch()))));

    QFileDialog dialog(nullptr, QStringLiteral("选择文件夹路径"),
                       QString::fromStdString(folder.path().string()));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.show();

    const auto label = [&](const char* name) {
        auto* found = dialog.findChild<QLabel*>(QString::fromLatin1(name));
        return found ? found->text() : QStringLiteral("(no %1)").arg(QLatin1String(name));
    };
    EXPECT_EQ(label("lookInLabel"), QStringLiteral("查找范围："));
    EXPECT_EQ(label("fileNameLabel"), QStringLiteral("目录："));
    auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("取消"));

    auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(list, nullptr);
    QAbstractItemModel& model = *list->model();
    QStringList headers;
    for (int column = 0; column < model.columnCount(); ++column)
        headers << model.headerData(column, Qt::Horizontal).toString();
    EXPECT_EQ(headers, (QStringList{QStringLiteral("名称"), QStringLiteral("体积"), QStringLiteral("类型"),
                                    QStringLiteral("修改日期")}));

    // The folder's row, once the model has read the folder.
    QTRY_COMPARE_WITH_TIMEOUT(model.rowCount(list->rootIndex()), 1, 10000);
    const QModelIndex row = model.index(0, 0, list->rootIndex());
    EXPECT_EQ(row.data().toString(), QStringLiteral("子文件夹"));
    EXPECT_EQ(row.siblingAtColumn(2).data().toString(), QStringLiteral("文件夹"));
    EXPECT_EQ(row.siblingAtColumn(3).data().toString(), QStringLiteral("2024/3/5 14:07"));
}

// A file's size is written in the units of the Chinese locale as well, on
// a desktop whose LANGUAGE names English.
TEST(ChineseTexts, TheFileDialogGivesSizesInChinese) {
    testing_support::TempFolder folder;
    std::ofstream(folder.path() / "small.txt") << std::string(273, 'x');
    std::ofstream(folder.path() / "large.txt") << std::string(2000, 'x');
    QFileDialog dialog(nullptr, QStringLiteral("打开"), QString::fromStdString(folder.path().string()));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.show();
    auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(list, nullptr);
    QAbstractItemModel& model = *list->model();
    QTRY_COMPARE_WITH_TIMEOUT(model.rowCount(list->rootIndex()), 2, 10000);
    QStringList sizes;
    for (int row = 0; row < 2; ++row) sizes << model.index(row, 1, list->rootIndex()).data().toString();
    EXPECT_EQ(sizes, (QStringList{QStringLiteral("1.95 KiB"), QStringLiteral("273 字节")}));
}

TEST(ChineseTexts, DatesAndTheUsersOwnLocaleForChildProcesses) {
    EXPECT_EQ(QLocale().toString(QDate(2024, 3, 5), QLocale::LongFormat),
              QStringLiteral("2024年3月5日星期二"));
    // Only Qt reads Chinese: 7za and the C library keep the user's locale.
    EXPECT_STREQ(std::getenv("LC_ALL"), "en_US.UTF-8");
    EXPECT_STREQ(std::getenv("LANGUAGE"), "en_US:en");
}

}  // namespace
}  // namespace tvr

int main(int argc, char** argv) {
    if (!std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // A user whose desktop speaks English.
    setenv("LC_ALL", "en_US.UTF-8", 1);
    setenv("LANG", "en_GB.UTF-8", 1);
    setenv("LANGUAGE", "en_US:en", 1);
    tvr::UseChineseLocale();
    QApplication app(argc, argv);
    tvr::InstallChineseQtTexts(app);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
