// SPDX-FileCopyrightText: 2027 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fontconfiguration.h"

#include <QDirIterator>
#include <QFontDatabase>
#include <QGuiApplication>

namespace {

// The faces the windows are designed in, by the names the designs give them,
// and the faces shipped in the page that have their measures.
struct DesignedFace
{
    const char* designed;
    const char* shipped;
};

constexpr DesignedFace kDesignedFaces[] = {
    {"Times New Roman", "Liberation Serif"},
    {"TimesNewRoman", "Liberation Serif"},
    {"Arial", "Liberation Sans"},
    {"MS Sans Serif", "Liberation Sans"},
    {"Tahoma", "Liberation Sans"},
};

constexpr int kDesktopPoints = 9;

} // namespace

// A page has no font configuration to read: its faces are built into it and
// are added once the application exists (main waits once, right after it).
FontConfigurationReader::FontConfigurationReader() = default;

FontConfigurationReader::~FontConfigurationReader() = default;

void FontConfigurationReader::wait()
{
    // The folder holds the faces alone: listed without a name filter, whose
    // pattern matching took longer than adding the faces themselves.
    for (QDirIterator faces(QStringLiteral(":/faces"), QDir::Files); faces.hasNext();)
        QFontDatabase::addApplicationFont(faces.next());
    for (const DesignedFace& face : kDesignedFaces)
        QFont::insertSubstitution(QString::fromLatin1(face.designed), QString::fromLatin1(face.shipped));
    // What the desktop's own face is elsewhere: a sans-serif face at 9 points.
    QFont face(QStringLiteral("Liberation Sans"));
    face.setPointSize(kDesktopPoints);
    QGuiApplication::setFont(face);
}
