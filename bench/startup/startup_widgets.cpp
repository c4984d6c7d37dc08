// SPDX-License-Identifier: MIT
// The floor the goal is measured against: the program's first frame built from plain Qt widgets
// with no logic behind them. The same application object (style, face, translations), the menu
// bar with every entry, the ten picture buttons with their pictures, the ten converter windows
// with the front one's controls (the others get theirs after the first paint, as in the
// program), the log with its heading and the status bar, each with the program's geometry and
// font; no models, hints, log document, recovery or accessibility.
#include "StartupProbe.h"
#include "app/Application.h"
#include "core/QuantityTable.h"
#include "quantities/Quantities.h"
#include "shell/AppInfo.h"
#include "shell/look/GlyphIcon.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QToolButton>

namespace {

QString text(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

void addEntries(QMenu* menu, std::initializer_list<std::pair<const char*, const char*>> entries) {
    for (const auto& [caption, shortcut] : entries) {
        if (*caption == '\0')
            menu->addSeparator();
        else
            menu->addAction(QString::fromUtf8(caption))->setShortcut(QKeySequence(shortcut));
    }
}

void addMenus(QMainWindow& window) {
    QMenuBar* bar = window.menuBar();
    addEntries(bar->addMenu(QStringLiteral("&Súbor")), {{"&Otvoriť ...", "Ctrl+O"},
                                                        {"&Uložiť výsledky", "Ctrl+S"},
                                                        {"Uložiť a&ko ...", "Ctrl+K"},
                                                        {"", ""},
                                                        {"Nastaviť &písmo ...", ""},
                                                        {"&Nastaviť tlač ...", ""},
                                                        {"&Tlač výsledkov", "Ctrl+P"},
                                                        {"", ""},
                                                        {"&Koniec", "Ctrl+Q"}});
    QMenu* windows = bar->addMenu(QStringLiteral("&Okno"));
    for (const zumetra::QuantityTable* table : zumetra::quantitiesInButtonOrder())
        windows->addAction(text(table->caption).trimmed());
    addEntries(bar->addMenu(QStringLiteral("&Pomoc")),
               {{"&Pomoc", ""}, {"&O programe ...", ""}, {"&Licencia", ""}});
}

void addControls(QWidget* view, const zumetra::QuantityTable& table) {
    auto* from = new QGroupBox(text(table.fromGroupCaption), view);
    from->setGeometry(8, 8, 130, 265);
    auto* to = new QGroupBox(text(table.toGroupCaption), view);
    to->setGeometry(152, 8, 130, 265);
    for (std::size_t i = 0; i < table.fromUnits.size(); ++i)
        (new QRadioButton(text(table.fromUnits[i].caption), from))
            ->setGeometry(8, zumetra::unitTop(table, table.fromUnits, i),
                          table.fromUnits[i].fromWidth, 17);
    for (std::size_t i = 0; i < table.toUnits.size(); ++i)
        (new QRadioButton(text(table.toUnits[i].caption), to))
            ->setGeometry(8, zumetra::unitTop(table, table.toUnits, i), table.toUnits[i].toWidth,
                          17);
    (new QLabel(text(table.fromUnits.front().labelText), view))->move(296, 16);
    (new QLineEdit(view))->setGeometry(296, 32, 120, 21);
    auto* compute = new QPushButton(QStringLiteral("Vypočítať"), view);
    compute->setGeometry(320, 72, 75, 25);
    QFont bold = compute->font();
    bold.setBold(true);
    compute->setFont(bold);
    (new QLabel(text(table.toUnits.front().labelText), view))->move(296, 120);
    auto* result = new QLabel(view);
    result->setGeometry(296, 136, 120, 17);
    result->setAutoFillBackground(true);
    result->setBackgroundRole(QPalette::Base);
}

} // namespace

int main(int argc, char** argv) {
    zumetra::Application app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(zumetra::applicationTitle());
    window.setWindowIcon(zumetra::glyphIcon(QStringLiteral("zumetra")));
    auto* client = new QWidget;
    client->setFixedSize(727, 345);
    window.setCentralWidget(client);

    auto* workspace = new QMdiArea(client);
    workspace->setGeometry(0, 0, 727, 345);
    const zumetra::QuantityTable* front = zumetra::allQuantities().back();
    for (const zumetra::QuantityTable* table : zumetra::allQuantities()) {
        auto* view = new QWidget;
        view->setFixedSize(430, 280);
        if (table == front)
            addControls(view, *table);
        auto* sub = new QMdiSubWindow(nullptr, Qt::SubWindow | Qt::CustomizeWindowHint |
                                                   Qt::WindowTitleHint);
        sub->setSystemMenu(nullptr);
        sub->setWidget(view);
        sub->move(0, 36);
        workspace->addSubWindow(sub);
        sub->setFixedSize(sub->sizeHint());
        sub->show();
        // Captioned last, as the program does: a caption is measured again at every step of
        // joining the workspace.
        view->setWindowTitle(text(table->caption));
    }

    const auto buttons = zumetra::quantitiesInButtonOrder();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        auto* button = new QToolButton(client);
        button->setGeometry(2 + 36 * static_cast<int>(i), 2, 36, 36);
        button->setIcon(zumetra::buttonGlyphIcon(text(buttons[i]->glyph)));
        button->setIconSize(QSize(30, 30));
    }
    (new QLabel(QStringLiteral("Doterajšie výsledky:"), client))->setGeometry(448, 16, 98, 17);
    auto* log = new QPlainTextEdit(client);
    log->setGeometry(445, 40, 273, 297);
    log->setLineWrapMode(QPlainTextEdit::NoWrap);
    log->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    log->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The log's font as the program gives it: 8 points, drawn without shaping.
    QFont logFont = log->font();
    logFont.setPointSize(8);
    logFont.setStyleStrategy(QFont::PreferNoShaping);
    log->setFont(logFont);
    window.statusBar()->setSizeGripEnabled(false);
    window.statusBar()->setFixedHeight(19);
    addMenus(window);

    window.setFixedSize(window.sizeHint());
    reportWhenPainted(window);
    window.show();
    return zumetra::Application::exec();
}
