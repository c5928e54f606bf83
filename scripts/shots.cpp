// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Renders the program's windows in their typical states into PNG files, for
// the README and for looking at the layout without a display.
//   tamburek_shots OUTPUT_DIRECTORY

#include "platform.h"
#include "program.h"
#include "u_oprogramie.h"
#include "u_operacje.h"
#include "u_parametry.h"
#include "ui_u_operacje.h"
#include "ui_u_parametry.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>

namespace {

class QuietPlatform final : public Platform
{
public:
    void beep() override {}
    std::uint32_t tickCount() override { return 7; }
};

void save(QWidget* window, const QDir& directory, const QString& name)
{
    QApplication::processEvents();
    window->grab().save(directory.filePath(name + QStringLiteral(".png")));
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const QDir directory(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs"));
    QuietPlatform platform;
    Program program(platform);
    auto& main = *FOperacje->ui;
    auto& options = *FParametry->ui;
    FOperacje->show();

    const std::pair<QRadioButton*, const char*> arrangements[] = {
        {options.RBLinia, "main-line"}, {options.RBPion, "main-vertical"},
        {options.RBOkrag, "main-ring"}, {options.RBDomino, "main-domino"}};
    options.RBRandomShape->setChecked(true);
    options.RBRandomColor->setChecked(true);
    for (const auto& [option, name] : arrangements) {
        option->setChecked(true);
        main.TBOs->setValue(0);
        main.TBOs->setValue(option == options.RBPion ? 4 : 6);
        save(FOperacje, directory, QString::fromLatin1(name));
    }

    FParametry->show();
    save(FParametry, directory, QStringLiteral("settings"));
    options.CBEx->setChecked(true);
    options.RBLiczba->setChecked(true);
    options.CBPodpowiedz->setChecked(false);
    save(FParametry, directory, QStringLiteral("settings-exercise"));
    FParametry->BOKClick();
    save(FOperacje, directory, QStringLiteral("exercise-question"));
    const int answer = main.LLiczba->text().toInt();
    FOperacje->RB0MouseUp(FOperacje->AnswerButtonFor(answer));
    save(FOperacje, directory, QStringLiteral("exercise-answered"));

    FOprogramie->show();
    save(FOprogramie, directory, QStringLiteral("about"));
    return 0;
}
