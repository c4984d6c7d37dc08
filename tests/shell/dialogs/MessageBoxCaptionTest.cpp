// SPDX-License-Identifier: MIT
// The input error box as it is shown, at the screen scale CMake runs this program with
// (QT_SCALE_FACTOR): wide enough for its whole caption in a title bar, whose bold caption
// shares the row with the window's icon and buttons. Its picture is left beside the test.
#include "app/Application.h"
#include "shell/dialogs/UserMessages.h"
#include "support/ShellTestSupport.h"

#include <QDir>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QMessageBox>
#include <QPixmap>
#include <QTest>

using zumetra::QtUserMessages;
using zumetra::testing::whenModal;

class MessageBoxCaptionTest : public QObject {
    Q_OBJECT

private slots:
    void inputErrorShowsItsWholeCaption();
};

void MessageBoxCaptionTest::inputErrorShowsItsWholeCaption() {
    QWidget window;
    QtUserMessages messages(&window);
    QString caption;
    int boxWidth = 0;
    int captionRow = 0;
    QImage picture;
    auto watch = whenModal<QMessageBox>([&](QMessageBox* box) {
        QVERIFY(QTest::qWaitForWindowExposed(box));
        caption = box->windowTitle();
        boxWidth = box->width();
        QFont title = QFontDatabase::systemFont(QFontDatabase::TitleFont);
        title.setBold(true);
        const QFontMetrics metrics(title);
        // The caption in the desktop's bold title face, the window's icon and three buttons
        // (minimize, maximize, close), each a line high.
        captionRow = metrics.horizontalAdvance(caption) + 4 * metrics.height();
        picture = box->grab().toImage();
        box->accept();
    });
    messages.reportInputError();
    QCOMPARE(caption, QStringLiteral(" Chyba vstupných dát"));
    const qreal scale = qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble();
    QCOMPARE(picture.width(), qRound(boxWidth * scale));
    QVERIFY(
        picture.save(QDir::current().filePath(QStringLiteral("input-error@%1.png").arg(scale))));
    QVERIFY2(boxWidth >= captionRow,
             qPrintable(QStringLiteral("%1 px wide, the caption's row needs %2")
                            .arg(boxWidth)
                            .arg(captionRow)));
}

int main(int argc, char** argv) {
    zumetra::Application app(argc, argv);
    MessageBoxCaptionTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "MessageBoxCaptionTest.moc"
