// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The program speaks Polish whatever the system's locale: Qt's own words, the
// application's locale and what screen readers are told of its texts. Run on
// a real display under a Polish and under an English system locale, each made
// by the test in a folder of its own (tests/with-locale.sh).

#include "accessibility.h"
#include "testsupport.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTimer>

namespace {

// The captions of a menu's items as a user reads them: no mnemonic, no shortcut.
QStringList captions(const QMenu* menu)
{
    QStringList result;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator())
            result << action->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
    return result;
}

QAccessibleTextInterface* textOf(QWidget* widget)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->textInterface() : nullptr;
}

} // namespace

class TestPolish : public QObject
{
    Q_OBJECT

private slots:
    void theSystemLocaleIsTheTestOne();
    void theApplicationLocaleIsPolish();
    void theAboutTextMenuIsPolish();
    void actionNamesArePolish();
    void theAboutTextSaysItIsPolish();
    void theAboutTextReadsLineByLine();
    void theAboutTextKeepsItsCursorAndSelection();
};

// Without this the other cases could pass on a machine whose locale silently fell back to C.
void TestPolish::theSystemLocaleIsTheTestOne()
{
    const QString expected = qEnvironmentVariable("TAMBUREK_SYSTEM_LOCALE");
    QVERIFY(!expected.isEmpty());
    QCOMPARE(QLocale::system().name(), expected);
}

void TestPolish::theApplicationLocaleIsPolish()
{
    Session s(false);
    QCOMPARE(QLocale().name(), QStringLiteral("pl_PL"));
    QCOMPARE(FOperacje->locale().language(), QLocale::Polish);
}

// A right click on the about text, on the real display, opens Qt's own menu.
void TestPolish::theAboutTextMenuIsPolish()
{
    Session s(false);
    auto* text = FOprogramie->ui->Memo1;
    FOprogramie->show();
    QVERIFY(QTest::qWaitForWindowExposed(FOprogramie));
    QStringList shown;
    QTimer::singleShot(300, [&shown] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            shown = captions(menu);
            menu->close();
        }
    });
    const QPoint inside = text->viewport()->mapTo(FOprogramie, text->viewport()->rect().center());
    QTest::mouseClick(FOprogramie->windowHandle(), Qt::RightButton, Qt::NoModifier, inside);
    QTRY_VERIFY2(!shown.isEmpty(), "no context menu opened");
    QVERIFY2(shown.contains(QStringLiteral("Skopiuj")), qPrintable(shown.join(QLatin1String(" | "))));
    QVERIFY2(shown.contains(QStringLiteral("Zaznacz wszystko")), qPrintable(shown.join(QLatin1String(" | "))));
    FOprogramie->hide();
}

// The names of the actions a screen reader offers on the controls.
void TestPolish::actionNamesArePolish()
{
    Session s(false);
    QAccessibleInterface* ok = QAccessible::queryAccessibleInterface(FOprogramie->ui->Button1);
    QVERIFY(ok && ok->actionInterface());
    const QString press = ok->actionInterface()->localizedActionName(QAccessibleActionInterface::pressAction());
    QVERIFY(!press.isEmpty());
    QVERIFY2(press != QStringLiteral("Press"), qPrintable(press));
}

void TestPolish::theAboutTextSaysItIsPolish()
{
    Session s(false);
    QAccessibleTextInterface* text = textOf(FOprogramie->ui->Memo1);
    QVERIFY(text);
    const int length = text->characterCount();
    QCOMPARE(length, FOprogramie->ui->Memo1->toPlainText().size());
    for (const int offset : {0, length / 2, length - 1}) {
        int start = -1;
        int end = -1;
        const QStringList attributes = text->attributes(offset, &start, &end).split(QLatin1Char(';'));
        QVERIFY2(attributes.contains(QStringLiteral("language:") + QLatin1String(kTextLanguage)),
                 qPrintable(attributes.join(QLatin1Char(';'))));
        QCOMPARE(start, 0);
        QCOMPARE(end, length);
    }
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(FOprogramie->ui->Memo1);
    QCOMPARE(accessible->role(), QAccessible::EditableText);
    QVERIFY(accessible->state().readOnly);
    QVERIFY(accessible->state().multiLine);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Informacje o programie"));
}

// A screen reader reads the line the cursor is on, as the text is wrapped on the screen.
void TestPolish::theAboutTextReadsLineByLine()
{
    Session s(false);
    auto* memo = FOprogramie->ui->Memo1;
    FOprogramie->show();
    QVERIFY(QTest::qWaitForWindowExposed(FOprogramie));
    QAccessibleTextInterface* text = textOf(memo);
    const QString all = memo->toPlainText();
    int covered = 0;
    int lines = 0;
    while (covered < all.size()) {
        int start = -1;
        int end = -1;
        const QString line = text->textAtOffset(covered, QAccessible::LineBoundary, &start, &end);
        QCOMPARE(start, covered);
        QVERIFY2(end > start, qPrintable(QStringLiteral("empty line at %1").arg(covered)));
        QCOMPARE(line, all.mid(start, end - start));
        QVERIFY(!line.left(line.size() - 1).contains(QLatin1Char('\n')));
        // Each line starts where the screen shows it: at the text's left edge.
        QCOMPARE(text->characterRect(start).left(), text->characterRect(0).left());
        covered = end;
        ++lines;
    }
    QVERIFY(lines >= all.count(QLatin1Char('\n')) + 1);
    FOprogramie->hide();
}

void TestPolish::theAboutTextKeepsItsCursorAndSelection()
{
    Session s(false);
    auto* memo = FOprogramie->ui->Memo1;
    FOprogramie->show();
    QVERIFY(QTest::qWaitForWindowExposed(FOprogramie));
    QAccessibleTextInterface* text = textOf(memo);
    text->setCursorPosition(5);
    QCOMPARE(memo->textCursor().position(), 5);
    QCOMPARE(text->cursorPosition(), 5);
    QCOMPARE(text->selectionCount(), 0);
    text->setSelection(0, 2, 9);
    QCOMPARE(memo->textCursor().selectedText(), memo->toPlainText().mid(2, 7));
    int start = -1;
    int end = -1;
    text->selection(0, &start, &end);
    QCOMPARE(std::pair(start, end), std::pair(2, 9));
    text->removeSelection(0);
    QCOMPARE(text->selectionCount(), 0);
    text->setSelection(0, -4, 1 << 20);   // out of range: held to the text
    QCOMPARE(memo->textCursor().selectedText().size(), memo->toPlainText().size());
    const QRect third = text->characterRect(3);
    QCOMPARE(text->offsetAtPoint(QPoint(third.left() + 1, third.center().y())), 3);
    FOprogramie->hide();
}

QTEST_MAIN(TestPolish)
#include "tst_polish.moc"
