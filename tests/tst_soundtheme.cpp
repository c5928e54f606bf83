// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Which file of the desktop's sound themes the bell is played from, in theme
// folders made for each case: the chosen theme, what it inherits, the
// freedesktop theme, shorter names, silenced sounds and the user's own folder.

#include "soundtheme.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Files = QMap<QString, QByteArray>;   // path below the fixture's folder, contents
using Kind = SoundTheme::Sound::Kind;

// Index of the freedesktop theme used by the rows. The two rows that expect Missing install it
// too, so there the lack of a playable file decides the result, not the lack of a theme.
const QByteArray kFreedesktop = "[Sound Theme]\nName=Default\nDirectories=stereo\n\n[stereo]\nOutputProfile=stereo\n";

// Builds an index.theme text. With theme("", "mono,stereo") there is no Inherits line, Directories
// lists both names, and the sections [mono] and [stereo] follow with those output profiles. The
// Name stays "Own" even for the themes in the Parent and Other folders, so the rows tell themes
// apart by folder.
QByteArray theme(const QByteArray& inherits, const QByteArray& directories = "stereo")
{
    QByteArray index = "[Sound Theme]\nName=Own\n";
    if (!inherits.isEmpty())
        index += "Inherits=" + inherits + "\n";
    index += "Directories=" + directories + "\n";
    for (const QByteArray& dir : directories.split(','))
        index += "\n[" + dir.trimmed() + "]\nOutputProfile=" + (dir.trimmed() == "stereo" ? "stereo" : "mono") + "\n";
    return index;
}

} // namespace

// Both types are columns of the data table, which needs them known to QVariant. The alias also
// keeps the comma of the QMap type out of a macro that takes one argument.
Q_DECLARE_METATYPE(Files)
Q_DECLARE_METATYPE(Kind)

class TestSoundTheme : public QObject
{
    Q_OBJECT

private slots:
    void find_data();
    void find();
};

void TestSoundTheme::find_data()
{
    QTest::addColumn<Files>("files");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("file");

    const QString fdBell = QStringLiteral("system/freedesktop/stereo/bell.oga");
    const Files freedesktop{{"system/freedesktop/index.theme", kFreedesktop}, {fdBell, "x"}};
    // Adds freedesktop's index and bell to a row's own files, so with({}) gives just those two. On
    // an equal path the freedesktop entry replaces the row's.
    const auto with = [&](Files files) {
        for (auto it = freedesktop.begin(); it != freedesktop.end(); ++it)
            files.insert(it.key(), it.value());
        return files;
    };

    QTest::newRow("no theme chosen: freedesktop's bell") << with({}) << "" << Kind::Found << fdBell;
    QTest::newRow("a theme that is not installed: freedesktop's") << with({}) << "Gone" << Kind::Found << fdBell;
    QTest::newRow("the chosen theme's own sound")
        << with({{"system/Own/index.theme", theme("")}, {"system/Own/stereo/bell-window-system.ogg", "x"}})
        << "Own" << Kind::Found << "system/Own/stereo/bell-window-system.ogg";
    QTest::newRow("from the theme it inherits")
        << with({{"system/Own/index.theme", theme("Parent")},
                 {"system/Parent/index.theme", theme("")},
                 {"system/Parent/stereo/bell-window-system.wav", "x"}})
        << "Own" << Kind::Found << "system/Parent/stereo/bell-window-system.wav";
    // Own leads to Other and Other back to Own, so the search has to notice a theme it has already
    // visited or it would never reach freedesktop.
    QTest::newRow("themes inheriting each other end in freedesktop")
        << with({{"system/Own/index.theme", theme("Other")}, {"system/Other/index.theme", theme("Own")}})
        << "Own" << Kind::Found << fdBell;
    // The name outranks the theme here: Own has bell-window, yet freedesktop's bell-window-system
    // wins.
    QTest::newRow("the full name anywhere before a shorter one")
        << with({{"system/Own/index.theme", theme("")}, {"system/Own/stereo/bell-window.oga", "x"},
                 {"system/freedesktop/stereo/bell-window-system.oga", "x"}})
        << "Own" << Kind::Found << "system/freedesktop/stereo/bell-window-system.oga";
    QTest::newRow("a shorter name in the chosen theme before freedesktop's shorter one")
        << with({{"system/Own/index.theme", theme("")}, {"system/Own/stereo/bell.oga", "x"}})
        << "Own" << Kind::Found << "system/Own/stereo/bell.oga";
    // The empty .disabled file ends the search although freedesktop's bell is installed, and its
    // own path is reported.
    QTest::newRow("silenced by the chosen theme")
        << with({{"system/Own/index.theme", theme("")}, {"system/Own/stereo/bell-window-system.disabled", ""}})
        << "Own" << Kind::Disabled << "system/Own/stereo/bell-window-system.disabled";
    // The index lists mono first, so taking folders in listed order would give the wrong bell.
    QTest::newRow("stereo folders before the others")
        << with({{"system/Own/index.theme", theme("", "mono,stereo")}, {"system/Own/mono/bell.oga", "x"},
                 {"system/Own/stereo/bell.oga", "x"}})
        << "Own" << Kind::Found << "system/Own/stereo/bell.oga";
    // The user's folder holds a sound but no index.theme; the index comes from the system folder.
    QTest::newRow("the user's folder before the system's")
        << with({{"user/freedesktop/stereo/bell.oga", "x"}}) << "" << Kind::Found
        << "user/freedesktop/stereo/bell.oga";
    QTest::newRow("unthemed sound where no theme has one")
        << Files{{"system/bell.wav", "x"}} << "Own" << Kind::Found << "system/bell.wav";
    QTest::newRow("no sound at all") << Files{{"system/freedesktop/index.theme", kFreedesktop}} << "" << Kind::Missing
                                     << "";
    QTest::newRow("a file of another kind is no sound")
        << Files{{"system/freedesktop/index.theme", kFreedesktop}, {"system/freedesktop/stereo/bell.mp3", "x"}} << ""
        << Kind::Missing << "";
}

void TestSoundTheme::find()
{
    QFETCH(Files, files);
    QFETCH(QString, chosen);
    QFETCH(Kind, kind);
    QFETCH(QString, file);

    QTemporaryDir folder;
    // Writes the row's files before the theme object exists. Folders are made first because QFile
    // does not create them, and each file is closed at the end of its turn, so its contents are on
    // disk for the search.
    for (auto it = files.begin(); it != files.end(); ++it) {
        const QString path = folder.filePath(it.key());
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(it.value());
    }
    // The order of the two folders is their priority: swapping them would break the row about the
    // user's folder.
    const SoundTheme themes(chosen.toStdString(), {QFile::encodeName(folder.filePath(QStringLiteral("user"))).toStdString(),
                                                   QFile::encodeName(folder.filePath(QStringLiteral("system"))).toStdString()});
    const SoundTheme::Sound sound = themes.find("bell-window-system");
    QCOMPARE(sound.kind, kind);
    // An empty expectation is compared as it is, since filePath would turn it into the temporary
    // folder's path.
    QCOMPARE(QString::fromStdString(sound.file.string()), file.isEmpty() ? QString() : folder.filePath(file));
}

QTEST_MAIN(TestSoundTheme)
#include "tst_soundtheme.moc"
