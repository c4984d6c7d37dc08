// SPDX-License-Identifier: MIT
// The program starts without Qt's print support, and its first print loads the printing module
// and prints. This program itself links no print support: whatever of it is in the process came
// with the module.
#include "app/Application.h"
#include "shell/window/MainWindow.h"
#include "support/ShellTestSupport.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <link.h>

namespace {

// Whether a shared object whose file name holds `name` is mapped into this process.
bool isLoaded(const char* name) {
    bool found = false;
    struct Search {
        const char* name;
        bool* found;
    } search{name, &found};
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            auto* wanted = static_cast<Search*>(data);
            if (info->dlpi_name != nullptr && std::strstr(info->dlpi_name, wanted->name) != nullptr)
                *wanted->found = true;
            return 0;
        },
        &search);
    return found;
}

} // namespace

class PrintSupportOnDemandTest : public QObject {
    Q_OBJECT

private slots:
    void firstPrintLoadsPrintSupport();
};

void PrintSupportOnDemandTest::firstPrintLoadsPrintSupport() {
    zumetra::testing::FakeUserMessages messages;
    zumetra::MainWindow window(nullptr, &messages);
    QVERIFY(zumetra::testing::startUpWhole(window));
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(!isLoaded("libQt6PrintSupport"));
    QVERIFY(!isLoaded("zumetra-printing"));

    auto* length = window.findChild<QMdiSubWindow*>(QStringLiteral("TfrmDlzka"));
    QVERIFY(length != nullptr);
    QTest::keyClicks(length->findChild<QLineEdit*>(QStringLiteral("txtVstupD")), "1");
    QTest::mouseClick(length->findChild<QPushButton*>(QStringLiteral("btVypocetD")),
                      Qt::LeftButton);
    const QString line = window.logEditor()->toPlainText().trimmed();
    QVERIFY(!line.isEmpty());
    QVERIFY(!isLoaded("libQt6PrintSupport"));

    // As a user prints to a file: the dialog's last printer is the PDF file.
    const QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("log.pdf"));
    auto watch = zumetra::testing::whenModal<QDialog>(
        [&](QDialog* dialog) {
            auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
            printers->setCurrentIndex(printers->count() - 1);
            dialog->findChild<QLineEdit*>(QStringLiteral("filename"))->setText(pdf);
            dialog->accept();
        },
        [](QDialog* dialog) { return dialog->inherits("QPrintDialog"); });
    window.findChild<QAction*>(QStringLiteral("Print1"))->trigger();

    QVERIFY(isLoaded("libQt6PrintSupport"));
    QVERIFY2(messages.errors.isEmpty(), qPrintable(messages.errors.join('\n')));
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QVERIFY(text.waitForFinished());
    // pdftotext lays words out by their place on the page: the blanks between them may differ.
    QCOMPARE(QString::fromUtf8(text.readAllStandardOutput()).simplified(), line.simplified());
}

int main(int argc, char** argv) {
    zumetra::Application app(argc, argv);
    PrintSupportOnDemandTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "PrintSupportOnDemandTest.moc"
