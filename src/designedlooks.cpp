// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "designedlooks.h"

#include "colourscheme.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QWidget>

namespace {

// Labels paint text with the window-text role, text boxes with the text role and
// buttons with the button-text role. A disabled control keeps the style's grey.
void setTextColour(QWidget* widget, const QColor& colour)
{
    // Works on a copy of the current palette, so colours set earlier in other roles, such as a
    // background, survive.
    QPalette palette = widget->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive})
        for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(group, role, colour);
    widget->setPalette(palette);
}

void setFontPixels(QWidget* widget, int pixels)
{
    // Only the size changes; family, weight and style stay as the widget has them.
    QFont font = widget->font();
    font.setPixelSize(pixels);
    widget->setFont(font);
}

bool isLight(const QPalette& palette)
{
    // Lightness runs from 0 to 255. A window of 239 and a base of 255 with black text pass; a
    // single dark background or light text is enough to fail.
    return palette.color(QPalette::Window).lightness() >= 128 && palette.color(QPalette::Base).lightness() >= 128
           && palette.color(QPalette::WindowText).lightness() < 128;
}

// Qt's own light palette, the one it uses where the desktop gives none.
QPalette standardLightPalette()
{
    const QColor background(239, 239, 239);
    // A factor of 150 divides the brightness by 1.5: 239 becomes about 159, and the shadow,
    // darkened again by 1.35, about 118.
    const QColor dark = background.darker(150);
    const QColor shadow = dark.darker(135);
    const QColor disabledText(190, 190, 190);
    // This constructor fills all three colour groups, so it comes first and the calls below refine
    // it. Those that name no group again set all three; those that name one leave the others
    // alone.
    QPalette palette(Qt::black, background, background.lighter(150), dark, background.darker(130), Qt::black,
                     Qt::white);
    palette.setColor(QPalette::Midlight, background.darker(130).lighter(110));
    palette.setColor(QPalette::Button, background);
    palette.setColor(QPalette::Shadow, shadow);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Disabled, QPalette::Text, disabledText);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, disabledText);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, disabledText);
    palette.setColor(QPalette::Disabled, QPalette::Base, background);
    palette.setColor(QPalette::Disabled, QPalette::Dark, QColor(209, 209, 209).darker(110));
    palette.setColor(QPalette::Disabled, QPalette::Shadow, shadow.lighter(150));
    palette.setColor(QPalette::Active, QPalette::Highlight, QColor(48, 140, 198));
    palette.setColor(QPalette::Inactive, QPalette::Highlight, QColor(48, 140, 198));
    palette.setColor(QPalette::Disabled, QPalette::Highlight, QColor(145, 145, 145));
    palette.setColor(QPalette::PlaceholderText, QColor(0, 0, 0, 128));
    palette.setColor(QPalette::ToolTipBase, QColor(255, 255, 220));
    palette.setColor(QPalette::ToolTipText, Qt::black);
    palette.setColor(QPalette::Link, Qt::blue);
    return palette;
}

} // namespace

void keepLightLook()
{
    askForLightScheme();
    if (!isLight(QApplication::palette()))
        QApplication::setPalette(standardLightPalette());
}

void applyDesignedLooks(QWidget* root)
{
    // Reaches descendants at every level but not root itself. A property that was never set reads
    // as an invalid QVariant, and that look is left alone.
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        if (const QVariant pixels = widget->property("fontPixels"); pixels.isValid())
            setFontPixels(widget, pixels.toInt());
        if (const QVariant colour = widget->property("textColour"); colour.isValid())
            setTextColour(widget, colour.value<QColor>());
        if (const QVariant colour = widget->property("backgroundColour"); colour.isValid()) {
            // Read again after the text colour was applied, so both changes end up in the palette.
            QPalette palette = widget->palette();
            // The role the widget fills its background with differs between kinds of widgets, so
            // it is asked for rather than assumed.
            palette.setColor(widget->backgroundRole(), colour.value<QColor>());
            widget->setPalette(palette);
            // Without this a child widget such as a label lets its parent show through, and the
            // colour would not be seen.
            widget->setAutoFillBackground(true);
        }
    }
}

void setTextLook(QWidget* widget, int pixels, bool bold, const QColor& colour)
{
    // The family is kept, while every style flag is set outright, so nothing of an earlier look
    // remains.
    QFont font = widget->font();
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    widget->setFont(font);
    setTextColour(widget, colour);
}

namespace {

class SizeToCaption final : public QObject
{
public:
    // The label is both parent and watched object, so the filter lives exactly as long as it is
    // needed.
    explicit SizeToCaption(QLabel* label) : QObject(label) { label->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Measured at each showing, when the text and font then in force decide the size. The cast
        // holds because the filter is installed on its label alone.
        if (event->type() == QEvent::Show)
            static_cast<QLabel*>(watched)->adjustSize();
        // False lets the label handle the event as usual; true would swallow it.
        return false;
    }
};

} // namespace

void sizeToCaptionWhenShown(QLabel* label)
{
    new SizeToCaption(label);   // the label owns it
}
