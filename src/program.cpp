// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "program.h"

#include "accessibility.h"
#include "designedlooks.h"
#include "modaldialogs.h"
#include "platform.h"
#include "u_operacje.h"
#include "u_oprogramie.h"
#include "u_parametry.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// The program speaks Polish whatever the system's language: Qt's own words
// (context menus, action names given to screen readers) come from Qt's Polish
// translation, and the application's locale, which screen readers are told,
// is Polish. Without the translation installed Qt's words stay English.
void speakPolish(QTranslator& qtWords)
{
    const QLocale polish(QLocale::Polish, QLocale::Poland);
    QLocale::setDefault(polish);
    if (qtWords.load(polish, QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtWords);
}

} // namespace

Program::Program(Platform& platform)
    : m_qtWords(std::make_unique<QTranslator>()), m_platform(platform)
{
    speakPolish(*m_qtWords);
    // The desktop matches the windows to their launcher and icon by this id
    // (the Wayland app_id); on X11 the desktop entry names the window class.
    QGuiApplication::setDesktopFileName(QStringLiteral("example.tamburekplus.TamburekPlus"));
    keepLightLook();
    installAccessibility();

    m_operacje = std::make_unique<TFOperacje>(platform);
    FOperacje = m_operacje.get();
    // The sound layer, the icon and the about dialog follow the first picture:
    // loading, decoding and building them would delay that picture, and the
    // desktop shows the launcher's icon meanwhile.
    QObject::connect(FOperacje, &TFOperacje::firstPictureShown, FOperacje, [this] {
        m_platform.firstPictureShown();
        QApplication::setWindowIcon(QIcon(QStringLiteral(":/icon.png")));
        makeAboutDialog();
    });
    // Asked for before the first picture (a screen reader can press the menu
    // item as soon as the window exists): made then.
    QObject::connect(FOperacje, &TFOperacje::aboutDialogWanted, FOperacje, [this] { makeAboutDialog(); });
    new ModalDialogKeeper(FOperacje); // owned by the main window
    m_parametry = std::make_unique<TFParametry>(FOperacje);
    FParametry = m_parametry.get();
}

void Program::makeAboutDialog()
{
    if (m_oprogramie)
        return;
    m_oprogramie = std::make_unique<TFOprogramie>(m_platform, FOperacje);
    FOprogramie = m_oprogramie.get();
}

Program::~Program()
{
    FOprogramie = nullptr;
    m_oprogramie.reset();
    FParametry = nullptr;
    m_parametry.reset();
    FOperacje = nullptr;
    m_operacje.reset();
}
