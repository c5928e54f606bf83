// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sound.h"

// GLib's headers before Qt's, whose "signals" keyword they use as a name.
#include <canberra.h>
#include <gio/gio.h>

#include <QCoreApplication>
#include <QMetaObject>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace {

constexpr const char* kApplicationName = "TamburekPlus";
constexpr const char* kApplicationId = "example.tamburekplus.TamburekPlus";
constexpr const char* kEventId = "bell-window-system";
constexpr const char* kEventDescription = "Sygnał programu TamburekPlus";

// GNOME keeps the switch for event sounds and the theme's name in its settings;
// elsewhere the desktop's defaults hold. A missing schema is no error.
struct DesktopSoundSettings
{
    bool enabled = true;
    std::string theme;
};

DesktopSoundSettings desktopSoundSettings()
{
    DesktopSoundSettings settings;
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    GSettingsSchema* schema = source ? g_settings_schema_source_lookup(source, "org.gnome.desktop.sound", TRUE) : nullptr;
    if (!schema)
        return settings;
    if (g_settings_schema_has_key(schema, "event-sounds") && g_settings_schema_has_key(schema, "theme-name")) {
        GSettings* gnome = g_settings_new_full(schema, nullptr, nullptr);
        settings.enabled = g_settings_get_boolean(gnome, "event-sounds");
        gchar* theme = g_settings_get_string(gnome, "theme-name");
        settings.theme = theme ? theme : "";
        g_free(theme);
        g_object_unref(gnome);
    }
    g_settings_schema_unref(schema);
    return settings;
}

// One context of the sound library; opening it talks to the sound server.
class Context
{
public:
    Context()
    {
        if (ca_context_create(&m_context) != CA_SUCCESS)
            return;
        const DesktopSoundSettings desktop = desktopSoundSettings();
        ca_context_set_driver(m_context, "pulse");   // PulseAudio, or PipeWire's server for its clients
        ca_context_change_props(m_context, CA_PROP_APPLICATION_NAME, kApplicationName, CA_PROP_APPLICATION_ID,
                                kApplicationId, CA_PROP_CANBERRA_ENABLE, desktop.enabled ? "1" : "0", nullptr);
        if (!desktop.theme.empty())
            ca_context_change_props(m_context, CA_PROP_CANBERRA_XDG_THEME_NAME, desktop.theme.c_str(), nullptr);
        m_status = ca_context_open(m_context);
    }
    ~Context()
    {
        if (m_context)
            ca_context_destroy(m_context);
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
        ca_proplist* event = nullptr;
        if (ca_proplist_create(&event) != CA_SUCCESS)
            return CA_ERROR_OOM;
        ca_proplist_sets(event, CA_PROP_EVENT_ID, kEventId);
        ca_proplist_sets(event, CA_PROP_EVENT_DESCRIPTION, kEventDescription);
        ca_proplist_sets(event, CA_PROP_CANBERRA_CACHE_CONTROL, "permanent");
        const int status = ca_context_play_full(m_context, 0, event, finished, data);
        ca_proplist_destroy(event);
        return status;
    }

private:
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

    void run()
    {
        std::unique_ptr<Context> context;
        Clock::time_point retryAt{};
        std::unique_lock lock(mutex);
        for (;;) {
            changed.wait(lock, [this] { return pending || stopping; });
            if (stopping)
                break;
            pending = false;
            lock.unlock();
            ring(context, retryAt);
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
    void ring(std::unique_ptr<Context>& context, Clock::time_point& retryAt)
    {
        if (!context) {
            if (Clock::now() < retryAt) {
                ringFallback();
                return;
            }
            context = std::make_unique<Context>();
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

AlertSound::AlertSound(std::function<void()> fallback) : m_shared(std::make_shared<Shared>())
{
    m_shared->fallback = std::move(fallback);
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

int AlertSound::contextsOpened() const
{
    return m_shared->contextsOpened;
}

void AlertSound::beep()
{
    const std::lock_guard lock(m_shared->mutex);
    m_shared->pending = true;   // a beep that still waits takes this one in
    m_shared->changed.notify_one();
}
