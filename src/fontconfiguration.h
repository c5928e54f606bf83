// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>
#include <QList>
#include <thread>

// Reading the system's font configuration (its files and the cache of every
// installed face) is the largest single piece of a start, and it needs no
// display. This reads it on a thread of its own while the main thread connects
// to the window system. Wait before the first window asks for a face: the font
// library does not share a reading in progress, so both threads would read it.
class FontConfigurationReader
{
public:
    FontConfigurationReader();
    ~FontConfigurationReader();   // waits
    FontConfigurationReader(const FontConfigurationReader&) = delete;
    FontConfigurationReader& operator=(const FontConfigurationReader&) = delete;

    void wait();

private:
    std::thread m_reader;
};

// The first time a family name is asked for, Qt sorts every installed face
// into a list of fallbacks for it, the largest piece of a first picture's
// text. This makes the lists of the given faces on a thread of its own while
// the main thread builds the windows; the main thread then finds them made
// (or waits for the one in the making, as it would have made it itself).
// After QApplication, whose font database the lists go into.
class FallbackFacesReader
{
public:
    explicit FallbackFacesReader(const QList<QFont>& faces);
    ~FallbackFacesReader();   // waits
    FallbackFacesReader(const FallbackFacesReader&) = delete;
    FallbackFacesReader& operator=(const FallbackFacesReader&) = delete;

private:
    std::thread m_reader;
};
