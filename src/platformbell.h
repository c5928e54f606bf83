// SPDX-FileCopyrightText: 2027 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Rings the platform's own alert sound where one call does it all (Windows,
// the page) and returns at once; false where it could not.
bool ringPlatformBell();
