// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "accessibility.h"

#include "arrowcontrol.h"
#include "drawnshape.h"
#include "shapecontrol.h"
#include "tooltitlebar.h"

#include <algorithm>

#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QVersionNumber>
#include <QWidget>

namespace {

// Chooses what Qt's accessibility layer is told about the program's own controls.
// installAccessibility registers factory, which Qt asks for an interface the first time an object
// is queried; the classes here answer from the live widget at each question, so a later change of
// text or colour needs no update in them. Qt keeps the interface it was given, so presentAsLink
// and describeAnew delete the kept one when a new one must be built. LateScreenReaderReach stands
// apart: it holds an environment variable from its construction until ready() or its destruction.
bool isDecoration(const QObject* object)
{
    return dynamic_cast<const ArrowControl*>(object) || dynamic_cast<const ToolTitleBar*>(object);
}

// The picture an area draws behind its controls, as screen readers see it: a
// child of the area, so that it goes with the area.
class AreaPicture final : public QObject
{
public:
    explicit AreaPicture(QWidget* area) : QObject(area) {}

    static AreaPicture* of(const QWidget* area)
    {
        for (QObject* child : area->children())
            if (auto* picture = dynamic_cast<AreaPicture*>(child))
                return picture;
        return nullptr;
    }

    QWidget* area() const { return static_cast<QWidget*>(parent()); }
    const QString& description() const { return m_description; }
    void setDescription(const QString& description) { m_description = description; }

private:
    QString m_description;
};

// What the area is without its decoration: a dialog stays a dialog.
QAccessible::Role roleOf(const QWidget* area)
{
    // Tested before isWindow, because a dialog is usually a window too and would otherwise be
    // given the plain window role.
    if (qobject_cast<const QDialog*>(area))
        return QAccessible::Dialog;
    return area->isWindow() ? QAccessible::Window : QAccessible::Client;
}

// A window area whose decoration is not among its children, and whose picture,
// or else whose shapes, drawn by the area itself, are: beneath its controls, so
// before them. An area with a picture leaves its name and description to it.
class AreaWithoutDecoration final : public QAccessibleWidget
{
public:
    explicit AreaWithoutDecoration(QWidget* area) : QAccessibleWidget(area, roleOf(area)) {}

    QString text(QAccessible::Text kind) const override
    {
        if (AreaPicture::of(widget()) && (kind == QAccessible::Name || kind == QAccessible::Description))
            return QString();
        return QAccessibleWidget::text(kind);
    }

    // Count, child and index all come from children(), so they agree with each other. With two
    // shown shapes, an arrowhead and three controls the count is 5: shapes at 0 and 1, controls at
    // 2 to 4.
    int childCount() const override { return static_cast<int>(children().size()); }

    QAccessibleInterface* child(int index) const override
    {
        const QObjectList list = children();
        // The query runs through factory again for a child without an interface, so a drawn shape
        // comes back as Drawn. An index out of range gives null.
        return index >= 0 && index < list.size() ? QAccessible::queryAccessibleInterface(list.at(index)) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // Compared by object, not by interface. The arrowhead is not in the list and gives -1, as
        // null does.
        return child ? static_cast<int>(children().indexOf(child->object())) : -1;
    }

private:
    QObjectList children() const
    {
        QObjectList list;
        if (AreaPicture* picture = AreaPicture::of(widget()))
            list << picture;
        else
            for (DrawnShape* shape : DrawnShape::shownShapesOf(widget()))
                list << shape;
        for (QObject* object : widget()->children()) {
            auto* child = qobject_cast<QWidget*>(object);
            if (child && !child->isWindow() && !isDecoration(child))
                list << child;
        }
        return list;
    }
};

// The decoration itself, should anything ask: never showing.
class Decoration final : public QAccessibleWidget
{
public:
    explicit Decoration(QWidget* widget) : QAccessibleWidget(widget) {}

    QAccessible::State state() const override
    {
        // Starts from the widget's real state, so only the invisible flag is forced.
        QAccessible::State state = QAccessibleWidget::state();
        state.invisible = true;
        return state;
    }
};

// A label that opens a web page: spoken as a link, with its address.
class LinkLabel final : public QAccessibleWidget
{
public:
    explicit LinkLabel(QWidget* label) : QAccessibleWidget(label, QAccessible::Link) {}

    QString text(QAccessible::Text kind) const override
    {
        const auto* label = static_cast<const QLabel*>(widget());
        if (kind == QAccessible::Name)
            return label->text();
        // Given under both kinds, since a reader may ask for either. The property is read at each
        // question, so a changed address needs no new interface.
        if (kind == QAccessible::Description || kind == QAccessible::Value)
            return label->property(kLinkAddressProperty).toString();
        return QAccessibleWidget::text(kind);
    }
    // The press is added in front of the widget's own actions, which doAction passes on to the
    // base class.
    QStringList actionNames() const override { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }
    void doAction(const QString& name) override
    {
        if (name != pressAction()) {
            QAccessibleWidget::doAction(name);
            return;
        }
        // The press becomes a Return key press, so the link opens by the same path as from the
        // keyboard. sendEvent delivers at once and takes no ownership, so the event may live on
        // the stack. No key release follows.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(widget(), &enter);
    }
};

// A read-only text, as Qt's own text edits offer it, that also tells screen
// readers the language of its words, so that they read them with a Polish
// voice whatever the system's language.
class LanguageText final : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit LanguageText(QPlainTextEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // QAccessibleWidget knows nothing of the second base class, so without this branch no
        // reader would find the text interface. The cast must be made before the pointer becomes
        // void*, because the second base lies at another address within the object.
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = edit()->isReadOnly();
        state.editable = !edit()->isReadOnly();
        state.multiLine = true;
        state.selectableText = true;
        return state;
    }
    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Value ? all() : QAccessibleWidget::text(kind);
    }

    // One run covers the whole text whatever offset is asked about: for 120 characters the range
    // is 0 to 120.
    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return QStringLiteral("language:") + QLatin1String(kTextLanguage);
    }
    QString text(int startOffset, int endOffset) const override
    {
        // The end offset is not included: text(2, 5) gives characters 2, 3 and 4.
        return all().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(all().size()); }
    int cursorPosition() const override { return edit()->textCursor().position(); }
    // A selection that starts and ends at the same place is just a cursor.
    void setCursorPosition(int position) override { setSelection(0, position, position); }
    int selectionCount() const override { return edit()->textCursor().hasSelection() ? 1 : 0; }
    void selection(int index, int* startOffset, int* endOffset) const override
    {
        const QTextCursor cursor = edit()->textCursor();
        // Any index but 0, or a cursor without a selection, reports the empty range 0 to 0.
        const bool has = index == 0 && cursor.hasSelection();
        *startOffset = has ? cursor.selectionStart() : 0;
        *endOffset = has ? cursor.selectionEnd() : 0;
    }
    // The edit holds a single selection, so adding one replaces the one before.
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int index) override
    {
        // Collapses the selection onto the cursor, which stays where it is.
        if (index == 0)
            setSelection(0, cursorPosition(), cursorPosition());
    }
    void setSelection(int index, int startOffset, int endOffset) override
    {
        if (index != 0)
            return;
        // textCursor() returns a copy: nothing changes in the edit until setTextCursor hands it
        // back.
        QTextCursor cursor = edit()->textCursor();
        cursor.setPosition(bounded(startOffset));
        // The first setPosition moved the anchor too; KeepAnchor leaves it there. Offsets 5 and 9
        // put the anchor at 5 and the cursor at 9, and 9 and 5 select the same text with the
        // cursor in front.
        cursor.setPosition(bounded(endOffset), QTextCursor::KeepAnchor);
        edit()->setTextCursor(cursor);
    }
    QRect characterRect(int offset) const override
    {
        // A cursor of its own on the document, so measuring does not move the user's cursor.
        QTextCursor cursor(edit()->document());
        cursor.setPosition(bounded(offset));
        QRect rect = edit()->cursorRect(cursor);
        const QString character = all().mid(offset, 1);
        // cursorRect gives the thin rectangle of a caret, so its width is replaced by that of the
        // character. Past the last character there is none, and one pixel remains.
        rect.setWidth(character.isEmpty() ? 1 : edit()->fontMetrics().horizontalAdvance(character));
        // cursorRect counts from the viewport, while accessibility clients expect screen
        // coordinates.
        return QRect(edit()->viewport()->mapToGlobal(rect.topLeft()), rect.size());
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        // The way back from characterRect: screen to viewport, then the text position nearest to
        // the point.
        return edit()->cursorForPosition(edit()->viewport()->mapFromGlobal(point)).position();
    }
    void scrollToSubstring(int startIndex, int) override
    {
        QTextCursor cursor(edit()->document());
        cursor.setPosition(bounded(startIndex));
        // The scroll bar of a QPlainTextEdit counts lines, not pixels. The first line of the
        // paragraph holding startIndex goes to the top, as far as the bar's range allows.
        edit()->verticalScrollBar()->setValue(cursor.block().firstLineNumber());
    }
    // A line is a line as the text is wrapped on the screen, with the end of its paragraph.
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                         int* endOffset) const override
    {
        // Characters, words and other units need no layout, so Qt's default works them out from
        // text() and characterCount().
        if (type != QAccessible::LineBoundary)
            return QAccessibleTextInterface::textAtOffset(offset, type, startOffset, endOffset);
        const QTextBlock block = edit()->document()->findBlock(bounded(offset));
        // The layout counts from the start of its paragraph: offset 135 in a paragraph that starts
        // at 100 is position 35.
        const QTextLine line = block.layout() ? block.layout()->lineForTextPosition(bounded(offset) - block.position())
                                              : QTextLine();
        // A paragraph that has no line for this position, such as one not laid out yet, is
        // returned whole.
        if (!line.isValid()) {
            *startOffset = block.position();
            *endOffset = block.position() + block.length();
        } else {
            *startOffset = block.position() + line.textStart();
            *endOffset = *startOffset + line.textLength();
            if (line.lineNumber() == block.layout()->lineCount() - 1)
                *endOffset = block.position() + block.length();
        }
        *endOffset = std::min(*endOffset, characterCount());
        // The last paragraph's length counts a break that the plain text does not have, hence the
        // limit just before: in a text of 150 characters an end of 151 becomes 150.
        return text(*startOffset, *endOffset);
    }

private:
    QPlainTextEdit* edit() const { return static_cast<QPlainTextEdit*>(widget()); }
    // Each paragraph break becomes one newline character, so an offset in this string is also a
    // cursor position in the document. The string is built anew at each call.
    QString all() const { return edit()->document()->toPlainText(); }
    // The upper limit is the count itself, since a cursor may stand after the last character.
    // QTextCursor refuses positions outside the document.
    int bounded(int offset) const { return std::clamp(offset, 0, characterCount()); }
};

// A shape is named by its kind and colour, read when a screen reader asks.
class Shape final : public QAccessibleWidget
{
public:
    explicit Shape(ShapeControl* shape) : QAccessibleWidget(shape) {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind != QAccessible::Name)
            return QAccessibleWidget::text(kind);
        const auto* shape = static_cast<const ShapeControl*>(widget());
        return ShapeControl::spokenName(shape->shape(), shape->brushColor());
    }
};

// The picture an area draws: named as the area, described as it was told, and
// holding the shapes drawn in it.
class Picture final : public QAccessibleObject
{
public:
    explicit Picture(AreaPicture* picture) : QAccessibleObject(picture) {}

    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(area()); }
    int childCount() const override { return static_cast<int>(shapes().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const QList<DrawnShape*> list = shapes();
        return index >= 0 && index < list.size() ? QAccessible::queryAccessibleInterface(list.at(index)) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child ? static_cast<int>(shapes().indexOf(qobject_cast<DrawnShape*>(child->object()))) : -1;
    }
    // A drawing area rather than an image: the shapes in it are the images.
    QAccessible::Role role() const override { return QAccessible::Client; }
    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name)
            return area()->accessibleName();
        return kind == QAccessible::Description ? picture()->description() : QString();
    }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = !area()->isVisible();
        state.offscreen = state.invisible;
        return state;
    }
    QRect rect() const override { return QRect(area()->mapToGlobal(QPoint()), area()->size()); }

private:
    AreaPicture* picture() const { return static_cast<AreaPicture*>(object()); }
    QWidget* area() const { return picture()->area(); }
    QList<DrawnShape*> shapes() const { return DrawnShape::shownShapesOf(area()); }
};

// A shape that its area draws: a picture, named as any shape, inside the area's
// picture where it has one.
class Drawn final : public QAccessibleObject
{
public:
    explicit Drawn(DrawnShape* shape) : QAccessibleObject(shape) {}

    QAccessibleInterface* parent() const override
    {
        QWidget* area = shape()->parentWidget();
        if (!area)
            return nullptr;
        if (AreaPicture* picture = AreaPicture::of(area))
            return QAccessible::queryAccessibleInterface(picture);
        return QAccessible::queryAccessibleInterface(area);
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessible::Role role() const override { return QAccessible::Graphic; }
    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? ShapeControl::spokenName(shape()->shape(), shape()->brushColor())
                                         : QString();
    }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = !shape()->isVisible();
        state.offscreen = state.invisible;
        return state;
    }
    QRect rect() const override
    {
        const QWidget* area = shape()->parentWidget();
        return area ? QRect(area->mapToGlobal(shape()->pos()), shape()->size()) : QRect();
    }

private:
    DrawnShape* shape() const { return static_cast<DrawnShape*>(object()); }
};

QAccessibleInterface* factory(const QString& key, QObject* object)
{
    if (auto* shape = qobject_cast<DrawnShape*>(object))
        return new Drawn(shape);
    if (auto* picture = dynamic_cast<AreaPicture*>(object))
        return new Picture(picture);
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    if (auto* shape = qobject_cast<ShapeControl*>(widget))
        return new Shape(shape);
    if (isDecoration(widget))
        return new Decoration(widget);
    if (key == QLatin1String("QLabel") && widget->property(kLinkAddressProperty).isValid())
        return new LinkLabel(widget);
    if (key == QLatin1String("QPlainTextEdit"))
        return new LanguageText(static_cast<QPlainTextEdit*>(widget));
    for (const QObject* child : widget->children())
        if (isDecoration(child) || qobject_cast<const DrawnShape*>(child) || dynamic_cast<const AreaPicture*>(child))
            return new AreaWithoutDecoration(widget);
    return nullptr;
}

} // namespace

void installAccessibility()
{
    // A static is initialised once, so further calls register nothing.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    (void)installed;
}

void nameGroupsByTheirCaptions(QWidget* window)
{
    // The search goes through all levels, so nested groups are named too. A name already given is
    // kept, and a caption changed later is not followed.
    for (QGroupBox* group : window->findChildren<QGroupBox*>())
        if (group->accessibleName().isEmpty())
            group->setAccessibleName(group->title());
}

void presentAsLink(QLabel* label, const QString& address)
{
    // Set before the query, because factory looks for this property when it chooses the interface.
    label->setProperty(kLinkAddressProperty, address);
    if (QAccessibleInterface* earlier = QAccessible::queryAccessibleInterface(label))
        if (earlier->role() != QAccessible::Link)
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(earlier));
}

void describePicture(QWidget* area, const QString& description)
{
    AreaPicture* picture = AreaPicture::of(area);
    if (!picture) {
        picture = new AreaPicture(area);
        if (QAccessible::isActive()) {
            QAccessibleEvent created(picture, QAccessible::ObjectCreated);
            QAccessible::updateAccessibility(&created);
        }
    }
    if (picture->description() == description)
        return;
    picture->setDescription(description);
    if (QAccessible::isActive()) {
        QAccessibleEvent changed(picture, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

void describeAnew(QWidget* widget, const QString& description)
{
    // The old interface goes before the description is set, so the change that Qt announces below
    // already belongs to the new object. The same text again, or no listener, leaves the interface
    // alone.
    if (QAccessible::isActive() && widget->accessibleDescription() != description)
        if (QAccessibleInterface* earlier = QAccessible::queryAccessibleInterface(widget))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(earlier));
    widget->setAccessibleDescription(description);
}

namespace {

constexpr const char* kAlwaysOn = "QT_LINUX_ACCESSIBILITY_ALWAYS_ON";

// Whether this Qt follows the accessibility bus's switch by itself. Seen
// following it: Qt 6.8 (Debian 13); seen not: Qt 6.4 (Debian 12, Ubuntu 24.04).
bool qtFollowsTheSwitch()
{
    // The version of the Qt library running, not the one compiled against: 6.4.2 gives false,
    // 6.8.0 true.
    return QLibraryInfo::version() >= QVersionNumber(6, 8);
}

} // namespace

LateScreenReaderReach::LateScreenReaderReach()
{
    // m_set stays false here, so neither ready() nor the destructor removes a variable that the
    // user set, even to an empty value.
    if (qtFollowsTheSwitch() || qEnvironmentVariableIsSet(kAlwaysOn))
        return;
    qputenv(kAlwaysOn, "1");
    m_set = true;
}

LateScreenReaderReach::~LateScreenReaderReach()
{
    // Reached when ready() was never called, for example on an early exit.
    if (m_set)
        qunsetenv(kAlwaysOn);
}

void LateScreenReaderReach::ready()
{
    if (!m_set)
        return;
    // Asking makes Qt's bridge, which reads the variable now where the
    // desktop's accessibility bus runs. Where none runs yet, Qt reads the
    // switch when one appears, which a screen reader starting brings on.
    (void)QAccessible::isActive();
    // Only after the question above, or the bridge would not see it. Programs started from now on
    // do not inherit it.
    qunsetenv(kAlwaysOn);
    // The destructor then leaves alone whatever is set under this name later.
    m_set = false;
}
