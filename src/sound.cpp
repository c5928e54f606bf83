// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sound.h"

#include <canberra.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr const char* kApplicationName = "TamburekPlus";
constexpr const char* kApplicationId = "example.tamburekplus.TamburekPlus";
constexpr const char* kEventId = "bell-window-system";
constexpr const char* kEventDescription = "Sygnał programu TamburekPlus";

// The sound library is loaded by the sound thread when it first plays, not
// linked: loading it, and the sound server's client with it, would cost every
// start time and memory before the first picture. It stays loaded for the life
// of the process, since the sound server's client leaves threads and handlers
// behind that an unloaded library would pull away.
class SoundLibrary
{
public:
    SoundLibrary() : m_library(dlopen("libcanberra.so.0", RTLD_NOW | RTLD_LOCAL))
    {
        m_loaded = m_library && all(contextCreate, "ca_context_create", contextDestroy, "ca_context_destroy",
                                    setDriver, "ca_context_set_driver", changeProps, "ca_context_change_props_full",
                                    open, "ca_context_open", playFull, "ca_context_play_full", proplistCreate,
                                    "ca_proplist_create", proplistSets, "ca_proplist_sets", proplistDestroy,
                                    "ca_proplist_destroy");
    }
    SoundLibrary(const SoundLibrary&) = delete;
    SoundLibrary& operator=(const SoundLibrary&) = delete;

    bool loaded() const { return m_loaded; }

    decltype(&ca_context_create) contextCreate = nullptr;
    decltype(&ca_context_destroy) contextDestroy = nullptr;
    decltype(&ca_context_set_driver) setDriver = nullptr;
    decltype(&ca_context_change_props_full) changeProps = nullptr;
    decltype(&ca_context_open) open = nullptr;
    decltype(&ca_context_play_full) playFull = nullptr;
    decltype(&ca_proplist_create) proplistCreate = nullptr;
    decltype(&ca_proplist_sets) proplistSets = nullptr;
    decltype(&ca_proplist_destroy) proplistDestroy = nullptr;

private:
    bool all() { return true; }
    template <typename Function, typename... Rest>
    bool all(Function& function, const char* name, Rest&&... rest)
    {
        function = reinterpret_cast<Function>(dlsym(m_library, name));
        return function && all(rest...);
    }

    void* m_library;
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

// A property list of the sound library, freed with its owner.
class Properties
{
public:
    explicit Properties(const SoundLibrary& library) : m_library(library)
    {
        if (m_library.proplistCreate(&m_list) != CA_SUCCESS)
            m_list = nullptr;
    }
    ~Properties()
    {
        if (m_list)
            m_library.proplistDestroy(m_list);
    }
    Properties(const Properties&) = delete;
    Properties& operator=(const Properties&) = delete;

    ca_proplist* get() const { return m_list; }
    void set(const char* key, const char* value) { m_library.proplistSets(m_list, key, value); }

private:
    const SoundLibrary& m_library;
    ca_proplist* m_list = nullptr;
};

// One context of the sound library; opening it talks to the sound server and
// reads the desktop's sound settings, once.
class Context
{
public:
    explicit Context(const SoundLibrary& library) : m_library(library)
    {
        if (m_library.contextCreate(&m_context) != CA_SUCCESS) {
            m_context = nullptr;
            return;
        }
        const DesktopSoundSettings desktop = desktopSoundSettings();
        m_library.setDriver(m_context, "pulse");   // PulseAudio, or PipeWire's server for its clients
        Properties application(m_library);
        if (!application.get())
            return;
        application.set(CA_PROP_APPLICATION_NAME, kApplicationName);
        application.set(CA_PROP_APPLICATION_ID, kApplicationId);
        application.set(CA_PROP_CANBERRA_ENABLE, desktop.enabled ? "1" : "0");
        if (!desktop.theme.empty())
            application.set(CA_PROP_CANBERRA_XDG_THEME_NAME, desktop.theme.c_str());
        m_library.changeProps(m_context, application.get());
        m_status = m_library.open(m_context);
    }
    ~Context()
    {
        if (m_context)
            m_library.contextDestroy(m_context);
    }
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    // Starts the bell; `finished` is called from the library's own thread once it has sounded.
    int play(ca_finish_callback_t finished, void* data)
    {
        if (!m_context)
            return CA_ERROR_OOM;
        if (m_status != CA_SUCCESS)
            return m_status;
        Properties event(m_library);
        if (!event.get())
            return CA_ERROR_OOM;
        event.set(CA_PROP_EVENT_ID, kEventId);
        event.set(CA_PROP_EVENT_DESCRIPTION, kEventDescription);
        event.set(CA_PROP_CANBERRA_CACHE_CONTROL, "permanent");
        return m_library.playFull(m_context, 0, event.get(), finished, data);
    }

private:
    const SoundLibrary& m_library;
    ca_context* m_context = nullptr;
    int m_status = CA_ERROR_STATE;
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
        const int status = context->play(&Shared::bellFinished, this);
        if (status == CA_SUCCESS)
            return;
        setSounding(false);
        if (status != CA_ERROR_DISABLED) {
            context.reset();   // a context keeps failing after its server restarts
            retryAt = Clock::now() + kRetryAfterFailure;
            ringFallback();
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

    static void bellFinished(ca_context*, std::uint32_t, int, void* data)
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
