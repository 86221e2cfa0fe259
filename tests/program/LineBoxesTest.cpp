// Every one-line box of the window, its dialogs and windows takes a long
// paste whole, or refuses a text beyond its length whole and names itself in
// the status bar; nothing is cut without a word.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDirIterator>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QXmlStreamReader>
#include <array>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "WholeWindowFixture.h"
#include "app/RestoredSettings.h"
#include "app/SettingsRestore.h"
#include "services/AppSettings.h"
#include "support/FindControl.h"
#include "support/LocalText.h"
#include "widgets/LineBoxLimit.h"
#include "widgets/QtText.h"
#include "widgets/SuperButton.h"

namespace tvr {
namespace {

using testing_support::FindControl;

// One line of `size` characters with Chinese in it and at its end, so a cut
// or a lost tail shows.
QString OneLine(qsizetype size) {
    QString line(size - 2, QLatin1Char('a'));
    for (qsizetype i = 0; i < line.size(); i += 89) line[i] = QChar(0x4E2D);
    return line + QStringLiteral("尾巴");
}

// The form or window a box is on, and the box's name, for the trace.
std::string Where(const QLineEdit& box) {
    std::string where;
    for (const QWidget* w = &box; w; w = w->parentWidget())
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QStringLiteral("qt_")))
            where = w->objectName().toStdString() + (where.empty() ? "" : "/" + where);
    return where;
}

class LineBoxesTest : public WholeWindowFixture {
  protected:
    LineBoxesTest() {
        // The quick expression window is made when first asked for, and the
        // combo boxes that become editable on a choice get their edit part then.
        OpenQuickExpressions();
        FindControl<QComboBox>(window(), "组合框2")->setCurrentIndex(0);  // 自定义
        QComboBox* mask = FindControl<QComboBox>(window(), "组合框8");
        mask->setCurrentIndex(mask->count() - 1);  // 自定义
        emit mask->activated(mask->count() - 1);
    }

    void OpenQuickExpressions() {
        emit FindControl<QLabel>(window(), "超级链接框7")->linkActivated(QString());
    }

    static std::vector<QLineEdit*> LineBoxes() {
        std::vector<QLineEdit*> boxes;
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* box = qobject_cast<QLineEdit*>(widget)) boxes.push_back(box);
        return boxes;
    }

    // The form or window of that name (control names repeat across forms).
    static QWidget& Form(const char* name) {
        for (QWidget* widget : QApplication::allWidgets())
            if (widget->objectName() == QString::fromUtf8(name)) return *widget;
        ADD_FAILURE() << "no form " << name;
        return *QApplication::activeWindow();
    }

    static QLineEdit* Box(const char* within, const char* name) {
        for (QWidget* widget : QApplication::allWidgets())
            if (widget->objectName() == QString::fromUtf8(within))
                if (auto* box = FindControl<QLineEdit>(*widget, name)) return box;
        return nullptr;
    }
};

TEST_F(LineBoxesTest, EveryLineBoxTakesALongPasteWhole) {
    const std::vector<QLineEdit*> boxes = LineBoxes();
    ASSERT_GT(boxes.size(), 60u);
    const QString line = OneLine(100'000);
    QApplication::clipboard()->setText(line);
    for (QLineEdit* box : boxes) {
        SCOPED_TRACE(Where(*box));
        if (box->isReadOnly()) {
            // What the program shows there is not cut either.
            box->setText(line);
        } else {
            box->selectAll();
            box->paste();
        }
        EXPECT_EQ(box->text().size(), line.size());
        EXPECT_TRUE(box->text() == line);
        box->setText(QString());
    }
}

TEST_F(LineBoxesTest, ATooLongTextIsRefusedWholeAndTheStatusNamesTheBox) {
    const QString tooLong = OneLine(kLineBoxMaxLength + 1);
    QApplication::clipboard()->setText(tooLong);
    for (QLineEdit* box : LineBoxes()) {
        // A hidden box is never shown to the user; the program alone sets it.
        if (box->isReadOnly() || box->isHidden()) continue;
        SCOPED_TRACE(Where(*box));
        box->setText(QStringLiteral("kept"));
        window().statusBar().ShowMessage(QString());
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box->text(), QStringLiteral("kept"));
        const QString name = LineBoxName(*box);
        EXPECT_FALSE(name.isEmpty());
        EXPECT_NE(name, box->objectName()) << "the box has no name the user sees";
        EXPECT_TRUE(QTest::qWaitFor([&] { return StatusText() == LineBoxRefusal(name); }, 2000))
            << StatusText().toStdString();
    }
}

TEST_F(LineBoxesTest, BoxesAreNamedAsTheUserSeesThemWhicheverWayTheTextComes) {
    struct Row {
        const char* within;
        const char* box;
        const char* name;
    };
    const Row rows[] = {
        {"TextBetweenPage", "编辑框16", "前关键词"},
        {"TextBetweenPage", "编辑框17", "后关键词"},
        {"TextBetweenPage", "编辑框18", "为取出的文本加上前戳"},
        {"TextBetweenPage", "编辑框19", "为取出的文本加上后戳"},
        {"TextSplitPage", "编辑框23", "用作分割的文本(\\n=换行符)"},
        {"WebRequestPage", "编辑框_网址", "网址"},
        {"WebRequestPage", "编辑框1", "返回文本里有"},
        {"RegexSubjectPage", "被寻找文本", "关键字"},
        {"QuickExpressionWindow", "编辑框1", "表达式一"},
        {"EncryptionPage", "编辑框_数据加解密_密码", "加密解密的密码"},
    };
    const QString tooLong = OneLine(kLineBoxMaxLength + 1);
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.within) + " " + row.box);
        QLineEdit* box = Box(row.within, row.box);
        ASSERT_TRUE(box);
        const QString refusal = LineBoxRefusal(QString::fromUtf8(row.name));
        box->setText(QStringLiteral("kept"));
        box->setCursorPosition(2);
        // Through the menu's paste, typed at the end of a full box, and dropped.
        QApplication::clipboard()->setText(tooLong);
        window().statusBar().ShowMessage(QString());
        box->paste();
        EXPECT_EQ(box->text(), QStringLiteral("kept"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return StatusText() == refusal; }, 2000))
            << StatusText().toStdString();

        const QString full = OneLine(kLineBoxMaxLength);
        QApplication::clipboard()->setText(full);
        box->clear();
        box->paste();
        ASSERT_EQ(box->text().size(), full.size());
        window().statusBar().ShowMessage(QString());
        QTest::keyClick(box, Qt::Key_X);
        EXPECT_EQ(box->text().size(), full.size());
        EXPECT_TRUE(QTest::qWaitFor([&] { return StatusText() == refusal; }, 2000));
        // Taking text away from a full box is no growth.
        QTest::keyClick(box, Qt::Key_Backspace);
        EXPECT_EQ(box->text().size(), full.size() - 1);
        box->clear();
    }
}

// Every line box of every form takes any text from the moment it is made:
// the toolkit cuts a text set before the box's length is raised at 32 767
// characters, so the length stands in the form, before the code that fills
// the box runs.
TEST(LineBoxForms, EveryFormGivesItsLineBoxesTheirLengthFirst) {
    const QString expected = QString::number(std::numeric_limits<int>::max());
    int boxes = 0;
    QDirIterator forms(QStringLiteral(TAVRIN_SOURCE_DIR "/src"), {QStringLiteral("*.ui")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (forms.hasNext()) {
        QFile file(forms.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        // Line boxes are QLineEdit and the custom widgets that extend it.
        std::set<QString> lineBoxClasses{QStringLiteral("QLineEdit")};
        {
            QXmlStreamReader xml(&file);
            QString customClass;
            while (!xml.atEnd()) {
                if (!xml.readNextStartElement()) continue;
                if (xml.name() == u"class") customClass = xml.readElementText();
                if (xml.name() == u"extends" && xml.readElementText() == u"QLineEdit")
                    lineBoxClasses.insert(customClass);
            }
        }
        file.seek(0);
        QXmlStreamReader xml(&file);
        // For each open element: the line box it is, and whether it is that
        // box's own property.
        struct Open {
            QString lineBox;
            QString property;
        };
        std::vector<Open> open;
        std::map<QString, QString> lengths;  // line box -> its maxLength
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isEndElement()) {
                open.pop_back();
                continue;
            }
            if (!xml.isStartElement()) continue;
            Open element;
            const QXmlStreamAttributes attributes = xml.attributes();
            if (xml.name() == u"widget" &&
                lineBoxClasses.contains(attributes.value(QStringLiteral("class")).toString())) {
                element.lineBox = attributes.value(QStringLiteral("name")).toString();
                lengths[element.lineBox];
                ++boxes;
            } else if (xml.name() == u"property" && !open.empty() && !open.back().lineBox.isEmpty() &&
                       open.back().property.isEmpty()) {
                element.property = attributes.value(QStringLiteral("name")).toString();
                element.lineBox = open.back().lineBox;
            } else if (xml.name() == u"number" && !open.empty() && open.back().property == u"maxLength") {
                lengths[open.back().lineBox] = xml.readElementText();
                continue;  // read to its end element
            }
            open.push_back(element);
        }
        ASSERT_FALSE(xml.hasError()) << file.fileName().toStdString();
        for (const auto& [box, length] : lengths)
            EXPECT_EQ(length, expected) << file.fileName().toStdString() << ": " << box.toStdString();
    }
    EXPECT_GT(boxes, 60);
}

// A value longer than the toolkit's default length, saved by an earlier run,
// comes back whole; so does one the program sets of more than the limit.
TEST_F(LineBoxesTest, ALongSavedValueComesBackWhole) {
    const AppSettings settings{IniFile(paths.settingsFile())};
    const std::string ascii(100'000, 'x');
    ASSERT_TRUE(settings.Write(SettingKey::PostAddress, ascii + L("中文")));
    session->settingsRestore().Apply(ReadRestoredSettings(settings, paths.dataFolder()));
    QLineEdit* address = Box("WebRequestPage", "编辑框_网址");
    ASSERT_TRUE(address);
    EXPECT_EQ(address->text(), QString::fromLatin1(ascii) + QStringLiteral("中文"));

    const QString longer = OneLine(kLineBoxMaxLength + 10);
    address->setText(longer);
    EXPECT_EQ(address->text(), longer);
}

// Quick expressions saved longer than the toolkit's default length fill the
// editor whole when it opens, and its 确认 writes them back whole.
TEST_F(LineBoxesTest, LongQuickExpressionsComeBackWholeIntoTheirEditor) {
    const AppSettings settings{IniFile(paths.settingsFile())};
    std::array<Text, 4> saved;
    for (std::size_t i = 0; i < saved.size(); ++i)
        saved[i] = std::string(100'000, static_cast<char>('a' + i)) + L("中文尾巴");
    ASSERT_TRUE(settings.WriteSnippets(saved));
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        OpenQuickExpressions();
        QWidget* editor = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->objectName() == u"QuickExpressionWindow" && widget->isVisible()) editor = widget;
        ASSERT_TRUE(editor);
        const char* names[] = {"编辑框1", "编辑框2", "编辑框3", "编辑框4"};
        for (std::size_t i = 0; i < saved.size(); ++i)
            EXPECT_TRUE(FindControl<QLineEdit>(*editor, names[i])->text() == QStringFromText(saved[i])) << i;
        QTest::mouseClick(FindControl<QPushButton>(*editor, "按钮1"), Qt::LeftButton);
        const SettingsSnapshot written = settings.Snapshot();
        EXPECT_TRUE(written.Read(SettingKey::Snippet1) == saved[0]);
        EXPECT_TRUE(written.Read(SettingKey::Snippet4) == saved[3]);
    }
}

// The input boxes, shown for real, offer a long text whole: the JSON
// builder's 修改键值 with the value of the chosen item, and 网络url with an
// address that failed, offered again for correcting.
class LongInputBoxesTest : public LineBoxesTest {
  protected:
    // While the next input box is up, `answer` gets it and its line box and
    // accepts or rejects it.
    using Answer = std::function<void(QInputDialog&, QLineEdit&)>;
    void AnswerInputBoxes(Answer answer) {
        dialogs.inputBox = [answer](QWidget* parent, const QString& title, const QString& prompt,
                                    const QString& initialText) {
            QTimer::singleShot(0, [answer] {
                auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
                ASSERT_TRUE(box);
                answer(*box, *box->findChild<QLineEdit*>());
            });
            return SystemDialogs().AskText(parent, title, prompt, initialText);
        };
    }
};

TEST_F(LongInputBoxesTest, TheJsonBuildersValueEditOffersTheValueWhole) {
    const QString value = OneLine(100'000);
    QLineEdit* valueBox = Box("JsonBuilderPage", "编辑框_键值");
    ASSERT_TRUE(valueBox);
    Box("JsonBuilderPage", "编辑框_键名")->setText(QStringLiteral("k"));
    QApplication::clipboard()->setText(value);
    valueBox->selectAll();
    valueBox->paste();
    QTest::mouseClick(FindControl<QPushButton>(Form("JsonBuilderPage"), "按钮2"), Qt::LeftButton);
    QTreeWidget& tree = *FindControl<QTreeWidget>(Form("JsonBuilderPage"), "树型框4");
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    tree.setCurrentItem(tree.topLevelItem(0));

    QString offered;
    AnswerInputBoxes([&offered](QInputDialog& box, QLineEdit& line) {
        offered = line.text();
        line.end(false);
        line.insert(QStringLiteral("!"));
        box.accept();
    });
    QAction* edit = nullptr;
    for (QAction* action : FindControl<QMenu>(Form("JsonBuilderPage"), "json菜单")->actions())
        if (action->text() == u"修改键值") edit = action;
    ASSERT_TRUE(edit);
    edit->trigger();
    EXPECT_EQ(offered.size(), value.size());
    EXPECT_TRUE(offered == value);

    QApplication::clipboard()->clear();
    QTest::mouseClick(FindControl<QPushButton>(Form("JsonBuilderPage"), "按钮3"),
                      Qt::LeftButton);  // 生成JSON
    const QString json = QApplication::clipboard()->text();
    EXPECT_TRUE(json.contains(value + QStringLiteral("!\""))) << json.size();
}

TEST_F(LongInputBoxesTest, AFailedLongAddressIsOfferedAgainWhole) {
    // Nothing listens on port 1 of the loopback: the fetch fails at once.
    const QString address = QStringLiteral("http://127.0.0.1:1/") + OneLine(100'000);
    QApplication::clipboard()->setText(address);
    AnswerInputBoxes([](QInputDialog& box, QLineEdit& line) {
        line.selectAll();
        line.paste();
        box.accept();
    });
    auto* fetch = FindControl<SuperButton>(Form("RegexSubjectPage"), "超级按钮8");
    emit fetch->clicked();
    ASSERT_TRUE(QTest::qWaitFor([&] { return fetch->isEnabled(); }, 60'000));

    QString offered;
    AnswerInputBoxes([&offered](QInputDialog& box, QLineEdit& line) {
        offered = line.text();
        box.reject();
    });
    emit fetch->clicked();
    EXPECT_EQ(offered.size(), address.size());
    EXPECT_TRUE(offered == address);
}

}  // namespace
}  // namespace tvr
