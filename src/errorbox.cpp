// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "errorbox.h"

#include "dialogrun.h"
#include "programrun.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

void reportHandlerError(const std::exception& error)
{
    // Deleted once it is answered (on a page that is after this returns).
    auto* box = new QMessageBox(QMessageBox::Critical, QStringLiteral("TamburekPlus"), QString::fromUtf8(error.what()),
                                QMessageBox::NoButton, QApplication::activeWindow());
    box->setObjectName(QStringLiteral("ErrorBox"));
    box->setInformativeText(QStringLiteral("Kontynuować pracę programu?"));
    QPushButton* goOn = box->addButton(QStringLiteral("Kontynuuj"), QMessageBox::AcceptRole);
    QPushButton* end = box->addButton(QStringLiteral("Zakończ program"), QMessageBox::DestructiveRole);
    goOn->setObjectName(QStringLiteral("GoOn"));
    end->setObjectName(QStringLiteral("End"));
    box->setDefaultButton(goOn);
    box->setEscapeButton(goOn);
    runModally(box, [box, end](int) {
        const bool ending = box->clickedButton() == end;
        box->deleteLater();
        if (ending)
            endProgram(1);
    });
}
