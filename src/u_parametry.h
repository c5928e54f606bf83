// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>
#include <memory>

namespace Ui { class TFParametry; }

// The settings dialog. Its controls are the program's option state: every
// reader asks them at the moment of its decision, also while the dialog is open.
class TFParametry : public QDialog
{
    Q_OBJECT

public:
    explicit TFParametry(QWidget* parent = nullptr);
    ~TFParametry() override;

    const std::unique_ptr<Ui::TFParametry> ui;

    void SetExerciseView(bool on);

    void CBExChange();
    void BOKClick();
    void BDomyslneClick();

    // OK is the only way out: Escape and the window manager's close do nothing.
    void reject() override;

    void setVisible(bool visible) override;

private:
    void FormCreate();
    void FormShow();
    void fitCaptions();

    bool m_captionsFitted = false;
};

extern TFParametry* FParametry;
