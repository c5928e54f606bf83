// SPDX-FileCopyrightText: 2027 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fontconfiguration.h"

#include <QDir>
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
    const QDir folder(QStringLiteral(":/faces"));
    for (const QString& file : folder.entryList({QStringLiteral("*.ttf")}, QDir::Files))
        QFontDatabase::addApplicationFont(folder.filePath(file));
    for (const DesignedFace& face : kDesignedFaces)
        QFont::insertSubstitution(QString::fromLatin1(face.designed), QString::fromLatin1(face.shipped));
    // What the desktop's own face is elsewhere: a sans-serif face at 9 points.
    QFont face(QStringLiteral("Liberation Sans"));
    face.setPointSize(kDesktopPoints);
    QGuiApplication::setFont(face);
}
