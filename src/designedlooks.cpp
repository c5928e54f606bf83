#include "designedlooks.h"

#include <QWidget>

namespace {

void setTextColour(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

void setFontPixels(QWidget* widget, int pixels)
{
    QFont font = widget->font();
    font.setPixelSize(pixels);
    widget->setFont(font);
}

} // namespace

void applyDesignedLooks(QWidget* root)
{
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        if (const QVariant pixels = widget->property("fontPixels"); pixels.isValid())
            setFontPixels(widget, pixels.toInt());
        if (const QVariant colour = widget->property("textColour"); colour.isValid())
            setTextColour(widget, colour.value<QColor>());
        if (const QVariant colour = widget->property("backgroundColour"); colour.isValid()) {
            QPalette palette = widget->palette();
            palette.setColor(widget->backgroundRole(), colour.value<QColor>());
            widget->setPalette(palette);
            widget->setAutoFillBackground(true);
        }
    }
}

void setTextLook(QWidget* widget, int pixels, bool bold, const QColor& colour)
{
    QFont font = widget->font();
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    widget->setFont(font);
    setTextColour(widget, colour);
}
