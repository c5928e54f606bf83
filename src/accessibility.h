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

// Gives the picture that the area draws behind its controls (the big number
// and the shapes) this description. Screen readers are shown the picture as an
// object of its own, named as the area is, with the shapes in it, beside the
// area's controls; the area itself is their unnamed surface. Were the area the
// picture, the slider would lie inside it, and Orca 48 and later, which read
// out a new description of any object around the focus, would speak each step
// of the slider twice: as its value and as the picture's new description.
void describePicture(QWidget* area, const QString& description);

// Gives the widget this description. Where it changes while a screen reader
// listens, the widget is shown to the reader as a new object: a reader may keep
// what it last read of an object and let only the first of a burst of changes
// through (Orca 48 drops changes of one kind that follow each other within
// 0.1 s), so a new question set on all seven answers at once would otherwise
// be spoken with the last one.
void describeAnew(QWidget* widget, const QString& description);

// Keeps the program reachable by a screen reader switched on after it started.
// Qt 6.4's accessibility bridge reads the accessibility bus's switch only when
// it starts, so a screen reader turned on later would never find the program;
// there the program joins the bus whenever the desktop runs one, as Qt 6.4
// already does on X11 desktops that name the bus on the root window. Later Qt
// follows the switch by itself and is left to it, and so is a user's own
// QT_LINUX_ACCESSIBILITY_ALWAYS_ON. Made before QApplication; ready() once it
// exists. Nothing of it reaches the programs this one starts.
class LateScreenReaderReach
{
public:
    LateScreenReaderReach();
    ~LateScreenReaderReach();
    LateScreenReaderReach(const LateScreenReaderReach&) = delete;
    LateScreenReaderReach& operator=(const LateScreenReaderReach&) = delete;

    // Qt's bridge is made now and has read the switch: the variable goes.
    void ready();

private:
    bool m_set = false;
};
