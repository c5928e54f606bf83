// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Finds an event's sound file in the desktop's freedesktop sound theme: the
// chosen theme, the themes it inherits, then the "freedesktop" theme that every
// theme falls back to, then the unthemed sounds. A name not found is tried again
// without its last dash-separated part ("bell-window-system", "bell-window",
// "bell"). A theme's stereo folders come before its others. A ".disabled" file
// means the theme keeps that event silent.
class SoundTheme
{
public:
    struct Sound
    {
        enum class Kind { Found, Disabled, Missing };
        Kind kind = Kind::Missing;
        std::filesystem::path file;
    };

    // `bases` are the folders that hold the themes, most important first.
    SoundTheme(std::string theme, std::vector<std::filesystem::path> bases);

    // The folders where the desktop keeps sound themes: XDG_DATA_HOME's and
    // each of XDG_DATA_DIRS's "sounds" folder.
    static std::vector<std::filesystem::path> desktopBases();

    Sound find(const std::string& event) const;

private:
    struct Folders
    {
        std::vector<std::string> inherits;
        std::vector<std::string> directories;   // stereo ones first
    };

    Folders foldersOf(const std::string& theme) const;
    void addThemeChain(const std::string& theme, std::vector<std::string>& chain) const;
    Sound findIn(const std::filesystem::path& folder, const std::string& name) const;

    std::string m_theme;
    std::vector<std::filesystem::path> m_bases;
};
