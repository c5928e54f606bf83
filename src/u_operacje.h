// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "drawnshape.h"
#include "labeltext.h"
#include "shapecontrol.h"

#include <QFont>
#include <QList>
#include <QMainWindow>
#include <QPixmap>
#include <array>
#include <map>
#include <cstdint>
#include <memory>
#include <optional>

namespace Ui { class TFOperacje; }
class Platform;
class QLabel;
class QRadioButton;
class QSlider;
class AnswerButton;

class TMojShape : public DrawnShape
{
    Q_OBJECT

public:
    using DrawnShape::DrawnShape;
};

// The group of up to six shapes on the main window. Shapes are made and freed
// one at a time at the end of the group; slots are numbered 1 to 6.
class TStos
{
public:
    static constexpr int kSlots = 6;

    static std::unique_ptr<TStos> WlasnyCreate();

    int Count() const { return m_count; }
    TMojShape* Shape(int slot) const;

    void skiRebuildStack(std::int16_t n);
    void PrzesunStos(std::int16_t d);
    void PodniesStos();
    void BudujDomino(std::int16_t n);
    void AddShape();
    void RemoveLastShape();
    // Frees every shape, first slot first, as the main window closes.
    void FreeAll();

private:
    TStos() = default;
    void AddShapeAt(QPoint place);
    TMojShape*& slot(int number);

    std::uint8_t m_count = 0;
    std::array<TMojShape*, kSlots + 1> m_shapes{};   // slot 0 unused
};

ShapeControl::ShapeType ChosenShapeKind();
QColor ChosenShapeColour();
int ShapeTop(std::int16_t i);
int ShapeLeft(std::int16_t i);

class TFOperacje : public QMainWindow
{
    Q_OBJECT

public:
    explicit TFOperacje(Platform& platform);
    ~TFOperacje() override;

    // The faces of the first picture's text: the menu's, the big number's and
    // the digits'; once the application exists.
    static QList<QFont> firstPictureFaces();

    // The other windows act on these controls directly.
    const std::unique_ptr<Ui::TFOperacje> ui;

    Platform& platform() const { return m_platform; }
    QWidget* clientArea() const;
    // Where a dialog opens: just inside the window's top-left corner, wherever the window is.
    QPoint dialogPlace() const;
    // After a switch of view: the keyboard focus, unless it is on a control of
    // the view that shows, goes to the first control of the tab order that shows.
    void keepFocusInView();

    void ShowNumber(std::int16_t n);
    void EraseNumber();
    // What the big number's place shows: the printed text, or nothing while blank.
    std::optional<QString> bigNumber() const { return m_bigNumber; }
    QRect numberBand() const;

    QLabel* ExLabel(std::int16_t digit) const;
    AnswerButton* AnswerButtonFor(int digit) const;
    void MarkExLabel(std::int16_t digit);
    void ShowAllExLabels();
    void ShowZeroExLabelOnly();
    void LockAnswers(bool locked);
    void NewQuestion();
    void TellQuestion();
    void ShowShapesForNumber();

    void TBOsChange(QSlider* sender);
    void L0MouseDown(QLabel* sender);
    void L0MouseEnter(QLabel* sender);
    void RB0MouseUp(AnswerButton* sender);
    void BDalejClick();
    void MenuItem1Click();
    void MenuItem3Click();

signals:
    // The window's first picture is on screen (its paint flushed): what the
    // start could do without may follow now.
    void firstPictureShown();
    // The about dialog is asked for before it was made.
    void aboutDialogWanted();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int menuBarHeight() const;
    void chooseLater(void (TFOperacje::*click)());
    void focusViewAfterDialog();
    void FormCreate();
    void FormShow();
    void FormPaint(QPainter& painter);
    void FormClose();
    void setBigNumber(const std::optional<QString>& text);
    static QFont bigNumberFont();
    QPixmap numberPicture(const QString& text, const QColor& background);
    int caption() const;

    Platform& m_platform;
    const QFont m_bigNumberFont;   // made once: the paint path reads it on every repaint
    std::unique_ptr<TStos> m_stos;
    std::optional<QString> m_bigNumber;
    std::map<QString, QPixmap> m_numberPictures;
    ShapePictures m_shapePictures;
    LabelTexts m_labelTexts;
    mutable std::optional<QSize> m_bandSize;   // of the big number's band, in its font
    bool m_painting = false;
    bool m_shownOnce = false;
    int m_lineValue = 0;   // the slider's place that the picture shows
};

extern TFOperacje* FOperacje;
extern TStos* Stos;
