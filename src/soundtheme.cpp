// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "soundtheme.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <system_error>

namespace {

// Stands in for an empty theme name and is also searched after the chosen theme and its parents.
constexpr const char* kFallbackTheme = "freedesktop";
constexpr const char* kPreferredProfile = "stereo";
// In the order a theme's sound is taken when it has several.
constexpr const char* kSuffixes[] = {".disabled", ".oga", ".ogg", ".wav"};

// Strips carriage returns too, so files with CRLF line ends parse the same. Text that is all
// blanks gives an empty string.
std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Splits at commas and drops blank items: "stereo, ,5.1," gives "stereo" and "5.1".
std::vector<std::string> listOf(const std::string& value)
{
    std::vector<std::string> items;
    std::istringstream parts(value);
    for (std::string item; std::getline(parts, item, ',');)
        if (const std::string name = trimmed(item); !name.empty())
            items.push_back(name);
    return items;
}

// The keys of a desktop-entry style file, by section.
using Sections = std::map<std::string, std::map<std::string, std::string>>;

// A file that can't be opened gives an empty map. Keys before the first header land under an empty
// section name, and a repeated key keeps its last value.
Sections readSections(const std::filesystem::path& file)
{
    Sections sections;
    std::ifstream in(file);
    std::string section;
    for (std::string line; std::getline(in, line);) {
        line = trimmed(line);
        if (line.empty() || line.front() == '#')
            continue;
        if (line.front() == '[' && line.back() == ']') {
            section = line.substr(1, line.size() - 2);
            continue;
        }
        // Splits at the first equals sign, so a value may contain more of them; lines without one
        // are ignored.
        if (const auto equals = line.find('='); equals != std::string::npos)
            sections[section][trimmed(line.substr(0, equals))] = trimmed(line.substr(equals + 1));
    }
    return sections;
}

// The error_code overload doesn't throw, so a missing or unreadable path simply counts as no file.
bool isFile(const std::filesystem::path& path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

} // namespace

SoundTheme::SoundTheme(std::string theme, std::vector<std::filesystem::path> bases)
    : m_theme(theme.empty() ? kFallbackTheme : std::move(theme)), m_bases(std::move(bases))
{
}

// The order is the search order: the user's own folder comes before the system ones. A variable
// set to an empty string counts as unset, and folders are listed without checking that they exist.
std::vector<std::filesystem::path> SoundTheme::desktopBases()
{
    std::vector<std::filesystem::path> bases;
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (dataHome && *dataHome)
        bases.emplace_back(std::filesystem::path(dataHome) / "sounds");
    else if (home && *home)
        bases.emplace_back(std::filesystem::path(home) / ".local/share/sounds");
    const char* dataDirs = std::getenv("XDG_DATA_DIRS");
    std::istringstream dirs(dataDirs && *dataDirs ? dataDirs : "/usr/local/share:/usr/share");
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty())
            bases.emplace_back(std::filesystem::path(dir) / "sounds");
    return bases;
}

// A theme that no base describes gives empty lists, so it adds neither parents nor folders to the
// search.
SoundTheme::Folders SoundTheme::foldersOf(const std::string& theme) const
{
    Folders folders;
    for (const std::filesystem::path& base : m_bases) {
        const std::filesystem::path index = base / theme / "index.theme";
        if (!isFile(index))
            continue;
        const Sections sections = readSections(index);
        const auto main = sections.find("Sound Theme");
        if (main == sections.end())
            continue;
        const auto value = [&](const char* key) {
            const auto found = main->second.find(key);
            return found == main->second.end() ? std::string() : found->second;
        };
        folders.inherits = listOf(value("Inherits"));
        folders.directories = listOf(value("Directories"));
        // Moves the stereo folders to the front and keeps the listed order otherwise: "5.1,
        // stereo, mono" becomes "stereo, 5.1, mono" when only the second has that output profile.
        std::stable_partition(folders.directories.begin(), folders.directories.end(), [&](const std::string& dir) {
            const auto keys = sections.find(dir);
            return keys != sections.end() && keys->second.count("OutputProfile")
                   && keys->second.at("OutputProfile") == kPreferredProfile;
        });
        break;   // the first base that describes the theme describes it
    }
    return folders;
}

// The theme, then what it inherits, depth first, each theme once.
void SoundTheme::addThemeChain(const std::string& theme, std::vector<std::string>& chain) const
{
    // Also ends the recursion when themes inherit from each other in a circle.
    if (std::find(chain.begin(), chain.end(), theme) != chain.end())
        return;
    chain.push_back(theme);
    for (const std::string& parent : foldersOf(theme).inherits)
        addThemeChain(parent, chain);
}

SoundTheme::Sound SoundTheme::findIn(const std::filesystem::path& folder, const std::string& name) const
{
    for (const char* suffix : kSuffixes) {
        // The suffix is appended, not substituted, so a dot within the name survives.
        const std::filesystem::path file = folder / (name + suffix);
        if (isFile(file))
            return {std::string(suffix) == ".disabled" ? Sound::Kind::Disabled : Sound::Kind::Found, file};
    }
    return {};
}

// The full name is tried in every theme, then directly in the bases, before it is shortened, so an
// exact match in a parent theme beats a shorter name in the chosen one. A disabled sound ends the
// search just as a found one does.
SoundTheme::Sound SoundTheme::find(const std::string& event) const
{
    std::vector<std::string> chain;
    addThemeChain(m_theme, chain);
    // Adds nothing if inheritance has already reached this theme.
    addThemeChain(kFallbackTheme, chain);
    std::vector<std::pair<std::string, Folders>> themes;
    for (const std::string& theme : chain)
        themes.emplace_back(theme, foldersOf(theme));

    for (std::string name = event; !name.empty();) {
        for (const auto& [theme, folders] : themes)
            for (const std::string& dir : folders.directories)
                for (const std::filesystem::path& base : m_bases)
                    if (Sound sound = findIn(base / theme / dir, name); sound.kind != Sound::Kind::Missing)
                        return sound;
        for (const std::filesystem::path& base : m_bases)
            if (Sound sound = findIn(base, name); sound.kind != Sound::Kind::Missing)
                return sound;
        // Drops the last dash and what follows: "bell-window-system" becomes "bell-window", then
        // "bell", then empty, which ends the loop.
        const auto dash = name.rfind('-');
        name = dash == std::string::npos ? std::string() : name.substr(0, dash);
    }
    return {};
}
