// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>
#include <memory>

namespace Ui { class TFOprogramie; }
class Platform;

// The maker's home page: one built-in value each for the address the browser
// opens, the address shown as the logo's hint and the domain the link shows.
namespace maker {
inline const QString kHomePageUrl = QStringLiteral("https://www.tamburekplus.example/");
inline const QString kWebAddress = QStringLiteral("www.tamburekplus.example");
inline const QString kWebDomain = QStringLiteral("tamburekplus.example");
} // namespace maker

class TFOprogramie : public QDialog
{
    Q_OBJECT

public:
    TFOprogramie(Platform& platform, QWidget* parent = nullptr);
    ~TFOprogramie() override;

    const std::unique_ptr<Ui::TFOprogramie> ui;

    void Button1Click();
    // Opens the maker's home page; throws StartError when no browser starts.
    void Image1Click();

    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void fitLink();

    Platform& m_platform;
    bool m_endsDoubleClick = false;   // the next release ends a double-click
};

extern TFOprogramie* FOprogramie;
