// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What a screen reader is shown beyond the controls' own names: the
// arrowhead at the end of the number line is decoration and is left out, and
// a label with a link address is a link, whose description is the address
// and whose press is Enter on it, and a text says that its words are Polish.
// Installed once, before the windows exist.
void installAccessibility();

inline constexpr const char* kLinkAddressProperty = "linkAddress";
// The language of the program's texts, as screen readers are told it.
inline constexpr const char* kTextLanguage = "pl";

class QLabel;
class QString;
class QWidget;

// Names each group box of the window by its own caption. Qt names a control
// without a name of its own after the group box it lies in, so a group inside
// another group would be spoken with its parent's caption.
void nameGroupsByTheirCaptions(QWidget* window);

// Makes the label a link with this address for screen readers, also when one
// already asked about it as a plain label.
void presentAsLink(QLabel* label, const QString& address);
