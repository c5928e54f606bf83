// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "spokenwords.h"

#include "shapecolours.h"

#include <QStringList>
#include <array>

namespace spoken {

namespace {

// The forms a word takes after 1, after 2 to 4, and after 5 or more.
struct Forms
{
    const char* one;
    const char* few;
    const char* many;
};

struct Noun
{
    Forms forms;
    bool neuter;   // the colour agrees with it in the singular
};
// The index is the numeric value of ShapeControl::ShapeType, which shapeName() and group() both
// rely on; the order is also the one in which group() speaks the kinds.
constexpr std::array<Noun, 4> kNouns = {{
    {{"kółko", "kółka", "kółek"}, true},
    {{"kwadrat", "kwadraty", "kwadratów"}, false},
    {{"romb", "romby", "rombów"}, false},
    {{"trójkąt", "trójkąty", "trójkątów"}, false},
}};

struct Colour
{
    // Must hold no alpha bits, or colourOf() would never match it.
    QRgb rgb;
    const char* masculine;   // 1 kwadrat zielony
    Forms forms;             // 1 kółko zielone, 2 kółka zielone, 5 kółek zielonych
};
constexpr std::array<Colour, 6> kColours = {{
    {shapecolour::kBlack, "czarny", {"czarne", "czarne", "czarnych"}},
    {shapecolour::kGreen, "zielony", {"zielone", "zielone", "zielonych"}},
    {shapecolour::kRed, "czerwony", {"czerwone", "czerwone", "czerwonych"}},
    {shapecolour::kYellow, "żółty", {"żółte", "żółte", "żółtych"}},
    {shapecolour::kBlue, "niebieski", {"niebieskie", "niebieskie", "niebieskich"}},
    {shapecolour::kMaroon, "kasztanowy", {"kasztanowe", "kasztanowe", "kasztanowych"}},
}};

// Holds for counts from 1 to 21, as Polish goes back to the second form at 22; group() skips a
// count of 0 before it asks.
const char* form(const Forms& forms, int count)
{
    return count == 1 ? forms.one : count <= 4 ? forms.few : forms.many;
}

// Drops the alpha byte first, because QColor::rgb() sets it to 0xFF. A colour outside the table
// gives null, which callers must check.
const Colour* colourOf(QRgb rgb)
{
    for (const Colour& colour : kColours)
        if (colour.rgb == (rgb & 0xFFFFFF))
            return &colour;
    return nullptr;
}

QString colourWord(const Noun& noun, const Colour& colour, int count)
{
    // Gender matters only for a single shape: "1 romb zielony" but "1 kółko zielone". From 2 up
    // all the nouns share the colour's forms.
    if (count == 1 && !noun.neuter)
        return QString::fromUtf8(colour.masculine);
    return QString::fromUtf8(form(colour.forms, count));
}

} // namespace

QString shapeName(ShapeControl::ShapeType kind, QRgb colour)
{
    const Noun& noun = kNouns[static_cast<std::size_t>(kind)];
    QString name = QString::fromUtf8(noun.forms.one);
    if (const Colour* words = colourOf(colour))
        name += QLatin1Char(' ') + colourWord(noun, *words, 1);
    return name;
}

QString group(const std::vector<Shape>& shapes)
{
    QStringList parts;
    for (std::size_t kind = 0; kind < kNouns.size(); ++kind) {
        int count = 0;
        bool oneColour = true;
        QRgb colour = 0;
        for (const Shape& shape : shapes) {
            if (static_cast<std::size_t>(shape.kind) != kind)
                continue;
            // The first shape of the kind has nothing to differ from. Comparing each later one
            // with its predecessor is enough, since one difference keeps oneColour false: green,
            // red, red still counts as mixed.
            oneColour = oneColour && (count == 0 || shape.colour == colour);
            colour = shape.colour;
            ++count;
        }
        if (count == 0)
            continue;
        const Noun& noun = kNouns[kind];
        QString part = QString::number(count) + QLatin1Char(' ') + QString::fromUtf8(form(noun.forms, count));
        // After a mixed kind, colour holds just the last shape's, so it is looked up only when all
        // agree. Five green circles take the third form twice: "5 kółek zielonych".
        const Colour* words = oneColour ? colourOf(colour) : nullptr;
        part += QLatin1Char(' ') + (words ? colourWord(noun, *words, count) : QStringLiteral("w różnych kolorach"));
        parts << part;
    }
    return parts.isEmpty() ? QStringLiteral("nie ma kształtów") : parts.join(QStringLiteral(", "));
}

QString numberQuestion(int number)
{
    return QStringLiteral("Pytanie: %1").arg(number);
}

QString shapesQuestion(const std::vector<Shape>& shapes)
{
    return QStringLiteral("Pytanie: ") + group(shapes);
}

} // namespace spoken
