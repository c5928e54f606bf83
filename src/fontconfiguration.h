// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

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
