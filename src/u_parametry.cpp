// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "u_parametry.h"

#include "accessibility.h"
#include "answerbutton.h"
#include "designedlooks.h"
#include "keyboard.h"
#include "modalevents.h"
#include "placement.h"
#include "platform.h"
#include "tooltitlebar.h"
#include "u_operacje.h"
#include "windowbuttons.h"
#include "ui_u_parametry.h"
#include "ui_u_operacje.h"

#include <QButtonGroup>


TFParametry* FParametry = nullptr;

namespace {
constexpr int kDialogFontPixels = 11;
} // namespace

TFParametry::TFParametry(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), ui(std::make_unique<Ui::TFParametry>())
{
    // The dialog's face is set before its controls exist: they take it as they
    // are made, which costs the start less than handing it down to each.
    QFont dialogFont = font();
    dialogFont.setPixelSize(kDialogFontPixels);
    setFont(dialogFont);
    ui->setupUi(this);
    applyDesignedLooks(this);
    setFixedSize(size());
    keepToolWindowWithoutButtons(this);
    nameGroupsByTheirCaptions(this);

    connect(ui->CBEx, &QCheckBox::toggled, this, &TFParametry::CBExChange);
    connect(ui->BOK, &QPushButton::clicked, this, &TFParametry::BOKClick);
    clickOnEnter(ui->BOK);
    for (QButtonGroup* group : findChildren<QButtonGroup*>())
        tabEntersAtSelected(group);
    connect(ui->BDomyslne, &QPushButton::clicked, this, &TFParametry::BDomyslneClick);
    FormCreate();
}

TFParametry::~TFParametry() = default;

void TFParametry::FormCreate()
{
    FOperacje->platform().randomize(FOperacje->platform().tickCount());
    ui->CBEx->setEnabled(true);
}

void TFParametry::setVisible(bool visible)
{
    // The show handler places the dialog before the window system shows it, so
    // that its frame, not its client area, lands at the place on every opening.
    const bool opening = visible && !isVisible();
    if (opening) {
        fitCaptions();
        FormShow();
        withoutWindowButtons(this);
    }
    QDialog::setVisible(visible);
    if (opening)
        WindowSystemEvents::activateShownDialog(this);
}

// Options take the width of their caption, trailing blanks included. Measured
// on the first showing: laying out the captions would cost the start-up.
void TFParametry::fitCaptions()
{
    if (m_captionsFitted)
        return;
    m_captionsFitted = true;
    for (QAbstractButton* option : findChildren<QAbstractButton*>())
        if (qobject_cast<QRadioButton*>(option) || qobject_cast<QCheckBox*>(option))
            option->resize(option->sizeHint().width(), option->height());
}

void TFParametry::FormShow()
{
    placeWindow(this, FOperacje->dialogPlace(), frameMargins(FOperacje));
}

void TFParametry::reject()
{
}

void TFParametry::SetExerciseView(bool on)
{
    const auto& main = *FOperacje->ui;
    const QList<QWidget*> exercise = {
        main.Seg00, main.Seg01, main.Seg12, main.Seg23, main.Seg34, main.Seg45, main.seg56, main.Seg67,
        main.Strzalka, main.L0ex, main.L1ex, main.L2ex, main.L3ex, main.L4ex, main.L5ex, main.L6ex,
        main.RB0, main.RB1, main.RB2, main.RB3, main.RB4, main.RB5, main.RB6, main.BDalej};
    const QList<QWidget*> numberLine = {
        main.TBOs, main.Arrow1, main.L0, main.L1, main.L2, main.L3, main.L4, main.L5, main.L6};
    for (QWidget* control : exercise)
        control->setVisible(on);
    for (QWidget* control : numberLine)
        control->setVisible(!on);
    FOperacje->keepFocusInView();
}

void TFParametry::CBExChange()
{
    const bool on = ui->CBEx->isChecked();
    ui->GBFormaCwicz->setEnabled(on);
    SetExerciseView(on);
}

void TFParametry::BOKClick()
{
    accept();
    Stos->skiRebuildStack(0);
    const auto p = static_cast<std::int16_t>(FOperacje->ui->TBOs->value());
    FOperacje->ui->LLiczba->setText(QString::number(p));
    if (ui->CBEx->isChecked())
        emit FOperacje->ui->BDalej->clicked();   // runs even while the button is disabled
    else if (ui->RBDomino->isChecked())
        Stos->BudujDomino(p);
    else
        Stos->skiRebuildStack(p);
    // The main window redraws the big number from the caption once it is uncovered;
    // a compositing desktop uncovers it without a repaint, so ask for one.
    FOperacje->clientArea()->update();
}

void TFParametry::BDomyslneClick()
{
    ui->RBCircle->setChecked(true);
    ui->RBMaroon->setChecked(true);
    ui->CBnoZero->setChecked(false);
    ui->CBnoSound->setChecked(false);
}
