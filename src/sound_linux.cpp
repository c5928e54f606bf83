// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sound.h"

#include "soundtheme.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <pulse/pulseaudio.h>
#include <sndfile.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr const char* kApplicationName = "TamburekPlus";
constexpr const char* kApplicationId = "example.tamburekplus.TamburekPlus";
constexpr const char* kEventId = "bell-window-system";
constexpr const char* kEventDescription = "Sygnał programu TamburekPlus";
constexpr const char* kSampleName = "tamburekplus-bell";
// How long the sound thread waits for the server to answer a connection or a new stream.
constexpr pa_usec_t kAnswerTimeout = 3 * PA_USEC_PER_SEC;
// The stream's buffer: small, so that a bell starts at once.
constexpr pa_usec_t kBuffer = 40 * PA_USEC_PER_MSEC;

// A library that the sound thread loads when it first plays, not linked:
// loading the sound server's client would cost every start time and memory
// before the first picture. It stays loaded for the life of the process, since
// the client leaves threads and handlers behind that an unloaded library would
// pull away.
class LoadedLibrary
{
public:
    explicit LoadedLibrary(const char* name) : m_library(dlopen(name, RTLD_NOW | RTLD_LOCAL)) {}
    LoadedLibrary(const LoadedLibrary&) = delete;
    LoadedLibrary& operator=(const LoadedLibrary&) = delete;

    bool all() const { return m_library != nullptr; }
    template <typename Function, typename... Rest>
    bool all(Function& function, const char* name, Rest&&... rest) const
    {
        function = m_library ? reinterpret_cast<Function>(dlsym(m_library, name)) : nullptr;
        return function && all(rest...);
    }

private:
    void* m_library;
};

// The sound server's client (PulseAudio's protocol, which PipeWire's server
// speaks too) and the sound-file reader, the functions the bell needs.
struct SoundLibrary
{
    SoundLibrary()
    {
        m_loaded = pulse.all(loopNew, "pa_threaded_mainloop_new", loopFree, "pa_threaded_mainloop_free",
                             loopStart, "pa_threaded_mainloop_start", loopStop, "pa_threaded_mainloop_stop",
                             lock, "pa_threaded_mainloop_lock", unlock, "pa_threaded_mainloop_unlock",
                             wait, "pa_threaded_mainloop_wait", signal, "pa_threaded_mainloop_signal",
                             loopApi, "pa_threaded_mainloop_get_api", contextNew, "pa_context_new_with_proplist",
                             contextOnState, "pa_context_set_state_callback", contextConnect, "pa_context_connect",
                             contextState, "pa_context_get_state", contextDisconnect, "pa_context_disconnect",
                             contextUnref, "pa_context_unref", contextTimer, "pa_context_rttime_new",
                             now, "pa_rtclock_now", streamNew, "pa_stream_new_with_proplist",
                             streamOnState, "pa_stream_set_state_callback", streamConnect,
                             "pa_stream_connect_playback", streamUpload, "pa_stream_connect_upload", uploaded,
                             "pa_stream_finish_upload", playSample, "pa_context_play_sample_with_proplist", streamState, "pa_stream_get_state", streamWrite,
                             "pa_stream_write", streamCork, "pa_stream_cork", streamDrain, "pa_stream_drain",
                             streamDisconnect, "pa_stream_disconnect", streamUnref, "pa_stream_unref",
                             operationUnref, "pa_operation_unref", operationCancel, "pa_operation_cancel",
                             serverInfo, "pa_context_get_server_info", proplistNew, "pa_proplist_new",
                             proplistSets, "pa_proplist_sets", proplistFree, "pa_proplist_free", usecToBytes,
                             "pa_usec_to_bytes", specValid, "pa_sample_spec_valid")
                   && sndfile.all(fileOpen, "sf_open", fileRead, "sf_readf_short", fileClose, "sf_close");
    }
    bool loaded() const { return m_loaded; }

    decltype(&pa_threaded_mainloop_new) loopNew = nullptr;
    decltype(&pa_threaded_mainloop_free) loopFree = nullptr;
    decltype(&pa_threaded_mainloop_start) loopStart = nullptr;
    decltype(&pa_threaded_mainloop_stop) loopStop = nullptr;
    decltype(&pa_threaded_mainloop_lock) lock = nullptr;
    decltype(&pa_threaded_mainloop_unlock) unlock = nullptr;
    decltype(&pa_threaded_mainloop_wait) wait = nullptr;
    decltype(&pa_threaded_mainloop_signal) signal = nullptr;
    decltype(&pa_threaded_mainloop_get_api) loopApi = nullptr;
    decltype(&pa_context_new_with_proplist) contextNew = nullptr;
    decltype(&pa_context_set_state_callback) contextOnState = nullptr;
    decltype(&pa_context_connect) contextConnect = nullptr;
    decltype(&pa_context_get_state) contextState = nullptr;
    decltype(&pa_context_disconnect) contextDisconnect = nullptr;
    decltype(&pa_context_unref) contextUnref = nullptr;
    decltype(&pa_context_rttime_new) contextTimer = nullptr;
    decltype(&pa_rtclock_now) now = nullptr;
    decltype(&pa_stream_new_with_proplist) streamNew = nullptr;
    decltype(&pa_stream_set_state_callback) streamOnState = nullptr;
    decltype(&pa_stream_connect_playback) streamConnect = nullptr;
    decltype(&pa_stream_connect_upload) streamUpload = nullptr;
    decltype(&pa_stream_finish_upload) uploaded = nullptr;
    decltype(&pa_context_play_sample_with_proplist) playSample = nullptr;
    decltype(&pa_stream_get_state) streamState = nullptr;
    decltype(&pa_stream_write) streamWrite = nullptr;
    decltype(&pa_stream_cork) streamCork = nullptr;
    decltype(&pa_stream_drain) streamDrain = nullptr;
    decltype(&pa_stream_disconnect) streamDisconnect = nullptr;
    decltype(&pa_stream_unref) streamUnref = nullptr;
    decltype(&pa_operation_unref) operationUnref = nullptr;
    decltype(&pa_operation_cancel) operationCancel = nullptr;
    decltype(&pa_context_get_server_info) serverInfo = nullptr;
    decltype(&pa_proplist_new) proplistNew = nullptr;
    decltype(&pa_proplist_sets) proplistSets = nullptr;
    decltype(&pa_proplist_free) proplistFree = nullptr;
    decltype(&pa_usec_to_bytes) usecToBytes = nullptr;
    decltype(&pa_sample_spec_valid) specValid = nullptr;
    decltype(&sf_open) fileOpen = nullptr;
    decltype(&sf_readf_short) fileRead = nullptr;
    decltype(&sf_close) fileClose = nullptr;

private:
    LoadedLibrary pulse{"libpulse.so.0"};
    LoadedLibrary sndfile{"libsndfile.so.1"};
    bool m_loaded = false;
};

// What a command prints, or nothing where it cannot run.
std::string commandOutput(const std::vector<std::string>& command)
{
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> arguments;
    for (const std::string& argument : command)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    pid_t child = 0;
    const bool started = posix_spawnp(&child, arguments[0], &actions, nullptr, arguments.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    std::string output;
    char buffer[4096];
    for (ssize_t got; started && (got = read(pipeEnds[0], buffer, sizeof buffer)) != 0;) {
        if (got > 0)
            output.append(buffer, static_cast<std::size_t>(got));
        else if (errno != EINTR)
            break;
    }
    close(pipeEnds[0]);
    if (started)
        while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
    return output;
}

// GNOME keeps the switch for event sounds and the theme's name in its settings;
// elsewhere the desktop's defaults hold. They are read by GNOME's own settings
// tool, from wherever the session keeps them: two keys are not worth loading
// the settings library into the program, which would cost more memory than the
// rest of the sound layer. No tool or no schema is no error.
struct DesktopSoundSettings
{
    bool enabled = true;
    std::string theme;
};

DesktopSoundSettings desktopSoundSettings()
{
    DesktopSoundSettings settings;
    std::istringstream lines(commandOutput({"gsettings", "list-recursively", "org.gnome.desktop.sound"}));
    for (std::string schema, key, value; lines >> schema >> key && std::getline(lines >> std::ws, value);) {
        if (key == "event-sounds")
            settings.enabled = value != "false";
        // A string is printed in single quotes; a theme's name has none of its own.
        if (key == "theme-name" && value.size() >= 2 && value.front() == '\'' && value.back() == '\'')
            settings.theme = value.substr(1, value.size() - 2);
    }
    return settings;
}

// A property list of the sound server's client, freed with its owner.
class Properties
{
public:
    explicit Properties(const SoundLibrary& library) : m_library(library), m_list(library.proplistNew()) {}
    ~Properties() { m_library.proplistFree(m_list); }
    Properties(const Properties&) = delete;
    Properties& operator=(const Properties&) = delete;

    pa_proplist* get() const { return m_list; }
    void set(const char* key, const char* value) { m_library.proplistSets(m_list, key, value); }

private:
    const SoundLibrary& m_library;
    pa_proplist* m_list;
};

// The bell's samples, read once from the theme's file.
struct BellSound
{
    pa_sample_spec format{};
    std::vector<std::int16_t> samples;   // frames, their channels interleaved
};

BellSound readSound(const SoundLibrary& library, const std::filesystem::path& file)
{
    constexpr sf_count_t kLongestSeconds = 10;   // an alert, not a tune
    SF_INFO info{};
    SNDFILE* sound = library.fileOpen(file.c_str(), SFM_READ, &info);
    if (!sound)
        return {};
    BellSound bell;
    bell.format = {PA_SAMPLE_S16NE, static_cast<std::uint32_t>(info.samplerate), static_cast<std::uint8_t>(info.channels)};
    if (info.channels > 0 && info.channels <= static_cast<int>(PA_CHANNELS_MAX) && info.frames > 0
        && info.frames <= kLongestSeconds * info.samplerate) {
        bell.samples.resize(static_cast<std::size_t>(info.frames * info.channels));
        const sf_count_t frames = library.fileRead(sound, bell.samples.data(), info.frames);
        bell.samples.resize(static_cast<std::size_t>(std::max<sf_count_t>(frames, 0) * info.channels));
    }
    library.fileClose(sound);
    if (bell.samples.empty() || !library.specValid(&bell.format))
        return {};
    return bell;
}

// One connection to the sound server, made with the desktop's sound settings
// read once, and the bell made ready in the way that server starts it at once.
// PulseAudio plays its own copy of a sound as soon as it is asked to. PipeWire's
// service links a new stream for each such sound and starts it a cycle or two
// later (about 20 ms), so there the connection keeps one stream of its own,
// corked while silent, and the bell is written into it. (On PulseAudio such a
// stream, asking for its small buffer, is heard late when it first plays:
// after whatever the server had prepared before, up to 2 s on an idle sink.)
class Context
{
public:
    enum class Play { Started, Disabled, Failed };

    explicit Context(const SoundLibrary& library) : m_library(library)
    {
        const DesktopSoundSettings desktop = desktopSoundSettings();
        const SoundTheme::Sound sound = SoundTheme(desktop.theme, SoundTheme::desktopBases()).find(kEventId);
        m_disabled = !desktop.enabled || sound.kind == SoundTheme::Sound::Kind::Disabled;
        if (m_disabled || sound.kind == SoundTheme::Sound::Kind::Missing)
            return;
        m_bell = readSound(m_library, sound.file);
        if (m_bell.samples.empty() || !(m_loop = m_library.loopNew()))
            return;
        if (m_library.loopStart(m_loop) < 0)
            return;
        m_library.lock(m_loop);
        if (connect())
            m_ready = onPipeWire() ? openStream() : upload();
        m_library.unlock(m_loop);
    }
    ~Context()
    {
        if (!m_loop)
            return;
        m_library.lock(m_loop);
        if (m_stream) {
            m_library.streamDisconnect(m_stream);
            m_library.streamUnref(m_stream);
        }
        if (m_context) {
            m_library.contextDisconnect(m_context);
            m_library.contextUnref(m_context);
        }
        m_library.unlock(m_loop);
        m_library.loopStop(m_loop);
        m_library.loopFree(m_loop);
    }
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    // Starts the bell; `finished` is called from the client's own thread once it has sounded.
    Play play(void (*finished)(void*), void* data)
    {
        if (m_disabled)
            return Play::Disabled;
        if (!m_ready)
            return Play::Failed;
        m_library.lock(m_loop);
        m_finished = finished;
        m_finishedData = data;
        const bool started = m_library.contextState(m_context) == PA_CONTEXT_READY
                             && (m_stream ? playOnStream() : playFromServer());
        m_library.unlock(m_loop);
        return started ? Play::Started : Play::Failed;
    }

private:
    // The loop's lock is held by the callers of these.
    bool connect()
    {
        Properties application(m_library);
        application.set(PA_PROP_APPLICATION_NAME, kApplicationName);
        application.set(PA_PROP_APPLICATION_ID, kApplicationId);
        m_context = m_library.contextNew(m_library.loopApi(m_loop), kApplicationName, application.get());
        if (!m_context)
            return false;
        m_library.contextOnState(m_context, &Context::changed, this);
        // A desktop starts its own sound server; the program never starts one.
        if (m_library.contextConnect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
            return false;
        return waitFor([this] {
            const pa_context_state_t state = m_library.contextState(m_context);
            return state == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state);
        }) && m_library.contextState(m_context) == PA_CONTEXT_READY;
    }

    // The properties of an event sound, which give it the desktop's event-sound volume.
    void describeEvent(Properties& event) const
    {
        event.set(PA_PROP_MEDIA_ROLE, "event");
        event.set(PA_PROP_EVENT_ID, kEventId);
        event.set(PA_PROP_EVENT_DESCRIPTION, kEventDescription);
    }

    std::size_t bellBytes() const { return m_bell.samples.size() * sizeof(std::int16_t); }

    bool waitForStream(pa_stream* stream, pa_stream_state_t wanted)
    {
        return waitFor([&] {
                   const pa_stream_state_t state = m_library.streamState(stream);
                   return state == wanted || !PA_STREAM_IS_GOOD(state) || state == PA_STREAM_TERMINATED;
               })
               && m_library.streamState(stream) == wanted;
    }

    // The server keeps its own copy of the bell, under the stream's name (an
    // event's id would name it instead, and replace another program's copy).
    bool upload()
    {
        Properties sample(m_library);
        sample.set(PA_PROP_MEDIA_ROLE, "event");
        pa_stream* stream = m_library.streamNew(m_context, kSampleName, &m_bell.format, nullptr, sample.get());
        if (!stream)
            return false;
        m_library.streamOnState(stream, &Context::streamChanged, this);
        const bool done = m_library.streamUpload(stream, bellBytes()) == 0 && waitForStream(stream, PA_STREAM_READY)
                          && m_library.streamWrite(stream, m_bell.samples.data(), bellBytes(), nullptr, 0,
                                                   PA_SEEK_RELATIVE) == 0
                          && m_library.uploaded(stream) == 0 && waitForStream(stream, PA_STREAM_TERMINATED);
        if (!done)
            m_library.streamDisconnect(stream);
        m_library.streamUnref(stream);
        return done;
    }

    bool onPipeWire()
    {
        m_serverName.reset();
        pa_operation* asking = m_library.serverInfo(m_context, &Context::serverTold, this);
        if (!asking)
            return false;
        waitFor([this] { return m_serverName.has_value(); });
        m_library.operationCancel(asking);   // no answer may come after this
        forget(asking);
        return m_serverName && m_serverName->find("PipeWire") != std::string::npos;
    }

    bool openStream()
    {
        Properties event(m_library);
        describeEvent(event);
        pa_stream* stream = m_library.streamNew(m_context, kEventDescription, &m_bell.format, nullptr, event.get());
        if (!stream)
            return false;
        m_library.streamOnState(stream, &Context::streamChanged, this);
        pa_buffer_attr buffer;
        buffer.maxlength = static_cast<std::uint32_t>(-1);
        buffer.tlength = static_cast<std::uint32_t>(m_library.usecToBytes(kBuffer, &m_bell.format));
        buffer.prebuf = static_cast<std::uint32_t>(-1);
        buffer.minreq = static_cast<std::uint32_t>(-1);
        buffer.fragsize = static_cast<std::uint32_t>(-1);
        const auto flags = static_cast<pa_stream_flags_t>(PA_STREAM_START_CORKED | PA_STREAM_ADJUST_LATENCY);
        if (m_library.streamConnect(stream, nullptr, &buffer, flags, nullptr, nullptr) == 0
            && waitForStream(stream, PA_STREAM_READY)) {
            m_stream = stream;
            return true;
        }
        m_library.streamDisconnect(stream);
        m_library.streamUnref(stream);
        return false;
    }

    bool playOnStream()
    {
        if (m_library.streamWrite(m_stream, m_bell.samples.data(), bellBytes(), nullptr, 0, PA_SEEK_RELATIVE) != 0)
            return false;
        forget(m_library.streamCork(m_stream, 0, nullptr, nullptr));
        forget(m_library.streamDrain(m_stream, &Context::drained, this));
        return true;
    }

    // The server tells when its copy has started, not when it is over: the bell's
    // own length says that.
    bool playFromServer()
    {
        Properties event(m_library);
        describeEvent(event);
        pa_operation* playing = m_library.playSample(m_context, kSampleName, nullptr, PA_VOLUME_INVALID, event.get(),
                                                     nullptr, nullptr);
        if (!playing)
            return false;
        forget(playing);
        const pa_usec_t length = static_cast<pa_usec_t>(m_bell.samples.size() / m_bell.format.channels)
                                 * PA_USEC_PER_SEC / m_bell.format.rate;
        m_library.contextTimer(m_context, m_library.now() + length, &Context::serverCopyPlayed, this);
        return true;
    }

    // Waits for the server until `done`, or gives up after a while: a server
    // that hangs must not keep the next beeps from the fallback for long.
    template <typename Done>
    bool waitFor(Done done)
    {
        m_timedOut = false;
        pa_time_event* timer = m_library.contextTimer(m_context, m_library.now() + kAnswerTimeout, &Context::timedOut, this);
        while (!done() && !m_timedOut)
            m_library.wait(m_loop);
        if (timer)
            m_library.loopApi(m_loop)->time_free(timer);
        return !m_timedOut;
    }

    void forget(pa_operation* operation) const
    {
        if (operation)
            m_library.operationUnref(operation);
    }

    static void changed(pa_context*, void* data)
    {
        auto* self = static_cast<Context*>(data);
        self->m_library.signal(self->m_loop, 0);
    }
    static void streamChanged(pa_stream*, void* data) { changed(nullptr, data); }
    static void serverTold(pa_context*, const pa_server_info* info, void* data)
    {
        auto* self = static_cast<Context*>(data);
        self->m_serverName = info && info->server_name ? info->server_name : "";
        changed(nullptr, data);
    }
    static void serverCopyPlayed(pa_mainloop_api* api, pa_time_event* timer, const struct timeval*, void* data)
    {
        api->time_free(timer);
        auto* self = static_cast<Context*>(data);
        if (self->m_finished)
            self->m_finished(self->m_finishedData);
    }
    static void timedOut(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* data)
    {
        static_cast<Context*>(data)->m_timedOut = true;
        changed(nullptr, data);
    }
    // Silent again: corked, so that the server has nothing of ours to mix meanwhile.
    static void drained(pa_stream* stream, int, void* data)
    {
        auto* self = static_cast<Context*>(data);
        self->forget(self->m_library.streamCork(stream, 1, nullptr, nullptr));
        if (self->m_finished)
            self->m_finished(self->m_finishedData);
    }

    const SoundLibrary& m_library;
    bool m_disabled = false;
    BellSound m_bell;
    pa_threaded_mainloop* m_loop = nullptr;
    pa_context* m_context = nullptr;
    pa_stream* m_stream = nullptr;
    bool m_timedOut = false;
    bool m_ready = false;
    std::optional<std::string> m_serverName;
    void (*m_finished)(void*) = nullptr;
    void* m_finishedData = nullptr;
};

} // namespace

// What the user-interface thread and the sound thread share; the thread keeps
// it alive for as long as it runs, also when it outlives the AlertSound.
struct AlertSound::Shared
{
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::seconds kRetryAfterFailure{3};

    std::mutex mutex;
    std::condition_variable changed;
    bool pending = false;
    bool stopping = false;
    bool finished = false;
    bool sounding = false;
    std::function<void()> fallback;

    std::atomic<int> contextsOpened = 0;
    bool begun = true;

    // The sound thread's own.
    std::unique_ptr<SoundLibrary> library;
    std::unique_ptr<Context> context;
    Clock::time_point retryAt{};

    void run()
    {
        std::unique_lock lock(mutex);
        // A deferred layer loads nothing until the program has begun, or until
        // some time has passed without it: the first picture comes first.
        changed.wait_for(lock, kLongestDeferral, [this] { return begun || stopping; });
        for (;;) {
            changed.wait(lock, [this] { return pending || stopping; });
            if (stopping)
                break;
            pending = false;
            lock.unlock();
            ring();
            lock.lock();
            // One bell at a time: what comes meanwhile waits as one beep.
            changed.wait_for(lock, kLongestBell, [this] { return !sounding || stopping; });
        }
        finished = true;
        changed.notify_all();
        lock.unlock();
        context.reset();
    }

    // Plays the bell, or rings the fallback where the sound system fails. After a
    // failure the fallback alone rings for a while: without a server, opening a
    // context on every beep would cost each beep a connection attempt and a read of
    // the desktop's settings. A server started meanwhile is used on the next try.
    void ring()
    {
        if (!library)
            library = std::make_unique<SoundLibrary>();
        if (!library->loaded()) {
            ringFallback();
            return;
        }
        if (!context) {
            if (Clock::now() < retryAt) {
                ringFallback();
                return;
            }
            context = std::make_unique<Context>(*library);
            ++contextsOpened;
        }
        setSounding(true);
        switch (context->play(&Shared::bellFinished, this)) {
        case Context::Play::Started:
            return;
        case Context::Play::Disabled:
            setSounding(false);
            return;
        case Context::Play::Failed:
            setSounding(false);
            context.reset();   // a connection keeps failing after its server restarts
            retryAt = Clock::now() + kRetryAfterFailure;
            ringFallback();
            return;
        }
    }

    static constexpr std::chrono::seconds kLongestDeferral{5};
    static constexpr std::chrono::seconds kLongestBell{3};

    void setSounding(bool on)
    {
        const std::lock_guard lock(mutex);
        sounding = on;
        changed.notify_all();
    }

    static void bellFinished(void* data)
    {
        static_cast<Shared*>(data)->setSounding(false);
    }

    void ringFallback()
    {
        if (QCoreApplication* application = QCoreApplication::instance())
            QMetaObject::invokeMethod(application, fallback, Qt::QueuedConnection);
    }
};

// Hands a beep to the sound thread a moment after the events in hand are
// done, the repaints among them (Qt posts those at low priority): the display
// server then draws the new picture before the sound thread and the sound
// server wake on the same cores. A picture that a click changes never waits
// for the sound of that click, and the bell still starts within milliseconds.
class AlertSound::AfterRepaint final : public QObject
{
public:
    static constexpr std::chrono::milliseconds kDrawing{4};

    explicit AfterRepaint(std::function<void()> handOver)
    {
        m_drawn.setSingleShot(true);
        m_drawn.setTimerType(Qt::PreciseTimer);
        m_drawn.setInterval(kDrawing);
        QObject::connect(&m_drawn, &QTimer::timeout, this, [this, handOver = std::move(handOver)] {
            m_posted = false;
            handOver();
        });
    }

    void post()
    {
        if (m_posted)
            return;   // one hand-over takes in every beep until then
        m_posted = true;
        QCoreApplication::postEvent(this, new QEvent(kType), Qt::LowEventPriority - 1);
    }

protected:
    bool event(QEvent* event) override
    {
        if (event->type() != kType)
            return QObject::event(event);
        m_drawn.start();
        return true;
    }

private:
    static constexpr QEvent::Type kType = static_cast<QEvent::Type>(QEvent::User + 71);
    QTimer m_drawn;
    bool m_posted = false;
};

AlertSound::AlertSound(std::function<void()> fallback, Loading loading)
    : m_shared(std::make_shared<Shared>()), m_afterRepaint(std::make_unique<AfterRepaint>([this] { handOver(); }))
{
    m_shared->fallback = std::move(fallback);
    m_shared->begun = loading == Loading::AtFirstBeep;
    std::thread([shared = m_shared] { shared->run(); }).detach();
}

AlertSound::~AlertSound()
{
    std::unique_lock lock(m_shared->mutex);
    m_shared->stopping = true;
    m_shared->changed.notify_all();
    // A hung sound server holds the thread in the library for half a minute:
    // the program does not wait for it, and the thread ends on its own.
    m_shared->changed.wait_for(lock, std::chrono::milliseconds(500), [this] { return m_shared->finished; });
}

void AlertSound::begin()
{
    const std::lock_guard lock(m_shared->mutex);
    m_shared->begun = true;
    m_shared->changed.notify_all();
}

int AlertSound::contextsOpened() const
{
    return m_shared->contextsOpened;
}

void AlertSound::beep()
{
    if (QCoreApplication::instance())
        m_afterRepaint->post();
    else
        handOver();
}

void AlertSound::handOver()
{
    const std::lock_guard lock(m_shared->mutex);
    m_shared->pending = true;   // a beep that still waits takes this one in
    m_shared->changed.notify_one();
}
