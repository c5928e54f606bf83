// SPDX-FileCopyrightText: 2027 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Asks the platform for its light colour scheme where it would otherwise
// follow a dark one in what it draws itself (Windows' dark mode: the title
// bars and the style's own colours), not only in the palette.
void askForLightScheme();
