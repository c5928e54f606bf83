// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "u_operacje.h"

#include "accessibility.h"
#include "dialogrun.h"
#include "answerbutton.h"
#include "arrangements.h"
#include "designedlooks.h"
#include "keyboard.h"
#include "modaldialogs.h"
#include "shapecolours.h"
#include "spokenwords.h"
#include "placement.h"
#include "platform.h"
#include "u_oprogramie.h"
#include "u_parametry.h"
#include "ui_u_operacje.h"
#include "ui_u_parametry.h"

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QShowEvent>
#include <QTimer>
#include <algorithm>
#include <utility>

TFOperacje* FOperacje = nullptr;
TStos* Stos = nullptr;

namespace {

constexpr QPoint kWindowPlace{157, 101};
constexpr QSize kClientSize{770, 555};
constexpr int kBigNumberPixels = 80;   // 60 points at 96 dots per inch
constexpr int kBandLead = 20;          // the blank band starts this far left of the number
constexpr int kNumberDrop = 20;        // the number's cell starts this far below the label's top
const QString kBlankBand(12, QLatin1Char(' '));

const Ui::TFParametry& settings()
{
    return *FParametry->ui;
}

QLabel* digitLabel(int digit)
{
    const auto& ui = *FOperacje->ui;
    const std::array<QLabel*, 7> labels = {ui.L0, ui.L1, ui.L2, ui.L3, ui.L4, ui.L5, ui.L6};
    return labels.at(static_cast<std::size_t>(digit));
}

} // namespace

// ---- the shape group

std::unique_ptr<TStos> TStos::WlasnyCreate()
{
    return std::unique_ptr<TStos>(new TStos);
}

TMojShape* TStos::Shape(int slot) const
{
    return slot >= 1 && slot <= m_count ? m_shapes[static_cast<std::size_t>(slot)] : nullptr;
}

TMojShape*& TStos::slot(int number)
{
    return m_shapes.at(static_cast<std::size_t>(number));
}

void TStos::AddShape()
{
    if (m_count >= kSlots)
        return;
    const auto number = static_cast<std::int16_t>(m_count + 1);
    AddShapeAt({ShapeLeft(number), ShapeTop(number)});
}

void TStos::AddShapeAt(QPoint place)
{
    if (m_count >= kSlots)
        return;
    ++m_count;
    // The client area owns and draws it, beneath its controls in either view;
    // it is drawn once it stands in its place and looks as chosen.
    auto* shape = new TMojShape(FOperacje->clientArea());
    shape->setShape(ChosenShapeKind());
    shape->setBrushColor(ChosenShapeColour());
    shape->resize(arrangement::kShapeSize, arrangement::kShapeSize);
    shape->move(place);
    shape->show();
    slot(m_count) = shape;
}

void TStos::RemoveLastShape()
{
    if (m_count == 0)
        return;
    delete std::exchange(slot(m_count), nullptr);
    --m_count;
}

void TStos::FreeAll()
{
    for (int number = 1; number <= m_count; ++number)
        delete std::exchange(slot(number), nullptr);
    m_count = 0;
}

void TStos::skiRebuildStack(std::int16_t n)
{
    const int target = std::clamp<int>(n, 0, kSlots);
    while (m_count < target)
        AddShape();
    while (m_count > target)
        RemoveLastShape();
}

void TStos::PrzesunStos(std::int16_t d)
{
    if (d < 0 || d > 6)
        return;
    const int left = digitLabel(d)->x() - arrangement::kDigitOffset;
    for (int number = 1; number <= m_count; ++number)
        slot(number)->move(left, slot(number)->y());
}

void TStos::PodniesStos()
{
    for (int number = 1; number <= m_count; ++number)
        slot(number)->move(slot(number)->pos() - QPoint(0, arrangement::kLiftPixels));
}

void TStos::BudujDomino(std::int16_t n)
{
    // The pattern addresses slots 1 to n, so it only makes sense on an empty group.
    if (m_count != 0 || n <= 0 || n > kSlots)
        return;
    // Each shape shows at its place in the pattern: showing it elsewhere first
    // would repaint that spot for nothing.
    for (int number = 1; number <= n; ++number)
        AddShapeAt(*arrangement::domino(n, number));
}

// ---- what a new shape gets from the settings

ShapeControl::ShapeType ChosenShapeKind()
{
    const auto& s = settings();
    if (s.RBRandomShape->isChecked())
        return arrangement::kRandomKinds[static_cast<std::size_t>(FOperacje->platform().random(4))];
    auto kind = ShapeControl::stCircle;
    if (s.RBCircle->isChecked())
        kind = ShapeControl::stCircle;
    if (s.RBSquare->isChecked())
        kind = ShapeControl::stSquare;
    if (s.RBDiamond->isChecked())
        kind = ShapeControl::stDiamond;
    if (s.RBTriangle->isChecked())
        kind = ShapeControl::stTriangle;
    return kind;
}

QColor ChosenShapeColour()
{
    using namespace shapecolour;
    const auto& s = settings();
    if (s.RBRandomColor->isChecked())
        return QColor(kRandomOrder[static_cast<std::size_t>(FOperacje->platform().random(6))]);
    const std::array<std::pair<const QRadioButton*, QRgb>, 6> options = {{
        {s.RBBlack, kBlack}, {s.RBGreen, kGreen}, {s.RBRed, kRed},
        {s.RBYellow, kYellow}, {s.RBBlue, kBlue}, {s.RBMaroon, kMaroon}}};
    QRgb colour = kBlack;
    for (const auto& [option, rgb] : options)
        if (option->isChecked())
            colour = rgb;
    return QColor(colour);
}

namespace {

std::optional<QPoint> slotPlace(std::int16_t i)
{
    const auto& s = settings();
    if (s.RBLinia->isChecked())
        return arrangement::line(i);
    if (s.RBPion->isChecked()) {
        const auto& ui = *FOperacje->ui;
        return arrangement::vertical(i, digitLabel(ui.TBOs->value())->x(), ui.TBOs->y());
    }
    if (s.RBOkrag->isChecked())
        return arrangement::ring(i);
    return std::nullopt;   // domino: BudujDomino places every shape itself
}

} // namespace

int ShapeTop(std::int16_t i)
{
    return slotPlace(i).value_or(QPoint()).y();
}

int ShapeLeft(std::int16_t i)
{
    return slotPlace(i).value_or(QPoint()).x();
}

// ---- the main window

// The menu bar's height as the window's layout gives it: for the window's width,
// which some styles (Windows') make a pixel taller than the bar's own hint.
int TFOperacje::menuBarHeight() const
{
    const int forWidth = menuBar()->heightForWidth(kClientSize.width());
    return forWidth >= 0 ? forWidth : menuBar()->sizeHint().height();
}

TFOperacje::TFOperacje(Platform& platform)
    : ui(std::make_unique<Ui::TFOperacje>()), m_platform(platform), m_bigNumberFont(bigNumberFont())
{
    ui->setupUi(this);
    applyDesignedLooks(this);
    sizeToCaptionWhenShown(ui->Strzalka);   // it shows in the exercise view only
    resize(kClientSize.width(), kClientSize.height() + menuBarHeight());
    placeWindow(this, kWindowPlace);

    altTakesMenuBarOnce(this);
    ui->Klient->installEventFilter(this);
    for (QLabel* digit : {ui->L0, ui->L1, ui->L2, ui->L3, ui->L4, ui->L5, ui->L6})
        digit->installEventFilter(this);
    for (AnswerButton* answer : {ui->RB0, ui->RB1, ui->RB2, ui->RB3, ui->RB4, ui->RB5, ui->RB6})
        connect(answer, &AnswerButton::mouseUp, this, [this, answer] { RB0MouseUp(answer); });
    connect(ui->TBOs, &QSlider::valueChanged, this, [this] {
        if (!blockedByModalDialog(this)) {
            TBOsChange(ui->TBOs);
            return;
        }
        const QSignalBlocker quiet(ui->TBOs);   // set past the dialog: the line keeps its place
        ui->TBOs->setValue(m_lineValue);
    });
    connect(ui->BDalej, &QPushButton::clicked, this, &TFOperacje::BDalejClick);
    connect(ui->MenuItem1, &QAction::triggered, this, [this] { chooseLater(&TFOperacje::MenuItem1Click); });
    connect(ui->MenuItem3, &QAction::triggered, this, [this] { chooseLater(&TFOperacje::MenuItem3Click); });
    FormCreate();
}

TFOperacje::~TFOperacje()
{
    if (Stos == m_stos.get())
        Stos = nullptr;
}

QWidget* TFOperacje::clientArea() const
{
    return ui->Klient;
}

QPoint TFOperacje::dialogPlace() const
{
    return framePlace(this) + QPoint(8, 37);
}

void TFOperacje::keepFocusInView()
{
    // The menu bar holds the focus while its item runs the dialog, and gives it
    // back to the control that had it, which may be hidden by then.
    const QWidget* current = focusWidget();
    if (current && clientArea()->isAncestorOf(current) && current->isVisible() && current->isEnabled())
        return;
    for (QWidget* next = nextInFocusChain(); next && next != this; next = next->nextInFocusChain())
        if ((next->focusPolicy() & Qt::TabFocus) && next->isVisible() && next->isEnabled()
            && clientArea()->isAncestorOf(next)) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
}

void TFOperacje::FormCreate()
{
    m_platform.randomize(m_platform.tickCount());
    m_stos = TStos::WlasnyCreate();
    Stos = m_stos.get();
}

void TFOperacje::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFOperacje::FormShow()
{
    TBOsChange(ui->TBOs);
}

void TFOperacje::closeEvent(QCloseEvent* event)
{
    FormClose();
    QMainWindow::closeEvent(event);
}

void TFOperacje::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // A control that got the focus while a dialog was in front is not
    // announced when the window comes back; a screen reader hears it now.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && focusWidget()) {
        QAccessibleEvent focus(focusWidget(), QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

void TFOperacje::FormClose()
{
    m_stos->FreeAll();
}

bool TFOperacje::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->Klient && event->type() == QEvent::Paint) {
        QPainter painter(ui->Klient);
        FormPaint(painter);
        DrawnShape::paintShapesOf(ui->Klient, painter, static_cast<QPaintEvent*>(event)->region(), m_shapePictures);
        if (!m_shownOnce) {   // on screen once this paint is flushed
            m_shownOnce = true;
            QTimer::singleShot(0, this, &TFOperacje::firstPictureShown);
        }
        return false;
    }
    if (auto* digit = qobject_cast<QLabel*>(watched)) {
        if (event->type() == QEvent::Paint && LabelTexts::canPaint(*digit)) {
            QPainter painter(digit);
            m_labelTexts.paint(*digit, painter, static_cast<QPaintEvent*>(event)->region());
            return true;
        }
        if (event->type() == QEvent::MouseButtonPress)
            L0MouseDown(digit);
        else if (event->type() == QEvent::Enter)
            L0MouseEnter(digit);
    }
    return QMainWindow::eventFilter(watched, event);
}

int TFOperacje::caption() const
{
    return ui->LLiczba->text().toInt();
}

// ---- number line and big number

QFont TFOperacje::bigNumberFont()
{
    // The one-word name is the design's. No face has it, so the font system's
    // own substitution decides, and it compares names without their blanks.
    QFont font(QStringLiteral("TimesNewRoman"));
    font.setPixelSize(kBigNumberPixels);
    font.setBold(true);
    return font;
}

QList<QFont> TFOperacje::firstPictureFaces()
{
    // The digits' face as the window description names it (tst_numberline holds the two together).
    return {QApplication::font(), bigNumberFont(), QFont(QStringLiteral("Times New Roman"))};
}

QRect TFOperacje::numberBand() const
{
    // Measured once: every change of the number and every repaint asks for it.
    if (!m_bandSize) {
        const QFontMetrics metrics(m_bigNumberFont);
        m_bandSize = QSize(metrics.horizontalAdvance(kBlankBand), metrics.height());
    }
    const QPoint corner(ui->LLiczba->x() - kBandLead, ui->LLiczba->y() + kNumberDrop);
    return {corner, *m_bandSize};
}

// Glyphs this large are drawn as outlines every time; each number is drawn once
// into a picture of its opaque cell instead.
QPixmap TFOperacje::numberPicture(const QString& text, const QColor& background)
{
    const qreal scale = ui->Klient->devicePixelRatioF();
    const QString key = QStringLiteral("%1 %2 %3").arg(text, background.name()).arg(scale);
    QPixmap& picture = m_numberPictures[key];
    if (picture.isNull()) {
        const QFontMetrics metrics(m_bigNumberFont);
        const QSize cell(metrics.horizontalAdvance(text), metrics.height());
        picture = QPixmap(cell * scale);
        picture.setDevicePixelRatio(scale);
        picture.fill(background);
        QPainter painter(&picture);
        painter.setFont(m_bigNumberFont);
        painter.setPen(ui->Klient->palette().color(QPalette::WindowText));
        painter.drawText(QRect(QPoint(), cell), Qt::AlignLeft | Qt::AlignTop, text);
    }
    return picture;
}

void TFOperacje::setBigNumber(const std::optional<QString>& text)
{
    if (text == m_bigNumber)
        return;
    m_bigNumber = text;
    describePicture(ui->Klient, text ? *text : QString());
    if (!m_painting)   // a paint in progress draws the new state itself
        ui->Klient->update(numberBand());
}

void TFOperacje::ShowNumber(std::int16_t n)
{
    ui->LLiczba->setText(QString::number(n));
    if (n == 0 && settings().CBnoZero->isChecked()) {
        EraseNumber();
        return;
    }
    setBigNumber(ui->LLiczba->text());
}

void TFOperacje::EraseNumber()
{
    setBigNumber(std::nullopt);
}

void TFOperacje::FormPaint(QPainter& painter)
{
    m_painting = true;
    const auto n = static_cast<std::int16_t>(caption());
    if (settings().CBEx->isChecked() && settings().RBKsztalty->isChecked())
        EraseNumber();
    else
        ShowNumber(n);
    m_painting = false;

    const QColor background = ui->Klient->palette().color(QPalette::Window);
    const QRect band = numberBand();
    if (m_bigNumber)
        painter.drawPixmap(ui->LLiczba->x(), band.top(), numberPicture(*m_bigNumber, background));
    else
        painter.fillRect(band, background);

    const QPoint arrowPlace(ui->TBOs->x() + ui->TBOs->width() - 10, ui->TBOs->y() - 1);
    if (ui->Arrow1->pos() != arrowPlace)
        ui->Arrow1->move(arrowPlace);
}

void TFOperacje::TBOsChange(QSlider* sender)
{
    m_lineValue = sender->value();
    const auto& s = settings();
    if (!s.CBnoSound->isChecked() && Stos->Count() != ui->TBOs->value())
        m_platform.beep();
    const auto n = static_cast<std::int16_t>(sender->value());
    ShowNumber(n);
    if (s.RBPion->isChecked()) {
        Stos->PrzesunStos(n);
        Stos->skiRebuildStack(n);
    }
    if (s.RBDomino->isChecked()) {
        Stos->skiRebuildStack(0);
        Stos->BudujDomino(n);
    }
    if (s.RBLinia->isChecked() || s.RBOkrag->isChecked())
        Stos->skiRebuildStack(n);
}

void TFOperacje::L0MouseDown(QLabel* sender)
{
    ui->TBOs->setValue(sender->text().toInt());
}

void TFOperacje::L0MouseEnter(QLabel* sender)
{
    sender->setCursor(Qt::PointingHandCursor);
}

void TFOperacje::chooseLater(void (TFOperacje::*click)())
{
    // A dialog's own event loop must not run inside the menu's action: whoever
    // chose the item (a screen reader's action over the bus too) is answered
    // first, and the dialog opens on the next turn of the event loop.
    if (!blockedByModalDialog(this))
        QMetaObject::invokeMethod(this, click, Qt::QueuedConnection);
}

void TFOperacje::MenuItem1Click()
{
    if (blockedByModalDialog(this))
        return;
    runModally(FParametry, [this](int) { focusViewAfterDialog(); });
}

void TFOperacje::MenuItem3Click()
{
    if (blockedByModalDialog(this))
        return;
    if (!FOprogramie)
        emit aboutDialogWanted();
    runModally(FOprogramie, [this](int) { focusViewAfterDialog(); });
}

void TFOperacje::focusViewAfterDialog()
{
    // A menu bar chosen by the keyboard takes the focus back once its item has
    // run, after this returns: the view takes it then.
    QMetaObject::invokeMethod(this, &TFOperacje::keepFocusInView, Qt::QueuedConnection);
}

// ---- exercise mode

AnswerButton* TFOperacje::AnswerButtonFor(int digit) const
{
    const std::array<AnswerButton*, 7> answers = {ui->RB0, ui->RB1, ui->RB2, ui->RB3, ui->RB4, ui->RB5, ui->RB6};
    return answers.at(static_cast<std::size_t>(digit));
}

QLabel* TFOperacje::ExLabel(std::int16_t digit) const
{
    const std::array<QLabel*, 7> labels = {ui->L0ex, ui->L1ex, ui->L2ex, ui->L3ex, ui->L4ex, ui->L5ex, ui->L6ex};
    return labels.at(static_cast<std::size_t>(digit));
}

namespace {

// The two looks of an exercise digit: plain 16 points, marked 22 points bold red (at 96 dpi).
// The label grows with the marked digit and goes back to its designed size.
constexpr QSize kExLabelSize{12, 24};

void plain(QLabel* label)
{
    setTextLook(label, 21, false, Qt::black);
    label->resize(kExLabelSize);
}

} // namespace

void TFOperacje::MarkExLabel(std::int16_t digit)
{
    setTextLook(ExLabel(digit), 29, true, Qt::red);
    ExLabel(digit)->adjustSize();
}

void TFOperacje::ShowAllExLabels()
{
    for (std::int16_t digit = 0; digit <= 6; ++digit) {
        ExLabel(digit)->setVisible(true);
        plain(ExLabel(digit));
    }
}

void TFOperacje::ShowZeroExLabelOnly()
{
    ui->L0ex->setVisible(true);
    plain(ui->L0ex);
    for (std::int16_t digit = 1; digit <= 6; ++digit)
        ExLabel(digit)->setVisible(false);
}

void TFOperacje::LockAnswers(bool locked)
{
    for (int digit = 0; digit <= 6; ++digit)
        AnswerButtonFor(digit)->setEnabled(!locked);
}

void TFOperacje::BDalejClick()
{
    if (blockedByModalDialog(this))
        return;
    Stos->skiRebuildStack(0);
    EraseNumber();
    for (int digit = 0; digit <= 6; ++digit)
        AnswerButtonFor(digit)->deselect();
    NewQuestion();
    TellQuestion();
    if (settings().CBPodpowiedz->isChecked())
        ShowAllExLabels();
    else
        ShowZeroExLabelOnly();
    LockAnswers(false);
    ui->BDalej->setEnabled(false);
}

void TFOperacje::NewQuestion()
{
    if (settings().RBLiczba->isChecked())
        ShowNumber(static_cast<std::int16_t>(m_platform.random(7)));
    if (settings().RBKsztalty->isChecked()) {
        ui->LLiczba->setText(QString::number(m_platform.random(7)));
        ShowShapesForNumber();
    }
}

// A screen reader hears the question with the focused answer, and again on request.
void TFOperacje::TellQuestion()
{
    QString words;
    if (settings().RBLiczba->isChecked()) {
        words = spoken::numberQuestion(caption());
    } else {
        std::vector<spoken::Shape> shapes;
        for (int slot = 1; slot <= Stos->Count(); ++slot)
            shapes.push_back({Stos->Shape(slot)->shape(), Stos->Shape(slot)->brushColor().rgb()});
        words = spoken::shapesQuestion(shapes);
    }
    for (int digit = 0; digit <= 6; ++digit)
        describeAnew(AnswerButtonFor(digit), words);
}

void TFOperacje::ShowShapesForNumber()
{
    const auto n = static_cast<std::int16_t>(caption());
    const auto& s = settings();
    if (s.RBPion->isChecked()) {
        Stos->skiRebuildStack(n);
        Stos->PrzesunStos(n);
        Stos->PodniesStos();
    }
    if (s.RBDomino->isChecked())
        Stos->BudujDomino(n);
    if (s.RBLinia->isChecked() || s.RBOkrag->isChecked())
        Stos->skiRebuildStack(n);
}

void TFOperacje::RB0MouseUp(AnswerButton* sender)
{
    bool correct = false;
    for (int k = 0; k <= 6; ++k)
        if (sender->objectName() == QStringLiteral("RB%1").arg(k) && ui->LLiczba->text() == QString::number(k))
            correct = true;
    if (!correct || blockedByModalDialog(this)) {
        sender->deselect();
        return;
    }
    const auto& s = settings();
    if (!s.CBnoSound->isChecked())
        m_platform.beep();
    if (!s.RBKsztalty->isChecked())
        ShowShapesForNumber();
    const auto n = static_cast<std::int16_t>(caption());
    if (!s.CBPodpowiedz->isChecked())
        ShowAllExLabels();
    MarkExLabel(n);
    // The keyboard's focus goes on to the next question, where Tab would take it,
    // rather than from one answer to the next as they are locked.
    if (sender->hasFocus()) {
        ui->BDalej->setEnabled(true);
        ui->BDalej->setFocus(Qt::TabFocusReason);
    }
    LockAnswers(true);
    ui->BDalej->setEnabled(true);
}
