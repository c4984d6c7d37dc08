// SPDX-License-Identifier: MIT
#include "app/Application.h"

#include "core/Version.h"
#include "shell/dialogs/UserMessages.h"
#include "shell/look/ClassicFont.h"
#include "shell/look/ClassicStyle.h"

#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <exception>

// Resources compiled into a static library must be registered by hand.
static void initResources() {
    Q_INIT_RESOURCE(glyphs);
    Q_INIT_RESOURCE(zumetra_translations);
}

namespace zumetra {
namespace {

// Our own catalogue holds only what Qt's lacks. The translator installed last is asked first,
// so ours goes in before Qt's and is asked only where Qt's has no answer.
void loadSlovakQtTranslations(QApplication& app) {
    const QLocale slovak(QLocale::Slovak, QLocale::Slovakia);
    auto* gaps = new QTranslator(&app);
    if (gaps->load(slovak, QStringLiteral("zumetra_qt"), QStringLiteral("_"),
                   QStringLiteral(":/translations")))
        QApplication::installTranslator(gaps);
    auto* translator = new QTranslator(&app);
    if (translator->load(slovak, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
}

} // namespace

void setProductIdentity() {
    QCoreApplication::setApplicationName(QStringLiteral("zumetra"));
    QCoreApplication::setApplicationVersion(QLatin1String(zumetra::version));
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    initResources();
    setProductIdentity();
    setDesktopFileName(QStringLiteral("sk.zumetra.Zumetra"));
    setStyle(createClassicStyle());
    setFont(classicFont());
    loadSlovakQtTranslations(*this);
}

// The real box, over whichever window is active: it may be a dialog.
bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        QtUserMessages(activeWindow()).reportError(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        QtUserMessages(activeWindow()).reportError(QStringLiteral("Unknown error"));
    }
    return false;
}

} // namespace zumetra
