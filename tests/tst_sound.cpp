// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The alert sound against a real, private sound server (PipeWire or PulseAudio) with a null sink
// whose monitor is recorded: what the child would hear.

#include "sound.h"
#include "testsupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTimer>
#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

const QString kThemeBell = QStringLiteral("/usr/share/sounds/freedesktop/stereo/bell.oga");

// The release's sound server (PipeWire or PulseAudio, tests/sound-server.sh) of the
// test's own, in a temporary folder: nothing touches a real session.
class PrivatePulse
{
public:
    PrivatePulse()
    {
        qputenv("XDG_RUNTIME_DIR", m_dir.filePath(QStringLiteral("run")).toLocal8Bit());
        qputenv("HOME", m_dir.filePath(QStringLiteral("home")).toLocal8Bit());
        qunsetenv("PULSE_SERVER");
        QDir(m_dir.path()).mkpath(QStringLiteral("run"));
        QDir(m_dir.path()).mkpath(QStringLiteral("home"));
        QFile::setPermissions(m_dir.filePath(QStringLiteral("run")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    ~PrivatePulse() { stop(); }

    bool start()
    {
        m_server.setProgram(QStringLiteral(TAMBUREK_TESTS_DIR "/sound-server.sh"));
        m_server.setArguments({m_dir.path()});
        m_server.start();
        if (!m_server.waitForStarted())
            return false;
        return QTest::qWaitFor([] { return defaultSink() == "bell"; }, 10000);
    }
    void stop()
    {
        if (m_server.state() == QProcess::NotRunning)
            return;
        ::kill(static_cast<pid_t>(m_server.processId()), SIGCONT);
        m_server.kill();
        m_server.waitForFinished();
    }
    void pause() { ::kill(static_cast<pid_t>(m_server.processId()), SIGSTOP); }

    // Records the null sink's monitor while `during` runs and for `milliseconds` after it.
    QString record(int milliseconds, const std::function<void()>& during = {})
    {
        const QString file = m_dir.filePath(QStringLiteral("take%1.wav").arg(++m_takes));
        QProcess recorder;
        recorder.start(QStringLiteral("parecord"), {QStringLiteral("--latency-msec=20"), QStringLiteral("-d"),
                                                    QStringLiteral("bell.monitor"), QStringLiteral("--file-format=wav"),
                                                    file});
        recorder.waitForStarted();
        // The recorder is connected once samples reach its file, past the header.
        const bool recording = QTest::qWaitFor([&] { return QFileInfo(file).size() > 4096; }, 5000);
        if (!recording)
            qWarning("the recorder wrote nothing");
        if (during)
            during();
        QTest::qWait(milliseconds);
        recorder.terminate();
        recorder.waitForFinished();
        return file;
    }

    static QByteArray defaultSink()
    {
        QProcess pactl;
        pactl.start(QStringLiteral("pactl"), {QStringLiteral("get-default-sink")});
        pactl.waitForFinished(5000);
        return pactl.readAllStandardOutput().trimmed();
    }

private:
    QTemporaryDir m_dir;
    QProcess m_server;
    int m_takes = 0;
};

// The samples of a sound file, mono, 8 kHz, as fractions of full scale.
std::vector<double> samples(const QString& file)
{
    QProcess sox;
    sox.start(QStringLiteral("sox"), {file, QStringLiteral("-t"), QStringLiteral("raw"), QStringLiteral("-e"),
                                      QStringLiteral("signed"), QStringLiteral("-b"), QStringLiteral("16"),
                                      QStringLiteral("-c"), QStringLiteral("1"), QStringLiteral("-r"),
                                      QStringLiteral("8000"), QStringLiteral("-")});
    sox.waitForFinished();
    const QByteArray raw = sox.readAllStandardOutput();
    std::vector<double> result(static_cast<std::size_t>(raw.size() / 2));
    const auto* values = reinterpret_cast<const qint16*>(raw.constData());
    for (std::size_t i = 0; i < result.size(); ++i)
        result[i] = values[i] / 32768.0;
    return result;
}

double peak(const std::vector<double>& sound)
{
    double highest = 0;
    for (const double sample : sound)
        highest = std::max(highest, std::abs(sample));
    return highest;
}

// Bells: sounds that start after at least 150 ms of quiet.
int bells(const std::vector<double>& sound)
{
    constexpr double kLoud = 0.02;
    constexpr std::size_t kQuiet = 1200;   // 150 ms at 8 kHz
    int count = 0;
    std::size_t quiet = kQuiet;
    for (const double sample : sound) {
        if (std::abs(sample) >= kLoud) {
            count += quiet >= kQuiet;
            quiet = 0;
        } else {
            ++quiet;
        }
    }
    return count;
}

// Seconds from the first loud sample to the last.
double loudSpan(const std::vector<double>& sound)
{
    std::size_t first = sound.size();
    std::size_t last = 0;
    for (std::size_t i = 0; i < sound.size(); ++i)
        if (std::abs(sound[i]) >= 0.02) {
            first = std::min(first, i);
            last = i;
        }
    return first < sound.size() ? (last - first) / 8000.0 : 0.0;
}

// Everything written to the standard error stream while it is alive.
class CapturedErrors
{
public:
    CapturedErrors() : m_saved(::dup(STDERR_FILENO))
    {
        if (!m_file.open())
            qFatal("cannot open a temporary file for the standard error stream");
        ::dup2(m_file.handle(), STDERR_FILENO);
    }
    ~CapturedErrors() { restore(); }
    QString text()
    {
        restore();
        m_file.seek(0);
        return QString::fromLocal8Bit(m_file.readAll());
    }

private:
    void restore()
    {
        if (m_saved < 0)
            return;
        ::fflush(stderr);
        ::dup2(m_saved, STDERR_FILENO);
        ::close(m_saved);
        m_saved = -1;
    }
    QTemporaryFile m_file;
    int m_saved;
};

} // namespace

class TestSound : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void heardAtTheThemeLevel();
    void beepsComingTogetherAreMerged();
    void withoutAServerTheBellRings();
    void aHungServerNeverHoldsTheProgram();
    void withoutAServerBeepsDoNotRetryEachTime();
    void withoutSoundNothingIsHeard();
    void theDesktopsSwitchForEventSounds_data();
    void theDesktopsSwitchForEventSounds();
    void aDeferredLayerWaitsForTheStart();

private:
    double m_themePeak = 0;
};

void TestSound::initTestCase()
{
    m_themePeak = peak(samples(kThemeBell));
    QVERIFY2(m_themePeak > 0.1, "the sound theme's bell is missing");
}

void TestSound::heardAtTheThemeLevel()
{
    PrivatePulse pulse;
    QVERIFY(pulse.start());
    QTest::qWait(2000);   // a new null sink's first recordings are not clean
    int rung = 0;
    AlertSound sound([&] { ++rung; });
    const std::vector<double> silence = samples(pulse.record(1000));
    QVERIFY2(peak(silence) < 0.01, qPrintable(QString::number(peak(silence))));
    const std::vector<double> bell = samples(pulse.record(2000, [&] { sound.beep(); }));
    QVERIFY2(std::abs(peak(bell) - m_themePeak) <= 0.1 * m_themePeak,
             qPrintable(QStringLiteral("recorded peak %1, theme file %2").arg(peak(bell)).arg(m_themePeak)));
    QCOMPARE(bells(bell), 1);
    QCOMPARE(rung, 0);
}

void TestSound::beepsComingTogetherAreMerged()
{
    PrivatePulse pulse;
    QVERIFY(pulse.start());
    QTest::qWait(2000);
    AlertSound sound([] {});
    pulse.record(1500, [&] { sound.beep(); });   // the context is open
    const std::vector<double> take = samples(pulse.record(3000, [&] {
        for (int i = 0; i < 7; ++i) {
            sound.beep();
            QTest::qWait(7);
        }
    }));
    // One bell, and at most one more that waited: never stacked, never a queue of seven.
    const double bellSpan = loudSpan(samples(kThemeBell));
    QVERIFY2(bells(take) >= 1 && bells(take) <= 2, qPrintable(QString::number(bells(take))));
    QVERIFY2(peak(take) <= 1.1 * m_themePeak, qPrintable(QStringLiteral("peak %1: bells sounded on top of each other").arg(peak(take))));
    QVERIFY2(loudSpan(take) <= 2 * bellSpan + 0.3, qPrintable(QStringLiteral("%1 s of bells").arg(loudSpan(take))));
}

void TestSound::withoutAServerTheBellRings()
{
    PrivatePulse nowhere;   // its folder has no server
    int rung = 0;
    CapturedErrors errors;
    {
        AlertSound sound([&] { ++rung; });
        for (int beep = 1; beep <= 3; ++beep) {
            QElapsedTimer clock;
            clock.start();
            sound.beep();
            // No wait on the sound system, which would last its time-out (3 s).
            QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
            QTRY_COMPARE(rung, beep);
        }
        QTest::qWait(300);
    }
    QCOMPARE(rung, 3);
    QCOMPARE(errors.text(), QString());
}

// Without a server the X bell rings for every beep, but a context is opened
// again only every few seconds; a server started later is then heard.
void TestSound::withoutAServerBeepsDoNotRetryEachTime()
{
    PrivatePulse pulse;   // not started yet
    int rung = 0;
    AlertSound sound([&] { ++rung; });
    for (int beep = 0; beep < 50; ++beep) {
        sound.beep();
        QTest::qWait(40);
    }
    QTRY_VERIFY(rung >= 10);
    QVERIFY2(sound.contextsOpened() <= 2, qPrintable(QStringLiteral("%1 contexts for 50 beeps in 2 s")
                                                          .arg(sound.contextsOpened())));
    QVERIFY(pulse.start());
    const int before = sound.contextsOpened();
    const QString take = pulse.record(300, [&] {
        for (int beep = 0; beep < 24; ++beep) {
            sound.beep();
            QTest::qWait(250);
        }
    });
    QVERIFY2(bells(samples(take)) >= 1, "the server started later was never used");
    QVERIFY(sound.contextsOpened() - before <= 3);
}

void TestSound::aHungServerNeverHoldsTheProgram()
{
    PrivatePulse pulse;
    QVERIFY(pulse.start());
    QTest::qWait(2000);
    auto sound = std::make_unique<AlertSound>([] {});
    pulse.record(1500, [&] { sound->beep(); });
    pulse.pause();

    // The user-interface thread goes on answering while beeps meet the stopped server.
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 worstGap = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        worstGap = std::max(worstGap, clock.elapsed() - last);
        last = clock.elapsed();
    });
    clock.start();
    ticker.start(10);
    for (int i = 0; i < 10; ++i) {
        sound->beep();
        QTest::qWait(150);
    }
    ticker.stop();
    // A thread held by the stopped server would wait for its answer's time-out
    // (3 s); a busy machine alone delays a tick by far less than a second.
    QVERIFY2(worstGap < 1000, qPrintable(QString::number(worstGap)));

    // The program ends while the server is still stopped.
    clock.restart();
    sound.reset();
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));

    // Killed and started again: the bell is heard again.
    pulse.stop();
    QVERIFY(pulse.start());
    QTest::qWait(2000);
    int rung = 0;
    AlertSound again([&] { ++rung; });
    const std::vector<double> take = samples(pulse.record(2000, [&] { again.beep(); }));
    QCOMPARE(bells(take), 1);
}

// "Bez dźwięku" silences the program; without it the same moves are heard.
void TestSound::withoutSoundNothingIsHeard()
{
    PrivatePulse pulse;
    QVERIFY(pulse.start());
    QTest::qWait(2000);
    quietOffscreenWarnings();
    SystemPlatform platform;
    Program program(platform);
    FOperacje->show();
    QVERIFY(QTest::qWaitForWindowExposed(FOperacje));
    QTest::qWait(1500);   // the first picture's beep is over
    FParametry->ui->CBnoSound->setChecked(true);
    const std::vector<double> silent = samples(pulse.record(1500, [&] {
        FOperacje->ui->TBOs->setValue(2);
        FOperacje->ui->TBOs->setValue(3);
    }));
    QVERIFY2(peak(silent) < 0.01, qPrintable(QString::number(peak(silent))));
    FParametry->ui->CBnoSound->setChecked(false);
    const std::vector<double> heard = samples(pulse.record(1500, [&] { FOperacje->ui->TBOs->setValue(4); }));
    QVERIFY2(bells(heard) == 1, qPrintable(QStringLiteral("%1 bells, peak %2").arg(bells(heard)).arg(peak(heard))));
}

// GNOME's switch for event sounds, kept where GLib's key-file settings backend
// keeps it in a private configuration folder, is followed by every new context.
void TestSound::theDesktopsSwitchForEventSounds_data()
{
    QTest::addColumn<QString>("eventSounds");
    QTest::addColumn<int>("bellsHeard");
    QTest::newRow("on") << QStringLiteral("true") << 1;
    QTest::newRow("off") << QStringLiteral("false") << 0;
}

void TestSound::theDesktopsSwitchForEventSounds()
{
    QFETCH(QString, eventSounds);
    QFETCH(int, bellsHeard);
    QTemporaryDir configuration;
    QVERIFY(QDir().mkpath(configuration.filePath(QStringLiteral("glib-2.0/settings"))));
    QFile keyfile(configuration.filePath(QStringLiteral("glib-2.0/settings/keyfile")));
    QVERIFY(keyfile.open(QIODevice::WriteOnly));
    keyfile.write("[org/gnome/desktop/sound]\nevent-sounds=" + eventSounds.toLatin1() + "\n");
    keyfile.close();
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    const QByteArray oldBackend = qgetenv("GSETTINGS_BACKEND");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configuration.path()));
    qputenv("GSETTINGS_BACKEND", "keyfile");
    const auto restore = qScopeGuard([&] {
        for (const auto& [name, old] : {std::pair{"XDG_CONFIG_HOME", oldConfig}, {"GSETTINGS_BACKEND", oldBackend}})
            old.isNull() ? void(qunsetenv(name)) : void(qputenv(name, old));
    });
    QProcess gsettings;
    gsettings.start(QStringLiteral("gsettings"), {QStringLiteral("get"), QStringLiteral("org.gnome.desktop.sound"),
                                                  QStringLiteral("event-sounds")});
    QVERIFY2(gsettings.waitForFinished() && gsettings.readAllStandardOutput().trimmed() == eventSounds.toLatin1(),
             "GNOME's settings tool does not read the private key file");

    PrivatePulse pulse;
    QVERIFY(pulse.start());
    QTest::qWait(2000);
    int rung = 0;
    AlertSound sound([&] { ++rung; });
    const std::vector<double> take = samples(pulse.record(2000, [&] { sound.beep(); }));
    QCOMPARE(bells(take), bellsHeard);
    QCOMPARE(rung, 0);   // switched off is silence, not the X bell
}

// The program's sound layer loads nothing before its first picture is shown;
// the beeps meanwhile wait, and sound once it has begun.
void TestSound::aDeferredLayerWaitsForTheStart()
{
    PrivatePulse pulse;
    QVERIFY(pulse.start());
    QTest::qWait(2000);
    AlertSound sound([] {}, AlertSound::Loading::AfterBegin);
    const std::vector<double> before = samples(pulse.record(1000, [&] { sound.beep(); }));
    QCOMPARE(bells(before), 0);
    QCOMPARE(sound.contextsOpened(), 0);
    const std::vector<double> after = samples(pulse.record(2000, [&] { sound.begin(); }));
    QCOMPARE(bells(after), 1);
    QCOMPARE(sound.contextsOpened(), 1);
}

QTEST_MAIN(TestSound)
#include "tst_sound.moc"
