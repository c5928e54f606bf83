// SPDX-FileCopyrightText: 2027 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fontconfiguration.h"

// Where no font configuration is read from files at the start (Windows asks
// the system's own font service, a page has its fonts built in), there is
// nothing to read ahead.
FontConfigurationReader::FontConfigurationReader() = default;

FontConfigurationReader::~FontConfigurationReader() = default;

void FontConfigurationReader::wait()
{
}
