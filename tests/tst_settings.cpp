#include "testsupport.h"

#include <QButtonGroup>

namespace {

const QStringList kShapeKinds = {"RBCircle", "RBSquare", "RBDiamond", "RBTriangle", "RBRandomShape"};
const QStringList kColours = {"RBBlack", "RBGreen", "RBRed", "RBYellow", "RBBlue", "RBMaroon", "RBRandomColor"};
const QStringList kArrangements = {"RBLinia", "RBPion", "RBOkrag", "RBDomino"};
const QStringList kQuestionKinds = {"RBKsztalty", "RBLiczba"};

QAbstractButton* option(const QString& name)
{
    return FParametry->findChild<QAbstractButton*>(name);
}

QStringList selected(const QStringList& group)
{
    QStringList result;
    for (const QString& name : group)
        if (option(name)->isChecked())
            result << name;
    return result;
}

} // namespace

class TestSettings : public QObject
{
    Q_OBJECT

private slots:
    void startState_data();
    void startState();
    void oneOptionPerGroup_data();
    void oneOptionPerGroup();
};

void TestSettings::startState_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("checked");
    const QList<std::tuple<const char*, const char*, bool>> rows = {
        {"RBCircle", "Kółka", true}, {"RBSquare", "Kwadraty", false}, {"RBDiamond", "Romby", false},
        {"RBTriangle", "Trójkąty", false}, {"RBRandomShape", "Losowe", false},
        {"RBBlack", "Czarny", false}, {"RBGreen", "Zielony        ", false}, {"RBRed", "Czerwony   ", false},
        {"RBYellow", "Żółty           ", false}, {"RBBlue", "Niebieski      ", false},
        {"RBMaroon", "Kasztanowy", true}, {"RBRandomColor", "Losowe", false},
        {"RBLinia", "Linia pozioma", false}, {"RBPion", "Pionowo nad cyfrą", false},
        {"RBOkrag", "Na okręgu", false}, {"RBDomino", "Domino", true},
        {"RBKsztalty", "Grupa kształtów", true}, {"RBLiczba", "Liczba", false},
        {"CBnoZero", "Nie wypisuj cyfry 0 (Zero)", false}, {"CBnoSound", "Bez dźwięku", false},
        {"CBEx", "Włącz tryb ćwiczenia", false}, {"CBPodpowiedz", "Z podpowiedzią (cyfry na osi na stałe)", true}};
    for (const auto& [name, caption, checked] : rows)
        QTest::newRow(name) << QString(name) << QString::fromUtf8(caption) << checked;
}

void TestSettings::startState()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(bool, checked);
    Session s(false);
    QAbstractButton* control = option(name);
    QVERIFY(control);
    QCOMPARE(control->text(), caption);
    QCOMPARE(control->isChecked(), checked);
    QVERIFY(!FParametry->isVisible());
}

void TestSettings::oneOptionPerGroup_data()
{
    QTest::addColumn<QStringList>("group");
    QTest::addColumn<QString>("choice");
    for (const QStringList* group : {&kShapeKinds, &kColours, &kArrangements, &kQuestionKinds})
        for (const QString& choice : *group)
            QTest::newRow(qPrintable(choice)) << *group << choice;
}

// Radio buttons directly on the dialog once stayed selected beside those in
// the group boxes: each group must stand on its own.
void TestSettings::oneOptionPerGroup()
{
    QFETCH(QStringList, group);
    QFETCH(QString, choice);
    Session s(false);
    s.options().GBFormaCwicz->setEnabled(true);
    const QStringList before = selected(kShapeKinds) + selected(kColours) + selected(kArrangements)
                               + selected(kQuestionKinds);
    QTest::mouseClick(option(choice), Qt::LeftButton);
    QCOMPARE(selected(group), QStringList{choice});
    for (const QStringList* other : {&kShapeKinds, &kColours, &kArrangements, &kQuestionKinds}) {
        if (*other == group)
            continue;
        QCOMPARE(selected(*other).size(), 1);
        QVERIFY(before.contains(selected(*other).front()));
    }
    // Clicking the selected option again leaves it selected.
    QTest::mouseClick(option(choice), Qt::LeftButton);
    QCOMPARE(selected(group), QStringList{choice});
}

QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
