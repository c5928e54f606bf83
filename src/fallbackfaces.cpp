// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fontconfiguration.h"

#include <QFontMetrics>
#include <QStringList>

#include <system_error>

FallbackFacesReader::FallbackFacesReader(const QList<QFont>& faces)
{
    // Descriptions, not the fonts: a font's copies share what loading it
    // fills in, and the main thread may load the same font meanwhile.
    QStringList descriptions;
    for (const QFont& face : faces)
        descriptions << face.toString();
    try {
        m_reader = std::thread([descriptions = std::move(descriptions)] {
            for (const QString& description : descriptions) {
                QFont face;
                face.fromString(description);
                QFontMetrics(face).height();   // loads the face, and so makes its fallback list
            }
        });
    } catch (const std::system_error&) {
        // No thread to spare: the main thread makes each list when it first needs it.
    }
}

FallbackFacesReader::~FallbackFacesReader()
{
    if (m_reader.joinable())
        m_reader.join();
}
