#include "app/ChineseTexts.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstring>

namespace tvr {
namespace {

const QLocale kChinese(QLocale::Chinese, QLocale::China);

// The type names of a file dialog's list, missing from Qt's own catalogue.
class FileTypeTexts : public QTranslator {
  public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* sourceText, const char*, int) const override {
        static constexpr struct {
            const char* english;
            const char* chinese;
        } kTexts[] = {
            {"Folder", "文件夹"}, {"Drive", "驱动器"}, {"Shortcut", "快捷方式"}, {"Unknown", "未知"}};
        if (!context || !sourceText || std::strcmp(context, "QAbstractFileIconProvider") != 0) return {};
        for (const auto& text : kTexts)
            if (std::strcmp(sourceText, text.english) == 0) return QString::fromUtf8(text.chinese);
        return {};
    }

    bool isEmpty() const override { return false; }
};

// Sets an environment variable until the end of the scope, then puts back
// what was there (or nothing).
class ScopedVariable {
  public:
    ScopedVariable(const char* name, const QByteArray& value)
        : name_(name), wasSet_(qEnvironmentVariableIsSet(name)), saved_(qgetenv(name)) {
        qputenv(name_, value);
    }
    ~ScopedVariable() {
        if (wasSet_)
            qputenv(name_, saved_);
        else
            qunsetenv(name_);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

  private:
    const char* name_;
    bool wasSet_;
    QByteArray saved_;
};

}  // namespace

void UseChineseLocale() {
    // Qt reads the system's locale from the environment once, at its first
    // use, and its file dialogs show dates and sizes in that one. LC_ALL and
    // LANGUAGE (which names the language before LC_ALL does, as English
    // desktops set it) are set only for that read: child processes (7za) and
    // the C library keep the user's own locale, which decides how file names
    // are encoded.
    {
        const ScopedVariable all("LC_ALL", kChinese.name().toLatin1() + ".UTF-8");
        const ScopedVariable language("LANGUAGE", kChinese.name().toLatin1());
        (void)QLocale::system().name();
    }
    QLocale::setDefault(kChinese);
}

void InstallChineseQtTexts(QCoreApplication& app) {
    // "qt" names the catalogues of every Qt module the program uses.
    auto* qtTexts = new QTranslator(&app);
    if (qtTexts->load(kChinese, QStringLiteral("qt"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qtTexts);
    QCoreApplication::installTranslator(new FileTypeTexts(&app));
}

}  // namespace tvr
