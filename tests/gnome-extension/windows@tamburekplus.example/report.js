// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Loaded only by the tests' private GNOME Shell: every 100 ms it writes what the
// shell knows of each window (title, process, frame, focus, type, the desktop
// entry it matched) to tamburek-windows.json in the session's runtime folder,
// and whether the activities overview shows to tamburek-shell.json.
// The shell gives window places to no other client. The session starts in the
// activities overview, as GNOME does at login; the extension leaves it as a
// user would first, so that the pointer reaches the windows. When the session's
// runtime folder holds tamburek-screenshot.request, it writes the screen to
// tamburek-screenshot.png, without the shell's notices (the shell's screenshot
// call answers no other client).
// The test puts the imports and the entry point around this body, in the form
// the shell loads: ES modules from GNOME 45 on, the older imports before
// (tests/gnome_common.py). Gio, GLib, Shell and Main come from there.
let timer = 0;

function screenshotWhenAsked() {
    const request = Gio.File.new_for_path(GLib.build_filenamev([GLib.get_user_runtime_dir(),
        'tamburek-screenshot.request']));
    if (!request.query_exists(null))
        return;
    request.delete(null);
    // The shell's own notices (a session run as root gets one) leave the picture first.
    Main.messageTray.getSources().forEach(source => source.destroy());
    GLib.timeout_add(GLib.PRIORITY_DEFAULT, 600, () => {
        const path = GLib.build_filenamev([GLib.get_user_runtime_dir(), 'tamburek-screenshot.png']);
        const part = Gio.File.new_for_path(path + '.part');
        const stream = part.replace(null, false, Gio.FileCreateFlags.NONE, null);
        new Shell.Screenshot().screenshot(false, stream, (shooter, result) => {
            shooter.screenshot_finish(result);
            stream.close(null);
            part.move(Gio.File.new_for_path(path), Gio.FileCopyFlags.OVERWRITE, null, null);
        });
        return GLib.SOURCE_REMOVE;
    });
}

function report() {
    screenshotWhenAsked();
    const tracker = Shell.WindowTracker.get_default();
    const windows = global.get_window_actors().map(actor => {
        const window = actor.get_meta_window();
        const frame = window.get_frame_rect();
        const app = tracker.get_window_app(window);
        const parent = window.get_transient_for();
        return {
            title: window.get_title(), pid: window.get_pid(),
            frame: [frame.x, frame.y, frame.width, frame.height],
            focus: window.has_focus(), type: window.get_window_type(),
            x11: window.get_client_type() === 1,
            app: app ? app.get_id() : null, parent: parent ? parent.get_title() : null,
        };
    });
    const path = GLib.build_filenamev([GLib.get_user_runtime_dir(), 'tamburek-windows.json']);
    GLib.file_set_contents(path, JSON.stringify(windows));   // written whole: a reader never sees half
    // The overview stays visible until its fade out ends; until then it takes the pointer's clicks.
    GLib.file_set_contents(GLib.build_filenamev([GLib.get_user_runtime_dir(), 'tamburek-shell.json']),
        JSON.stringify({overview: Main.overview.visible}));
    return GLib.SOURCE_CONTINUE;
}

function start() {
    timer = GLib.timeout_add(GLib.PRIORITY_DEFAULT, 100, report);
    if (Main.layoutManager._startingUp)
        Main.layoutManager.connect('startup-complete', () => Main.overview.hide());
    else
        Main.overview.hide();
}

function end() {
    GLib.source_remove(timer);
    timer = 0;
}
