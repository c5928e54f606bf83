// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "u_oprogramie.h"

#include "accessibility.h"
#include "browser.h"
#include "designedlooks.h"
#include "errorbox.h"
#include "keyboard.h"
#include "placement.h"
#include "platform.h"
#include "u_operacje.h"
#include "ui_u_oprogramie.h"

#include <QMouseEvent>
#include <QShowEvent>
#include <utility>

TFOprogramie* FOprogramie = nullptr;

namespace {
const QString kTitleLine = QStringLiteral("TamburekPlus - wersja 1.2");
} // namespace

TFOprogramie::TFOprogramie(Platform& platform, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                          | Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui::TFOprogramie>()), m_platform(platform)
{
    ui->setupUi(this);
    presentAsLink(ui->LWebLink, maker::kHomePageUrl);
    applyDesignedLooks(this);
    ui->Image1->setToolTip(maker::kWebAddress);
    ui->LWebLink->setText(maker::kWebDomain);
    ui->Image1->installEventFilter(this);
    ui->LWebLink->installEventFilter(this);
    connect(ui->Button1, &QPushButton::clicked, this, &TFOprogramie::Button1Click);
    clickOnEnter(ui->Button1);
    // The link is the keyboard's way to the home page, after the designed stops OK and the text.
    reachableByKeyboard(ui->LWebLink, [this] { guarded([this] { Image1Click(); }); });
    setTabOrder(ui->Memo1, ui->LWebLink);
    // A cursor that the keyboard moves shows where the focus is and lets the text be read line by line.
    ui->Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    ui->Memo1->setAccessibleName(QStringLiteral("Informacje o programie"));
    FormCreate();
}

TFOprogramie::~TFOprogramie() = default;

void TFOprogramie::FormCreate()
{
    QStringList lines = ui->Memo1->toPlainText().split(QLatin1Char('\n'));
    lines[0] = kTitleLine;
    ui->Memo1->setPlainText(lines.join(QLatin1Char('\n')));
}

void TFOprogramie::showEvent(QShowEvent* event)
{
    // Decoding the logo waits for the first showing: start-up does not need it.
    // It is scaled for the screen's pixels, so that it stays sharp at any scale.
    const qreal ratio = devicePixelRatioF();
    if (ui->Image1->pixmap().isNull() || ui->Image1->pixmap().devicePixelRatio() != ratio) {
        QPixmap logo = QPixmap(QStringLiteral(":/logo.jpg"))
                           .scaled(ui->Image1->size() * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        logo.setDevicePixelRatio(ratio);
        ui->Image1->setPixmap(logo);
    }
    QDialog::showEvent(event);
}

void TFOprogramie::setVisible(bool visible)
{
    // The show handler places the dialog before the window system shows it, so
    // that its frame, not its client area, lands at the place on every opening.
    if (visible && !isVisible()) {
        fitLink();
        FormShow();
    }
    QDialog::setVisible(visible);
}

// A label takes the size of its caption; the link stays centred under the logo.
// Measured on showing: laying out the caption would cost the start-up.
void TFOprogramie::fitLink()
{
    const int centre = ui->Image1->geometry().center().x();
    ui->LWebLink->adjustSize();
    ui->LWebLink->move(centre - ui->LWebLink->width() / 2, ui->LWebLink->y());
}

void TFOprogramie::FormShow()
{
    placeWindow(this, FOperacje->dialogPlace(), frameMargins(FOperacje));
}

void TFOprogramie::Button1Click()
{
    accept();
}

void TFOprogramie::Image1Click()
{
    const std::unique_ptr<BrowserLookup> lookup = m_platform.newBrowserLookup();
    const BrowserCommand browser = lookup->defaultBrowser();
    qCDebug(lcBrowserLink).noquote() << QStringLiteral("Path=") + browser.path + QStringLiteral(" Params=") + browser.params;
    if (browser.path.isEmpty())
        throw StartError(QStringLiteral("Nie znaleziono przeglądarki internetowej (szukano programów: %1).")
                             .arg(browserCandidates().join(QStringLiteral(", ")))
                             .toStdString());
    const std::unique_ptr<ProcessStarter> process = m_platform.newProcess();
    process->start(browser.path, browserArguments(browser.params, maker::kHomePageUrl));
}

bool TFOprogramie::eventFilter(QObject* watched, QEvent* event)
{
    auto* control = qobject_cast<QWidget*>(watched);
    if (control == ui->Image1 || control == ui->LWebLink) {
        switch (event->type()) {
        case QEvent::Enter:
            control->setCursor(Qt::PointingHandCursor);
            break;
        case QEvent::Leave:
            control->unsetCursor();
            break;
        case QEvent::MouseButtonDblClick:
            m_endsDoubleClick = true;
            break;
        case QEvent::MouseButtonRelease: {
            // A double-click is one click here: one browser, one debug line.
            if (std::exchange(m_endsDoubleClick, false))
                break;
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton && control->rect().contains(mouse->position().toPoint()))
                guarded([this] { Image1Click(); });
            break;
        }
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}
